#include "kit/script/random_script.h"

#include "kit/uniform_random.h"

void RandomScript::queue(const QueuedRandom& r) {
    // A copy shares the queue: one queued to after the copy was made gets a queue of its own.
    if (queue_.use_count() > 1) queue_ = std::make_shared<std::vector<QueuedRandom>>(*queue_);
    queue_->push_back(r);
}

int RandomScript::pick(int n, int frame) {
    ++picks_;
    if (next_ == queue_->size()) return uniform_random(rng_, n);
    const QueuedRandom q = (*queue_)[next_++];
    const RandomExpectationFailed failure{q.source_line, picks_, q.expected_n, n, q.value, frame};
    if (failure.n_mismatch() || q.value > n) throw failure;
    return q.value;
}
