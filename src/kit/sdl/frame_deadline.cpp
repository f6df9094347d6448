/*
 * Each frame's time is worked out from an anchor plus a count under 60, so rounding never builds
 * up across frames and the average stays exact. A stall past the slack starts a new schedule at
 * the present reading, and so does set_speed, at the next frame.
 */
#include "kit/sdl/frame_deadline.h"

#include <algorithm>

uint64_t FrameDeadline::next(uint64_t now) {
    if (started_) {
        if (++frame_ == kFramesPerSecond) {
            anchor_ += ticks_per_60_frames_;
            frame_ = 0;
        }
        // At 1000 ticks a second and full speed, frame 1 is due at anchor + 16 and frame 2 at
        // anchor + 33.
        const uint64_t due = anchor_ + frame_ * ticks_per_60_frames_ / kFramesPerSecond;
        const uint64_t slack = max_late_frames_ * ticks_per_60_frames_ / kFramesPerSecond;
        if (now <= due + slack) return due;
    }
    started_ = true;
    anchor_ = now;
    frame_ = 0;
    return now;
}

void FrameDeadline::set_speed(int percent) {
    constexpr int kFullSpeed = 100;
    ticks_per_60_frames_ =
        ticks_per_second_ * kFullSpeed / static_cast<uint64_t>(std::clamp(percent, 1, kFullSpeed));
    started_ = false;
}

uint64_t FrameDeadline::upcoming() const {
    // Frame kFramesPerSecond of this anchor is frame 0 of the next: the same time.
    return started_ ? anchor_ + (frame_ + 1) * ticks_per_60_frames_ / kFramesPerSecond : 0;
}
