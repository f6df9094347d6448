/*
 * Decodes picture files on worker threads that the first load starts. Load appends a job and
 * queues its ticket, and workers pop tickets and decode them outside the mutex. Take waits for the
 * job, or decodes it on the calling thread when no worker has begun it. One mutex guards the jobs,
 * the queue and the stop flag; queued_ wakes workers and finished_ wakes takers.
 */
#include "kit/media/picture_loader.h"

#include <algorithm>

#include "kit/media/transparency.h"
#include "platform/platform.h"

PictureLoader::~PictureLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    // Workers leave on stopping_ without draining the queue, so join waits only for decodes
    // already running.
    for (std::thread& t : threads_) t.join();
}

PictureLoader::Ticket PictureLoader::load(std::string path) {
    std::lock_guard lock(mutex_);
    if (threads_.empty()) {
        const unsigned count = picture_decoding_threads();
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
    }
    Job job;
    job.path = std::move(path);
    jobs_.push_back(std::move(job));
    // With zero threads nothing is queued, and take decodes the job itself.
    if (!threads_.empty()) {
        waiting_.push_back(jobs_.size() - 1);
        queued_.notify_one();
    }
    return jobs_.size() - 1;
}

std::optional<Picture> PictureLoader::take(Ticket ticket) {
    std::unique_lock lock(mutex_);
    if (ticket >= jobs_.size()) return std::nullopt;
    // A picture wanted before its turn in the queue came (the title's, in the first frame) is
    // decoded here at once rather than after every picture loaded before it.
    const auto queued = std::find(waiting_.begin(), waiting_.end(), ticket);
    const bool not_begun = queued != waiting_.end();
    if (not_begun) waiting_.erase(queued);
    if ((threads_.empty() || not_begun) && !jobs_[ticket].done) decode(ticket, lock);
    // A job that a worker has already taken is neither waiting nor done, so this waits for that
    // worker to finish it.
    finished_.wait(lock, [&] { return jobs_[ticket].done; });
    return std::move(jobs_[ticket].picture);
}

bool PictureLoader::decoded(Ticket ticket) {
    std::lock_guard lock(mutex_);
    return ticket < jobs_.size() && jobs_[ticket].done;
}

void PictureLoader::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        const Ticket ticket = waiting_.front();
        waiting_.pop_front();
        decode(ticket, lock);
    }
}

void PictureLoader::decode(Ticket ticket, std::unique_lock<std::mutex>& lock) {
    const std::string path = jobs_[ticket].path;
    lock.unlock();
    auto picture = decoder_(path);
    if (picture) key_out_black(*picture);
    lock.lock();
    jobs_[ticket].picture = std::move(picture);
    jobs_[ticket].done = true;
    finished_.notify_all();
}
