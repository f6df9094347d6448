#include "kit/sdl/frame_clock.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace {
// Sleeping can overshoot a little; the last stretch is waited out precisely.
constexpr uint64_t kPreciseWaitUs = 1000;
constexpr uint64_t kUsPerSecond = 1'000'000;
}  // namespace

FrameClock::FrameClock() : deadline_(SDL_GetPerformanceFrequency()) {}

void FrameClock::wait_for_next_frame() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t due = deadline_.next(SDL_GetPerformanceCounter());
    for (uint64_t now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
        const uint64_t remaining_us = (due - now) * kUsPerSecond / frequency;
        if (remaining_us > kPreciseWaitUs)
            std::this_thread::sleep_for(std::chrono::microseconds(remaining_us - kPreciseWaitUs));
        else
            std::this_thread::yield();
    }
}
