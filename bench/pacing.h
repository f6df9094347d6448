// How evenly frames were presented, against the 60 Hz period.
#pragma once

#include <vector>

inline constexpr double kMsPerSecond = 1000;
inline constexpr double kFramePeriodMs = kMsPerSecond / 60;

struct Pacing {
    int intervals = 0;
    double mean_interval_ms = 0;
    double p99_deviation_ms = 0;  // of |interval - kFramePeriodMs|
};

// From the times (in seconds) at which successive frames were presented.
Pacing pacing_of(const std::vector<double>& presented_s);
