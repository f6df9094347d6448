#include "kit/script/random_script.h"

#include "kit/uniform_random.h"

int RandomScript::pick(int n, int frame) {
    ++picks_;
    if (queue_.empty()) return uniform_random(rng_, n);
    const QueuedRandom q = queue_.front();
    queue_.pop_front();
    const RandomExpectationFailed failure{q.source_line, picks_, q.expected_n, n, q.value, frame};
    if (failure.n_mismatch() || q.value > n) throw failure;
    return q.value;
}
