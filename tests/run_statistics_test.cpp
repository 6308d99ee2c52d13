// Percentiles, means and calendar days of the outlook on samples small
// enough to check by hand.
#include "calc/outlook/run_statistics.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvela {
namespace {

TEST(PercentileRank, IsTheCeilingOfPTimesNOverAHundred) {
  struct Case {
    unsigned percent;
    uint64_t n;
    uint64_t rank;
  };
  for (const Case& c : std::vector<Case>{{5, 1, 1},
                                         {95, 1, 1},
                                         {50, 2, 1},
                                         {50, 3, 2},
                                         {5, 20, 1},
                                         {5, 21, 2},
                                         {25, 4, 1},
                                         {75, 4, 3},
                                         {95, 20, 19},
                                         {95, 21, 20},
                                         {95, 1000000, 950000}}) {
    EXPECT_EQ(PercentileRank(c.percent, c.n), c.rank) << c.percent << " of " << c.n;
  }
}

TEST(StatsOf, TakesEachPercentileAtItsRankInAscendingOrder) {
  // 1..20 shuffled: p5 is rank 1, p25 rank 5, p50 rank 10, p75 rank 15, p95 rank 19.
  std::vector<double> values = {13, 2, 20, 7, 1, 19, 11, 5, 16, 9, 3, 18, 8, 15, 4, 12, 6, 17, 10, 14};
  const OutlookStats stats = StatsOf(values);
  EXPECT_EQ(stats.min, 1);
  EXPECT_EQ(stats.p5, 1);
  EXPECT_EQ(stats.p25, 5);
  EXPECT_EQ(stats.p50, 10);
  EXPECT_EQ(stats.p75, 15);
  EXPECT_EQ(stats.p95, 19);
  EXPECT_EQ(stats.max, 20);
  // 1 to 20 add up to 210, and 210 / 20 is 10.5.
  EXPECT_EQ(stats.mean, 10.5);
}

TEST(StatsOf, TiesAndASingleValue) {
  std::vector<double> ties = {3, 1, 3, 3, 2};  // ascending 1 2 3 3 3: p25 is rank 2, p50 rank 3
  const OutlookStats tied = StatsOf(ties);
  EXPECT_EQ(tied.min, 1);
  EXPECT_EQ(tied.p5, 1);
  EXPECT_EQ(tied.p25, 2);
  EXPECT_EQ(tied.p50, 3);
  EXPECT_EQ(tied.max, 3);
  EXPECT_EQ(tied.mean, 2.4);

  // With one value the ranks all come out as 1, so the percentiles, both extremes and the mean
  // must equal it.
  std::vector<double> one = {-7.25};
  const OutlookStats single = StatsOf(one);
  for (double v : {single.min, single.p5, single.p25, single.p50, single.p75, single.p95, single.max, single.mean}) {
    EXPECT_EQ(v, -7.25);
  }
}

TEST(StatsOf, SumsTheMeanInRunOrderInExtendedPrecision) {
  // In double, 1e16 + 1 + 1 stays 1e16; in extended the ones count.
  std::vector<double> values = {1e16, 1, 1, -1e16};
  // The extended sum is 2, and 2 / 4 gives 0.5; a double sum would end at 0.
  EXPECT_EQ(StatsOf(values).mean, 0.5);
}

TEST(BandsOf, GivesTheFiveBandPercentiles) {
  std::vector<double> values;
  // Values go in descending, so the result depends on BandsOf putting them in order. With 100 of
  // them, a percentage, its rank and the value there are the same number.
  for (int v = 100; v >= 1; --v) values.push_back(v);
  const auto bands = BandsOf(values.data(), values.data() + values.size());
  EXPECT_EQ(bands, (std::array<double, 5>{5, 25, 50, 75, 95}));
}

TEST(CalendarDayOfSlot, SkipsTheWeekends) {
  // Five slots fill seven calendar days: slot 5 is day 5, slot 6 skips two days to day 8, and slot
  // 21, after four weekends, is 21 + 8 = 29.
  const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 0},   {1, 1},   {5, 5},   {6, 8},
                                                          {10, 12}, {11, 15}, {20, 26}, {21, 29}};
  for (const auto& [slot, day] : cases) EXPECT_EQ(CalendarDayOfSlot(slot), day) << slot;
}

}  // namespace
}  // namespace tarvela
