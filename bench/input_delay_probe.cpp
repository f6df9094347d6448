#include "input_delay_probe.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "child_output.h"
#include "clocks.h"
#include "pacing.h"
#include "stats.h"

namespace {

// The gap before each press spans two whole frame periods, so the moments of the presses fall
// evenly over the frame; three frames at least, so that the last release has been sampled.
constexpr double kGapMinFrames = 3;
constexpr double kGapSpanFrames = 2;
// A press that no frame shows within this long was lost (the window lost its focus, say).
constexpr auto kUnseenAfter = std::chrono::seconds(1);
constexpr unsigned kSeed = 11;

}  // namespace

InputDelayProbe::InputDelayProbe(int presses) : presses_(presses) {}

InputDelayProbe::~InputDelayProbe() {
    {
        std::lock_guard lock(mutex_);
        missed_ = missed_ || !finished_;
        finished_ = true;
    }
    seen_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void InputDelayProbe::start() {
    if (!thread_.joinable()) thread_ = std::thread([this] { press_all(); });
}

void InputDelayProbe::press_all() {
    std::mt19937 chance(kSeed);
    std::uniform_real_distribution<double> gap_ms(kGapMinFrames * kFramePeriodMs,
                                                  (kGapMinFrames + kGapSpanFrames) * kFramePeriodMs);
    for (int i = 0; i < presses_; ++i) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(gap_ms(chance)));
        // Left and right in turn keep the piece near the middle.
        const Keysym key = i % 2 ? XK_Right : XK_Left;
        {
            std::lock_guard lock(mutex_);
            if (finished_) return;
            waiting_ = true;
            pressed_s_ = wall_seconds();
        }
        keys_.press(key);
        bool seen = false;
        {
            std::unique_lock lock(mutex_);
            seen = seen_.wait_for(lock, kUnseenAfter, [&] { return !waiting_ || finished_; });
        }
        keys_.release(key);
        std::lock_guard lock(mutex_);
        if (!seen || finished_) {
            missed_ = missed_ || !seen;
            finished_ = true;
            return;
        }
    }
    std::lock_guard lock(mutex_);
    finished_ = true;
}

void InputDelayProbe::presented(double presented_s, bool moved) {
    {
        std::lock_guard lock(mutex_);
        if (!waiting_ || !moved) return;
        delays_ms_.push_back((presented_s - pressed_s_) * kMsPerSecond);
        waiting_ = false;
    }
    seen_.notify_all();
}

bool InputDelayProbe::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

bool InputDelayProbe::report() const {
    std::lock_guard lock(mutex_);
    emit("input_delay_presses", static_cast<double>(delays_ms_.size()));
    emit("input_delay_mean_ms", mean(delays_ms_));
    emit("input_delay_p95_ms", percentile(delays_ms_, kP95));
    emit("input_delay_max_ms", percentile(delays_ms_, 1));
    return finished_ && !missed_;
}
