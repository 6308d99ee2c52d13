#include "calc/outlook/run_statistics.h"

#include <algorithm>

#include "calc/number/extended.h"

namespace tarvela {

namespace {

// The values at the given ascending 1-based ranks. Each selection narrows
// the range the next one searches: after it, everything before the chosen
// place is no larger and everything after no smaller.
template <size_t N>
std::array<double, N> AtRanks(double* begin, double* end, const std::array<uint64_t, N>& ranks) {
  std::array<double, N> found{};
  double* from = begin;
  for (size_t i = 0; i < N; ++i) {
    double* place = begin + (ranks[i] - 1);
    std::nth_element(from, place, end);
    found[i] = *place;
    from = place;
  }
  return found;
}

}  // namespace

uint64_t PercentileRank(unsigned percent, uint64_t n) { return (percent * n + 99) / 100; }

OutlookStats StatsOf(std::vector<double>& values) {
  const uint64_t n = values.size();
  Extended sum = 0;
  for (double v : values) sum += v;
  OutlookStats stats;
  stats.mean = static_cast<double>(sum / static_cast<Extended>(n));
  const auto at = AtRanks(values.data(), values.data() + n,
                          std::array<uint64_t, 7>{1, PercentileRank(5, n), PercentileRank(25, n), PercentileRank(50, n),
                                                  PercentileRank(75, n), PercentileRank(95, n), n});
  stats.min = at[0];
  stats.p5 = at[1];
  stats.p25 = at[2];
  stats.p50 = at[3];
  stats.p75 = at[4];
  stats.p95 = at[5];
  stats.max = at[6];
  return stats;
}

std::array<double, 5> BandsOf(double* begin, double* end) {
  const auto n = static_cast<uint64_t>(end - begin);
  std::array<uint64_t, 5> ranks{};
  for (size_t i = 0; i < ranks.size(); ++i) ranks[i] = PercentileRank(kBandPercents[i], n);
  return AtRanks(begin, end, ranks);
}

}  // namespace tarvela
