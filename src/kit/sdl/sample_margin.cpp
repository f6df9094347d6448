/*
 * Keeps recent frame costs in ticks in a ring and turns them into the sampling margin, clamped
 * between a 1.5 ms floor and one frame period.
 */
#include "kit/sdl/sample_margin.h"

#include <algorithm>
#include <functional>

namespace {

constexpr uint64_t kUsPerSecond = 1'000'000;
constexpr uint64_t kFloorUs = 1'500;
constexpr uint64_t kAllowanceUs = 750;
constexpr uint64_t kQuarter = 4;
constexpr uint64_t kStallFrames = 3;

}  // namespace

uint64_t SampleMargin::floor() const { return kFloorUs * ticks_per_second_ / kUsPerSecond; }

uint64_t SampleMargin::ceiling() const { return ticks_per_second_ / kFramesPerSecond; }

void SampleMargin::note_cost(uint64_t ticks) {
    if (ticks > kStallFrames * ceiling()) return;
    costs_[next_] = ticks;
    // The ring wraps at kFramesPerSecond entries and count_ stops growing there, so only the
    // newest second of costs is ranked.
    next_ = (next_ + 1) % costs_.size();
    count_ = std::min(count_ + 1, costs_.size());
}

uint64_t SampleMargin::margin() const {
    if (count_ == 0) return ceiling();
    // The second costliest, or the only cost there is.
    std::array<uint64_t, kFramesPerSecond> costs = costs_;
    const auto counted = costs.begin() + static_cast<std::ptrdiff_t>(count_);
    const auto second = costs.begin() + (count_ > 1 ? 1 : 0);
    std::nth_element(costs.begin(), second, counted, std::greater<>());
    const uint64_t allowance = kAllowanceUs * ticks_per_second_ / kUsPerSecond;
    // With ticks in microseconds and a second costliest cost of 8000: 8000 + 2000 + 750 = 10750,
    // before the clamp.
    return std::clamp(*second + *second / kQuarter + allowance, floor(), ceiling());
}
