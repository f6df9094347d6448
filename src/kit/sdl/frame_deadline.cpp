#include "kit/sdl/frame_deadline.h"

uint64_t FrameDeadline::next(uint64_t now) {
    if (started_) {
        if (++frame_ == kFramesPerSecond) {
            anchor_ += ticks_per_second_;
            frame_ = 0;
        }
        const uint64_t due = anchor_ + frame_ * ticks_per_second_ / kFramesPerSecond;
        const uint64_t slack = max_late_frames_ * ticks_per_second_ / kFramesPerSecond;
        if (now <= due + slack) return due;
    }
    started_ = true;
    anchor_ = now;
    frame_ = 0;
    return now;
}

uint64_t FrameDeadline::upcoming() const {
    // Frame kFramesPerSecond of this anchor is frame 0 of the next: the same time.
    return started_ ? anchor_ + (frame_ + 1) * ticks_per_second_ / kFramesPerSecond : 0;
}
