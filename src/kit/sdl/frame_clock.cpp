#include "kit/sdl/frame_clock.h"

#include <SDL.h>

#include <thread>

namespace {
// Sleeping can overshoot by a millisecond or so; the last stretch is waited out precisely.
constexpr uint64_t kPreciseWaitMs = 2;
constexpr uint64_t kMsPerSecond = 1000;
}  // namespace

FrameClock::FrameClock() : deadline_(SDL_GetPerformanceFrequency()) {}

void FrameClock::wait_for_next_frame() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t due = deadline_.next(SDL_GetPerformanceCounter());
    for (uint64_t now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
        const uint64_t remaining_ms = (due - now) * kMsPerSecond / frequency;
        if (remaining_ms > kPreciseWaitMs)
            SDL_Delay(static_cast<Uint32>(remaining_ms - kPreciseWaitMs));
        else
            std::this_thread::yield();
    }
}
