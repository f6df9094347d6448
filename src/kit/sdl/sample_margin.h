// How long before a frame's time the keys are sampled. The frame made from that sample (the
// sample itself, the game's step, the drawing) and the sleep's late wake-up must be done by
// the frame's time, or its present comes late; the later the sample, the fresher the keys the
// frame shows. So the margin follows what recent frames cost: the second costliest of the last
// second, a quarter more, and three quarters of a millisecond besides, never under a floor
// that covers a light frame and a wake-up, and never over a whole frame period, which samples
// right after the present. The single costliest is passed over because on a busy machine the
// kernel now and then wakes the game a few milliseconds late: holding the margin up for a
// second after each such wake-up would cost every frame of that second its freshness, while
// a frame that is truly heavy comes again and is covered from its second showing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kit/sdl/frame_deadline.h"

class SampleMargin {
public:
    explicit SampleMargin(uint64_t ticks_per_second) : ticks_per_second_(ticks_per_second) {}

    // One frame's cost, from the planned sample (or the actual one, if later) to the moment its
    // present was ready. A cost of more than kStallFrames periods is a stall that restarts the
    // frame schedule (an inactive window, a suspended machine), not a frame's work: left out.
    void note_cost(uint64_t ticks);
    // The margin for the next sample; a whole period until a frame has been measured.
    uint64_t margin() const;

    uint64_t floor() const;
    uint64_t ceiling() const;

private:
    uint64_t ticks_per_second_;
    std::array<uint64_t, kFramesPerSecond> costs_{};  // the last second's, round and round
    size_t next_ = 0;
    size_t count_ = 0;
};
