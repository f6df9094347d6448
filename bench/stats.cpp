/*
 * Computes the mean and nearest-rank percentiles of copied value lists; an empty list gives 0 from
 * each.
 */
#include "stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

double mean(const std::vector<double>& values) {
    if (values.empty()) return 0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double median(std::vector<double> values) { return percentile(std::move(values), 0.5); }

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // For 10 values and share 0.95, rank is ceil(9.5) = 10, index 9; share 0 gives rank 0, raised
    // to 1, index 0.
    const double rank = std::ceil(share * static_cast<double>(values.size()));
    const size_t index = static_cast<size_t>(std::max(rank, 1.0)) - 1;
    return values[std::min(index, values.size() - 1)];
}
