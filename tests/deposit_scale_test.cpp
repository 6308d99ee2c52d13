// The plain maths of the outlook's charts: where a logarithmic deposit axis
// begins and how final deposits fall into the histogram's bins.
#include "ui/outlook/deposit_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvela {
namespace {

TEST(LogFloor, IsThePowerOfTenAtOrBelowTheSmallestPositiveValue) {
  const struct {
    std::vector<double> values;
    double floor;
  } cases[] = {
      {{540, 120, 999}, 100},  // hundreds
      {{1000, 20000}, 1000},   // exactly a power of ten
      {{0.5, 7}, 0.1},         // below one
      {{0, -30, 45}, 10},      // zero and below are left out
      {{0.0004, 3}, 0.01},     // not below a cent
      {{0, -1}, 1},            // nothing positive
  };
  for (const auto& c : cases) EXPECT_EQ(LogFloor(c.values), c.floor) << c.values.front();
}

OutlookRun Finished(double deposit) {
  OutlookRun run;
  run.final_deposit = deposit;
  return run;
}

TEST(BinFinalDeposits, EqualDepositsAtAnEdgeShareABin) {
  // Five bins of 5: an edge lies at 10 exactly, and a deposit a rounding
  // below it goes with 10.
  const std::vector<OutlookRun> runs = {Finished(0), Finished(25), Finished(std::nextafter(10.0, 0.0)), Finished(10)};
  const DepositHistogram histogram = BinFinalDeposits(runs, false, 1);
  ASSERT_EQ(histogram.edges.size(), histogram.kept.size() + 1);
  EXPECT_EQ(histogram.edges[histogram.kept.size() / 2], 10.0);
  EXPECT_EQ(std::count(histogram.kept.begin(), histogram.kept.end(), 2u), 1);
}

TEST(BinFinalDeposits, RunsAtTheCapStandApartAndFailedRunsNowhere) {
  std::vector<OutlookRun> runs = {Finished(100),         Finished(1000), Finished(kDepositCap),
                                  Finished(kDepositCap), Finished(0.5),  Finished(7)};
  runs[3].runaway = true;
  runs[4].drained = true;
  runs[5].failed = true;
  for (bool log_scale : {false, true}) {
    const DepositHistogram histogram = BinFinalDeposits(runs, log_scale, 0.1);
    EXPECT_EQ(histogram.at_cap, 2u);
    uint32_t kept = 0, drained = 0;
    for (uint32_t n : histogram.kept) kept += n;
    for (uint32_t n : histogram.drained) drained += n;
    EXPECT_EQ(kept, 2u);
    EXPECT_EQ(drained, 1u);
    EXPECT_LT(histogram.edges.back(), kDepositCap);
  }
}

}  // namespace
}  // namespace tarvela
