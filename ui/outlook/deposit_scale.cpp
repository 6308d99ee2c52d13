/*
 * Finds the start of a logarithmic deposit axis and sorts final deposits into histogram bins.
 * BinFinalDeposits works on positions, which are logarithms on a logarithmic scale, and turns only
 * the edges back into deposits.
 */
#include "ui/outlook/deposit_scale.h"

#include <algorithm>
#include <cmath>

namespace tarvela {

double LogFloor(const std::vector<double>& values) {
  double smallest = 0;
  for (double v : values) {
    if (v > 0 && (smallest == 0 || v < smallest)) smallest = v;
  }
  if (smallest == 0) return 1;
  // A smallest value of 350 gives 100; 0.003 would give 0.001 and is raised to 0.01.
  return std::max(kLowestLogFloor, std::pow(10.0, std::floor(std::log10(smallest))));
}

DepositHistogram BinFinalDeposits(const std::vector<OutlookRun>& runs, bool log_scale, double floor) {
  const auto position = [&](double v) { return log_scale ? std::log10(std::max(v, floor)) : v; };
  const auto binned = [](const OutlookRun& run) { return !run.failed && !EndsAtCap(run); };
  DepositHistogram histogram;
  std::vector<double> xs;
  for (const OutlookRun& run : runs) {
    if (binned(run)) xs.push_back(position(run.final_deposit));
    if (EndsAtCap(run)) ++histogram.at_cap;
  }
  if (xs.empty()) return histogram;
  const auto [min_it, max_it] = std::minmax_element(xs.begin(), xs.end());
  double low = *min_it, high = *max_it;
  // Equal values would leave a zero width to divide by below: 1000 alone is spread to 950–1050, or
  // half a decade each way in logarithms.
  if (high - low < 1e-9 * std::max(1.0, std::fabs(high))) {
    const double spread = log_scale ? 0.5 : std::max(1.0, std::fabs(high) * 0.05);
    low -= spread;
    high += spread;
  }
  // About the square root of the count: 10 runs get 5 bins, 100 get 10, 2000 get 40.
  const size_t bins =
      std::clamp<size_t>(static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(xs.size())))), 5, 40);
  histogram.kept.assign(bins, 0);
  histogram.drained.assign(bins, 0);
  for (size_t b = 0; b <= bins; ++b) {
    const double edge = low + (high - low) * static_cast<double>(b) / static_cast<double>(bins);
    histogram.edges.push_back(log_scale ? std::pow(10.0, edge) : edge);
  }
  size_t counted = 0;
  for (const OutlookRun& run : runs) {
    if (!binned(run)) continue;
    // xs holds only the binned runs, so counted advances only for them, in the same order.
    const double x = xs[counted++];
    // Deposits a rounding apart (equal but for the last bits) on either side
    // of an edge fall in the same bin, the upper one.
    const double place = (x - low) / (high - low) * static_cast<double>(bins) + 1e-9;
    // The largest value lands at place = bins, one past the end, and is put in the last bin.
    const size_t bin = std::min(bins - 1, static_cast<size_t>(std::max(0.0, place)));
    ++(run.drained ? histogram.drained : histogram.kept)[bin];
  }
  return histogram;
}

}  // namespace tarvela
