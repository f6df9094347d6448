// Holds each frame back until its time on the schedule of frame_deadline.h, sleeping most of
// the wait and spinning only for the last moment, so the pace holds whatever the display does.
#pragma once

#include "kit/sdl/frame_deadline.h"

class FrameClock {
public:
    FrameClock();
    void wait_for_next_frame();

private:
    FrameDeadline deadline_;
};
