// Paces the frames and times the key sample. Each present waits for its frame's time on the
// schedule of frame_deadline.h; each key sample waits until the next frame's time less the
// margin of sample_margin.h, so the frame made from the keys is shown as soon as it can be
// and the keys are as fresh as the frame's cost allows. Every wait sleeps: the kernel wakes
// the game a fraction of a millisecond late at worst, the schedule keeps the average exact,
// and the processor stays free while the game waits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "kit/sdl/frame_deadline.h"
#include "kit/sdl/sample_margin.h"

// One frame's times, in ticks of the clock (ticks_per_second a second): the kit's own log of
// when it sampled and presented, for tests and measurements.
struct FrameTimes {
    uint64_t ticks_per_second = 0;
    uint64_t sample_due = 0;  // when the sample was planned: the next frame's time less margin
    uint64_t sampled = 0;     // when the sleep before the sample ended
    uint64_t margin = 0;
    uint64_t ready = 0;       // when the present was called
    uint64_t due = 0;         // the frame's time on the schedule
    uint64_t shown = 0;       // when the present was done
};

// The clock the frames are timed on: its rate, its reading, and a sleep until a reading. The
// performance counter for play; a test's fake clock to follow the rule frame by frame.
struct TickClock {
    uint64_t ticks_per_second;
    std::function<uint64_t()> now;
    std::function<void(uint64_t due)> sleep_until;
};
TickClock performance_clock();

class FrameClock {
public:
    explicit FrameClock(TickClock clock = performance_clock());
    // Before a present: notes the frame's cost and sleeps until its time.
    void wait_for_frame_time();
    // After a present.
    void frame_shown();
    // Before a key sample: sleeps until the next frame's time less the margin. Before the first
    // frame, and when that time has passed (catching up after a late frame), it does not wait.
    // Before sleeping it calls `idle_work` while the time left allows another piece of that
    // work (a call does one piece, and says false when there is none left).
    void wait_for_sample_time(const std::function<bool()>& idle_work);

    // The frames come at `percent` of 60 a second (the player's game speed).
    void set_speed(int percent) { deadline_.set_speed(percent); }

    // The times of the last frame presented, and of the sample after it once taken.
    const FrameTimes& times() const { return times_; }

private:
    TickClock clock_;
    FrameDeadline deadline_;
    SampleMargin margin_;
    FrameTimes times_;
    std::optional<uint64_t> work_start_;  // of the frame being made, once its keys are sampled
};
