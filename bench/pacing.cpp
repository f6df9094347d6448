/*
 * Turns present times into the interval count, the mean interval and the 99th-percentile distance
 * from the 60 Hz period, all in milliseconds.
 */
#include "pacing.h"

#include <cmath>

#include "stats.h"

namespace {
constexpr double kHighShare = 0.99;
}

Pacing pacing_of(const std::vector<double>& presented_s) {
    std::vector<double> intervals, deviations;
    // n presents give n-1 intervals, each measured from the present before it.
    for (size_t i = 1; i < presented_s.size(); ++i) {
        const double interval = (presented_s[i] - presented_s[i - 1]) * kMsPerSecond;
        intervals.push_back(interval);
        deviations.push_back(std::abs(interval - kFramePeriodMs));
    }
    return {static_cast<int>(intervals.size()), mean(intervals),
            percentile(deviations, kHighShare)};
}
