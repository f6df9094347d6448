#include "kit/sdl/frame_clock.h"

#include <SDL.h>

#include <chrono>
#include <thread>

FrameClock::FrameClock() : deadline_(SDL_GetPerformanceFrequency()) {}

void FrameClock::wait_for_next_frame() {
    constexpr uint64_t kNsPerSecond = 1'000'000'000;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t due = deadline_.next(SDL_GetPerformanceCounter());
    // A sleep cut short (by a signal) sleeps again for what is left.
    for (uint64_t now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter())
        std::this_thread::sleep_for(
            std::chrono::nanoseconds((due - now) * kNsPerSecond / frequency));
}
