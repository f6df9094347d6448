// Holds each frame back until its time on the schedule of frame_deadline.h, asleep for the
// whole wait: the kernel wakes the game a fraction of a millisecond late at worst, the
// schedule keeps the average exact, and the processor stays free while the game waits.
#pragma once

#include "kit/sdl/frame_deadline.h"

class FrameClock {
public:
    FrameClock();
    void wait_for_next_frame();

private:
    FrameDeadline deadline_;
};
