// The kit_random results a script fixes: a queue of values (each perhaps bound to the n the
// game must ask for), then a seeded source once the queue is empty. Shared by the recording
// back end of the tests and the runner, and by the replay in the real window, so that both
// hand the game the same numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

// A queued kit_random result: `expected_n` < 0 accepts any n.
struct QueuedRandom {
    int expected_n;
    int value;
    int source_line;  // for messages
};

// Thrown when the game asks for kit_random(n) while the queue expected another n, or held a
// value above n (which the game would take for a result it can never get).
struct RandomExpectationFailed {
    int source_line;
    int pick_index;  // 1-based count of kit_random calls
    int expected_n;
    int actual_n;
    int value;
    int frame;
    bool n_mismatch() const { return expected_n >= 0 && expected_n != actual_n; }
};

// A copy is cheap (the queue is shared, read-only once picks begin) and picks on from where its
// original was: the replay player keeps copies as snapshots of where a game had got to.
class RandomScript {
public:
    explicit RandomScript(uint32_t seed) : rng_(seed) {}

    void queue(const QueuedRandom& r);
    // The game's kit_random(n) in `frame`: the next queued value, else one from the seeded
    // source. Throws RandomExpectationFailed when the queued value does not fit.
    int pick(int n, int frame);

private:
    std::shared_ptr<std::vector<QueuedRandom>> queue_ = std::make_shared<std::vector<QueuedRandom>>();
    size_t next_ = 0;  // the first queued value not yet picked
    std::mt19937 rng_;
    int picks_ = 0;
};
