#include "kit/sdl/frame_clock.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

void sleep_on_performance_counter(uint64_t due) {
    constexpr uint64_t kNsPerSecond = 1'000'000'000;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    // A sleep cut short (by a signal) sleeps again for what is left.
    for (uint64_t now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter())
        std::this_thread::sleep_for(
            std::chrono::nanoseconds((due - now) * kNsPerSecond / frequency));
}

}  // namespace

TickClock performance_clock() {
    return {SDL_GetPerformanceFrequency(), SDL_GetPerformanceCounter,
            sleep_on_performance_counter};
}

FrameClock::FrameClock(TickClock clock)
    : clock_(std::move(clock)),
      deadline_(clock_.ticks_per_second),
      margin_(clock_.ticks_per_second) {
    times_.ticks_per_second = clock_.ticks_per_second;
}

void FrameClock::wait_for_frame_time() {
    const uint64_t now = clock_.now();
    if (work_start_) margin_.note_cost(now - *work_start_);
    work_start_.reset();
    times_.ready = now;
    times_.due = deadline_.next(now);
    clock_.sleep_until(times_.due);
}

void FrameClock::frame_shown() { times_.shown = clock_.now(); }

void FrameClock::wait_for_sample_time(const std::function<bool()>& idle_work) {
    const uint64_t asked = clock_.now();
    const uint64_t next_due = deadline_.upcoming();
    const uint64_t margin = margin_.margin();
    times_.margin = margin;
    times_.sample_due = next_due > margin ? next_due - margin : 0;
    // A piece of idle work may cost as much as a frame is allowed to.
    constexpr uint64_t kIdlePieceUs = 4'000;
    constexpr uint64_t kUsPerSecond = 1'000'000;
    const uint64_t piece = kIdlePieceUs * times_.ticks_per_second / kUsPerSecond;
    while (clock_.now() + piece < times_.sample_due && idle_work()) {
    }
    clock_.sleep_until(times_.sample_due);
    times_.sampled = clock_.now();
    // The frame's work begins at the planned sample, or when the sample was asked for if that
    // was later: the sleep's late wake-up counts, since the margin has to cover it too.
    if (next_due != 0) work_start_ = std::max(asked, times_.sample_due);
}
