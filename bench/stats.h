// Summaries of a list of measurements.
#pragma once

#include <vector>

double mean(const std::vector<double>& values);
double median(std::vector<double> values);
// The share of a "p95" figure.
inline constexpr double kP95 = 0.95;

// The value below which `share` (0..1) of the values lie, by the nearest rank.
double percentile(std::vector<double> values, double share);
