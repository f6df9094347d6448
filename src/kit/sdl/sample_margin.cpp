#include "kit/sdl/sample_margin.h"

#include <algorithm>

namespace {

constexpr uint64_t kUsPerSecond = 1'000'000;
constexpr uint64_t kFloorUs = 2'000;
constexpr uint64_t kAllowanceUs = 1'000;
constexpr uint64_t kQuarter = 4;
constexpr uint64_t kStallFrames = 3;

}  // namespace

uint64_t SampleMargin::floor() const { return kFloorUs * ticks_per_second_ / kUsPerSecond; }

uint64_t SampleMargin::ceiling() const { return ticks_per_second_ / kFramesPerSecond; }

void SampleMargin::note_cost(uint64_t ticks) {
    if (ticks > kStallFrames * ceiling()) return;
    costs_[next_] = ticks;
    next_ = (next_ + 1) % costs_.size();
    count_ = std::min(count_ + 1, costs_.size());
}

uint64_t SampleMargin::margin() const {
    if (count_ == 0) return ceiling();
    const uint64_t costliest = *std::max_element(costs_.begin(), costs_.begin() + count_);
    const uint64_t allowance = kAllowanceUs * ticks_per_second_ / kUsPerSecond;
    return std::clamp(costliest + costliest / kQuarter + allowance, floor(), ceiling());
}
