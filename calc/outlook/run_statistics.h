// Order statistics and means of an outlook's figures over its runs.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calc/outlook/outlook.h"

namespace tarvela {

// The 1-based rank ⌈p·n/100⌉ of percentile p among n values (n >= 1).
uint64_t PercentileRank(unsigned percent, uint64_t n);

// min, p5 … p95, max and mean of values given in run order; the mean is
// their sum in that order in extended precision, divided by their count.
// Reorders values; there must be at least one.
OutlookStats StatsOf(std::vector<double>& values);

// p5, p25, p50, p75 and p95 of the values in [begin, end), reordered; at
// least one value.
inline constexpr std::array<unsigned, 5> kBandPercents = {5, 25, 50, 75, 95};
std::array<double, 5> BandsOf(double* begin, double* end);

}  // namespace tarvela
