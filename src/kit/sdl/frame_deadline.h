// The frame schedule: 60 frames a second on average (or the player's share of that, the game's
// speed), on a clock of any resolution. A frame
// that comes a little late is caught up on the next ones; one that comes more than a few
// frames late (a dragged window, a suspended machine) starts a new schedule instead of racing.
#pragma once

#include <cstdint>

inline constexpr int kFramesPerSecond = 60;

class FrameDeadline {
public:
    // A frame more than `max_late_frames` frames behind its time starts a new schedule.
    explicit FrameDeadline(uint64_t ticks_per_second, uint64_t max_late_frames = 3)
        : ticks_per_second_(ticks_per_second),
          ticks_per_60_frames_(ticks_per_second),
          max_late_frames_(max_late_frames) {}

    // The frames come at `percent` (1-100) of 60 a second from the next one on: a new schedule
    // starts with it.
    void set_speed(int percent);

    // The clock reading at which the frame asked for at `now` may be shown. The first frame
    // and the first after a stall may be shown at once; every other is one sixtieth of a
    // second (at full speed) after the one before on the schedule.
    uint64_t next(uint64_t now);
    // The time of the frame after the one `next` gave last, if it keeps to the schedule; 0
    // before the first frame.
    uint64_t upcoming() const;

private:
    uint64_t ticks_per_second_;
    uint64_t ticks_per_60_frames_;  // a second, or longer at less than full speed
    uint64_t max_late_frames_;
    bool started_ = false;
    uint64_t anchor_ = 0;  // the time of frame 0 of the current 60 of the schedule
    uint64_t frame_ = 0;   // frames since the anchor, under kFramesPerSecond
};
