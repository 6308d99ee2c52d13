// The plain maths of the outlook's charts: where a logarithmic deposit axis
// begins, how final deposits fall into the histogram's bins, and money's
// one written style.
#include "ui/outlook/deposit_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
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

TEST(MoneyText, OneStyleBelowAndAboveAMillion) {
  const struct {
    double value;
    const char* separator;
    const char* text;
  } cases[] = {
      {255630.25, ",", "255\u00a0630,25"},
      {255630.25, ".", "255\u00a0630.25"},
      {12412, ",", "12\u00a0412,00"},  // cents kept
      {48930.4, ".", "48\u00a0930.40"},
      {469.449, ",", "469,45"},
      {0.125, ",", "0,13"},  // half a cent up, as it reads
      {0, ",", "0,00"},
      {-0.001, ",", "0,00"},  // no "-0,00"
      {-6.05, ",", "-6,05"},
      {-255630.254, ",", "-255\u00a0630,25"},
      {999999.99, ",", "999\u00a0999,99"},
      {999999.995, ",", "1,00 млн"},  // rounds up into millions
      {-999999.995, ".", "-1.00 млн"},
      {1e6, ",", "1,00 млн"},
      {2.75e6, ",", "2,75 млн"},
      {1234567.891, ".", "1.23 млн"},
      {-1.5e6, ",", "-1,50 млн"},
      {9.994e6, ",", "9,99 млн"},
      {9.996e6, ",", "10,0 млн"},  // three digits still
      {99.96e6, ",", "100 млн"},
      {999.6e6, ",", "1,00 млрд"},  // into the next unit
      {2.5e9, ",", "2,50 млрд"},
      {66.7277e12, ",", "66,7 трлн"},
      {1.4499999999989202e13, ",", "14,5 трлн"},
      {999.4e12, ",", "999 трлн"},
  };
  for (const auto& c : cases) EXPECT_EQ(MoneyText(c.value, c.separator), c.text) << c.value;
}

TEST(MoneyText, NeighboursThatDifferNeverReadAlike) {
  const auto money = [](double value, int digits) { return MoneyText(value, ",", digits); };
  const struct {
    std::vector<double> values;
    std::vector<std::string> texts;
  } cases[] = {
      // A row's 95 % and maximum: as many more digits as tell them apart.
      {{2.75e6, 1.0012e6, 1.0047e6, 3e6}, {"2,75 млн", "1,001 млн", "1,005 млн", "3,00 млн"}},
      {{1.0000412e6, 1.0000418e6}, {"1,000041 млн", "1,000042 млн"}},
      // Equal values read alike; below a million cents tell them apart.
      {{1e6, 1e6, 500.5}, {"1,00 млн", "1,00 млн", "500,50"}},
      // Only neighbours: values apart in the row keep three digits.
      {{1.001e6, 5e6, 1.002e6}, {"1,00 млн", "5,00 млн", "1,00 млн"}},
  };
  for (const auto& c : cases) EXPECT_EQ(NeighbourTexts(c.values, money), c.texts) << c.values.front();
}

TEST(MoneyText, AnAxisWritesEveryTickExactly) {
  const auto money = [](double value, int digits) { return MoneyText(value, ".", digits); };
  const struct {
    std::vector<double> ticks;
    std::vector<std::string> texts;
  } cases[] = {
      {{0, 500000, 1e6, 1.5e6}, {"0.00", "500\u00a0000.00", "1.00 млн", "1.50 млн"}},
      {{1e9, 1.0025e9, 1.005e9}, {"1.0000 млрд", "1.0025 млрд", "1.0050 млрд"}},
      {{0.01, 1, 1e5, 1e6, 1e7, 1e8, 1e15},
       {"0.01", "1.00", "100\u00a0000.00", "1.00 млн", "10.0 млн", "100 млн", "1000 трлн"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TickTexts(c.ticks, money), c.texts) << c.ticks.back();
}

}  // namespace
}  // namespace tarvela
