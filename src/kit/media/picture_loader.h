// Picture files decoded on background threads: a load returns at once with a ticket, and the
// picture is taken when it is first needed, waiting only if its decoding has not finished.
// Meanwhile the game goes on loading, and several pictures decode at once. Where there are no
// threads, a picture decodes when it is taken.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kit/media/picture.h"
#include "kit/media/picture_decoder.h"

class PictureLoader {
public:
    using Ticket = size_t;
    // Reads a picture file: load_picture_file, or a stand-in that counts what the loader reads.
    using Decoder = std::function<std::optional<Picture>(const std::string& path)>;

    explicit PictureLoader(Decoder decoder = load_picture_file) : decoder_(std::move(decoder)) {}
    // Waits for a decoding under way; the rest are dropped.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Queues the file for decoding; the first load starts the threads.
    Ticket load(std::string path);
    // The decoded picture of the ticket, once: nothing if the file was not a picture.
    std::optional<Picture> take(Ticket ticket);
    // Whether take would return at once: the ticket's decoding has finished.
    bool decoded(Ticket ticket);

private:
    struct Job {
        std::string path;
        bool done = false;
        std::optional<Picture> picture;
    };

    void work();
    // Decodes the job of the ticket with the lock released meanwhile; marks it done.
    void decode(Ticket ticket, std::unique_lock<std::mutex>& lock);

    Decoder decoder_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<Job> jobs_;        // by ticket
    std::deque<Ticket> waiting_;  // tickets not yet begun, in load order
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
