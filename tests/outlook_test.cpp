// The outlook engine on panels whose months are known: carry-over,
// withdrawal, drains, failures, goals, replay, threads and the bands.
#include "calc/outlook/outlook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <set>

#include "calc/month/manual_month.h"
#include "calc/month/simple_month.h"
#include "calc/month/simulate_month.h"
#include "calc/number/calc_error.h"
#include "calc/number/number_text.h"
#include "calc/number/rounding.h"
#include "calc/outlook/month_seed.h"
#include "calc/outlook/run_statistics.h"
#include "document/table_panel.h"
#include "tests/recording_watch.h"
#include "tests/separator_guard.h"

namespace tarvela {
namespace {

constexpr CalculationMode kSimple = CalculationMode::kSimple;
constexpr CalculationMode kManual = CalculationMode::kManual;

OutlookSettings Settings(uint32_t runs, uint32_t months = 1, uint32_t seed = 0, double withdrawal = 0,
                         std::optional<double> goal = std::nullopt) {
  OutlookSettings settings;
  settings.runs = runs;
  settings.months = months;
  settings.seed = seed;
  settings.withdrawal = withdrawal;
  settings.goal = goal;
  return settings;
}

OutlookResult Outlook(const TablePanel& panel, CalculationMode mode, const OutlookSettings& settings,
                      unsigned threads = 1) {
  OutlookControl control;
  control.threads = threads;
  return RunOutlook(TakeSnapshot(panel, mode), mode, settings, control);
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameStats(const std::optional<OutlookStats>& a, const std::optional<OutlookStats>& b) {
  ASSERT_EQ(a.has_value(), b.has_value());
  if (!a) return;
  EXPECT_EQ(std::memcmp(&*a, &*b, sizeof(OutlookStats)), 0);
}

void ExpectSameResult(const OutlookResult& a, const OutlookResult& b) {
  EXPECT_EQ(a.drained, b.drained);
  EXPECT_EQ(a.runaway, b.runaway);
  EXPECT_EQ(a.failed, b.failed);
  EXPECT_EQ(a.first_failure, b.first_failure);
  EXPECT_EQ(a.days_played, b.days_played);
  EXPECT_EQ(a.zero_lot_days, b.zero_lot_days);
  EXPECT_EQ(a.loss_days, b.loss_days);
  EXPECT_EQ(a.runs_without_trade, b.runs_without_trade);
  EXPECT_EQ(a.goal_reached, b.goal_reached);
  ExpectSameStats(a.final_deposit, b.final_deposit);
  ExpectSameStats(a.max_drawdown_percent, b.max_drawdown_percent);
  ExpectSameStats(a.longest_recovery_slots, b.longest_recovery_slots);
  ExpectSameStats(a.total_losses, b.total_losses);
  ExpectSameStats(a.withdrawn, b.withdrawn);
  ExpectSameStats(a.goal_slots, b.goal_slots);
  ExpectSameStats(a.goal_calendar_days, b.goal_calendar_days);
  EXPECT_EQ(a.profit_percent_of_lossless, b.profit_percent_of_lossless);
  EXPECT_EQ(a.by_slot.runs_used, b.by_slot.runs_used);
  EXPECT_EQ(a.by_slot.p5, b.by_slot.p5);
  EXPECT_EQ(a.by_slot.p50, b.by_slot.p50);
  EXPECT_EQ(a.by_slot.p95, b.by_slot.p95);
  ASSERT_EQ(a.runs.size(), b.runs.size());
  for (size_t i = 0; i < a.runs.size(); ++i) {
    const OutlookRun &x = a.runs[i], &y = b.runs[i];
    EXPECT_TRUE(SameBits(x.final_deposit, y.final_deposit) && SameBits(x.total_losses, y.total_losses) &&
                SameBits(x.max_drawdown_percent, y.max_drawdown_percent) && SameBits(x.withdrawn, y.withdrawn) &&
                x.longest_recovery_slots == y.longest_recovery_slots && x.goal_slot == y.goal_slot &&
                x.drained == y.drained && x.runaway == y.runaway && x.failed == y.failed)
        << "run " << i;
  }
}

class OutlookTest : public ::testing::Test {
 protected:
  SeparatorGuard comma_{","};
  TablePanel panel_;
};

TEST_F(OutlookTest, DefaultSimplePanelHasOneMonthWhateverTheScatter) {
  // 5 % of 20 trades is 1 loss, drawn at random below 1: no loss ever.
  const OutlookResult result = Outlook(panel_, kSimple, Settings(50, 1, 4000000000u));
  EXPECT_EQ(result.drained, 0u);
  EXPECT_EQ(result.failed, 0u);
  EXPECT_FALSE(result.first_failure);
  EXPECT_FALSE(result.goal_reached);
  ASSERT_TRUE(result.final_deposit);
  EXPECT_EQ(FormatReal(result.final_deposit->min), "6888,7");
  EXPECT_EQ(result.final_deposit->max, result.final_deposit->min);
  EXPECT_EQ(result.max_drawdown_percent->max, 0);
  EXPECT_EQ(result.longest_recovery_slots->max, 0);
  EXPECT_EQ(result.total_losses->max, 0);
  EXPECT_EQ(result.withdrawn->max, 0);
  EXPECT_FALSE(result.goal_slots);
  EXPECT_EQ(result.profit_percent_of_lossless, 100);
  EXPECT_EQ(result.by_slot.runs_used, 50u);
  ASSERT_EQ(result.by_slot.p50.size(), 20u);
  EXPECT_EQ(FormatReal(result.by_slot.p5[0]), "231,7");
  EXPECT_EQ(FormatReal(result.by_slot.p95[4]), "469,45");
  EXPECT_FALSE(result.error);
}

TEST_F(OutlookTest, OneLossOnDayThree) {
  // Seed 0 and no random count: the month's one loss falls on day 3, which
  // takes 142,65 off 279,25. Day 7 shows 279,25 again, a few units in the
  // last place short of the high of day 2; day 8 is above it. The month
  // ends where the lossless month stood after day 15.
  panel_.SetChecked("chk11", false);
  const OutlookResult result = Outlook(panel_, kSimple, Settings(1, 1, 0, 0, 300.0));
  ASSERT_EQ(result.runs.size(), 1u);
  const OutlookRun& run = result.runs[0];
  EXPECT_EQ(FormatReal(run.final_deposit), "2799,4");
  EXPECT_EQ(FormatReal(run.total_losses), "142,65");
  EXPECT_NEAR(run.max_drawdown_percent, 142.65 / 279.25 * 100, 1e-9);
  EXPECT_EQ(run.longest_recovery_slots, 5);  // slots 3 to 7 below the high of slot 2
  EXPECT_EQ(run.goal_slot, 8);               // 326,8 is the first deposit of 300 or more
  EXPECT_EQ(result.goal_calendar_days->p50, 10);
  EXPECT_EQ(result.goal_reached, 1u);
  EXPECT_NEAR(*result.profit_percent_of_lossless, (2799.4 - 200) / (6888.7 - 200) * 100, 1e-9);
}

TEST_F(OutlookTest, CarryOverTakesTheWithdrawalBetweenMonthsOnly) {
  const OutlookSettings settings = Settings(3, 3, 0, 100);
  const OutlookResult result = Outlook(panel_, kSimple, settings);
  const std::vector<double> deposits = ReplayRunDeposits(TakeSnapshot(panel_, kSimple), kSimple, settings, 2);
  ASSERT_EQ(deposits.size(), 61u);
  EXPECT_EQ(deposits[0], 200);
  EXPECT_EQ(FormatReal(deposits[20]), "6888,7");
  // Month 2 starts from month 1's end less the withdrawal.
  RecordingWatch watch(static_cast<double>(static_cast<Extended>(deposits[20]) - 100));
  RandomSource random([] { return 0u; });
  TablePanel logged;
  SimulateSimpleMonth(logged, random, &watch);
  EXPECT_EQ(watch.slots, std::vector<double>(deposits.begin() + 21, deposits.begin() + 41));
  EXPECT_EQ(result.runs[2].final_deposit, deposits[60]);
  EXPECT_EQ(result.withdrawn->min, 200);  // after months 1 and 2, not after the last
  EXPECT_EQ(result.withdrawn->max, 200);
}

TEST_F(OutlookTest, AWithdrawalBeyondTheDepositEmptiesItAndTheRunDrains) {
  const OutlookResult result = Outlook(panel_, kSimple, Settings(4, 3, 9, 1e6));
  EXPECT_EQ(result.drained, 4u);
  EXPECT_EQ(result.final_deposit->max, 0);
  EXPECT_EQ(FormatReal(result.withdrawn->p50), "6888,7");  // all there was, once
  // Month 2 shows the notice at once; the deposit stays 0 to the end.
  EXPECT_EQ(result.by_slot.p95[20], 0);
  EXPECT_EQ(result.by_slot.p95[59], 0);
  EXPECT_EQ(result.max_drawdown_percent->p50, 100);
  EXPECT_EQ(result.longest_recovery_slots->p50, 40);
}

TEST_F(OutlookTest, EveryRunDrained) {
  TablePanel manual;
  manual.SetText("LabeledEdit4", "40");  // carries no lot: 19 notices "слив депо"
  panel_.SetText("LabeledEdit5", "0,5");
  for (const auto& [panel, mode] : {std::pair{&panel_, kSimple}, std::pair{&manual, kManual}}) {
    const OutlookResult result = Outlook(*panel, mode, Settings(10, 12, 0, 1));
    EXPECT_EQ(result.drained, 10u);
    EXPECT_EQ(result.failed, 0u);
    EXPECT_EQ(result.final_deposit->min, result.final_deposit->max);
    EXPECT_EQ(result.withdrawn->max, 0);  // drained in month 1: nothing taken
    EXPECT_EQ(result.longest_recovery_slots->max, 0);
    EXPECT_EQ(result.by_slot.p50.size(), 240u);
    EXPECT_FALSE(result.profit_percent_of_lossless);  // no month without losses gains either
  }
}

TEST_F(OutlookTest, EveryRunFailed) {
  panel_.SetText("LabeledEdit1", "3,1x");
  const OutlookResult result = Outlook(panel_, kSimple, Settings(7, 2));
  EXPECT_EQ(result.failed, 7u);
  EXPECT_EQ(result.error, "'3,1x' is not a valid floating point value.");
  EXPECT_EQ(result.first_failure, result.error);
  EXPECT_FALSE(result.final_deposit);
  EXPECT_FALSE(result.max_drawdown_percent);
  EXPECT_FALSE(result.profit_percent_of_lossless);
  EXPECT_EQ(result.by_slot.runs_used, 0u);
  EXPECT_TRUE(result.by_slot.p50.empty());
  EXPECT_TRUE(ReplayRunDeposits(TakeSnapshot(panel_, kSimple), kSimple, Settings(7, 2), 3).empty());
}

TEST_F(OutlookTest, AGoalAtTheStartIsReachedOnDayZero) {
  const OutlookResult result = Outlook(panel_, kSimple, Settings(5, 1, 0, 0, 200.0));
  EXPECT_EQ(result.goal_reached, 5u);
  EXPECT_EQ(result.goal_slots->max, 0);
  EXPECT_EQ(result.goal_calendar_days->max, 0);
  // A goal no run reaches: counted, without figures.
  const OutlookResult beyond = Outlook(panel_, kSimple, Settings(5, 1, 0, 0, 1e9));
  EXPECT_EQ(beyond.goal_reached, 0u);
  EXPECT_FALSE(beyond.goal_slots);
  EXPECT_FALSE(beyond.goal_calendar_days);
}

TEST_F(OutlookTest, RunawayRunsCountAtTheCapWithTheHistoryTheyRecorded) {
  // From 10^13 with 20 % of the trades lost at random, some runs outgrow
  // what a month can hold, in different months; the others finish.
  panel_.SetText("LabeledEdit5", "1E13");
  panel_.SetText("edt1", "20");
  const OutlookSettings settings = Settings(40, 4, 5, 0, 5e14);
  const PanelSnapshot snapshot = TakeSnapshot(panel_, kSimple);
  const OutlookResult result = Outlook(panel_, kSimple, settings);
  EXPECT_FALSE(result.error);
  EXPECT_EQ(result.failed, 0u);
  ASSERT_GT(result.runaway, 0u);
  ASSERT_LT(result.runaway, 40u);
  std::set<uint32_t> months_run_away;
  uint32_t reached = 0;
  for (uint32_t run = 0; run < 40; ++run) {
    const OutlookRun& r = result.runs[run];
    const std::vector<double> deposits = ReplayRunDeposits(snapshot, kSimple, settings, run);
    ASSERT_EQ(deposits.size(), 81u);
    EXPECT_EQ(deposits.back(), r.final_deposit);
    EXPECT_LE(*std::max_element(deposits.begin(), deposits.end()), kDepositCap);
    reached += r.goal_slot >= 0 ? 1 : 0;
    if (!r.runaway) continue;
    // The months as "Расчитать" plays them, from the carried deposit, up to
    // the error: what they recorded stands capped, the cap after it.
    std::vector<double> recorded;
    uint32_t month = 0;
    for (;; ++month) {
      ASSERT_LT(month, 4u) << "run " << run << " never failed";
      RecordingWatch watch(month == 0 ? std::nullopt : std::optional<double>(recorded.back()));
      RandomSource random([seed = MonthSeed(5, run, 4, month)] { return seed; });
      TablePanel logged = panel_;
      try {
        SimulateSimpleMonth(logged, random, &watch);
      } catch (const CalcError&) {
        recorded.insert(recorded.end(), watch.slots.begin(), watch.slots.end());
        break;
      }
      recorded.insert(recorded.end(), watch.slots.begin(), watch.slots.end());
    }
    months_run_away.insert(month);
    for (size_t t = 1; t <= 80; ++t) {
      EXPECT_EQ(deposits[t], t <= recorded.size() ? std::min(recorded[t - 1], kDepositCap) : kDepositCap)
          << "run " << run << " slot " << t;
    }
    if (recorded.size() < 80) {
      EXPECT_EQ(r.final_deposit, kDepositCap);
    }
    EXPECT_LE(r.longest_recovery_slots, static_cast<int32_t>(recorded.size()));
    EXPECT_GE(r.goal_slot, 1);  // 5·10^14 is passed on the way up
    EXPECT_LE(r.goal_slot, static_cast<int32_t>(recorded.size()));
  }
  EXPECT_GE(months_run_away.size(), 2u);
  EXPECT_EQ(result.goal_reached, reached);
  EXPECT_GE(reached, result.runaway);
  EXPECT_EQ(result.final_deposit->max, kDepositCap);
}

TEST_F(OutlookTest, EveryRunRunsAway) {
  // 10^16 overflows in the third week of every month: no error box, every
  // deposit figure at the cap, the goal reached on the way.
  panel_.SetText("LabeledEdit5", "1E16");
  const OutlookResult result = Outlook(panel_, kSimple, Settings(12, 2, 0, 0, 2e16));
  EXPECT_EQ(result.runaway, 12u);
  EXPECT_EQ(result.failed, 0u);
  EXPECT_FALSE(result.error);
  EXPECT_FALSE(result.first_failure);
  EXPECT_EQ(result.final_deposit->min, kDepositCap);
  EXPECT_EQ(result.final_deposit->mean, kDepositCap);
  EXPECT_EQ(result.by_slot.runs_used, 12u);
  EXPECT_EQ(result.by_slot.p5.front(), kDepositCap);
  EXPECT_EQ(result.by_slot.p95.back(), kDepositCap);
  EXPECT_EQ(result.goal_reached, 12u);
  EXPECT_EQ(result.goal_slots->min, result.goal_slots->max);
  EXPECT_LE(result.goal_slots->max, 5);             // within the first week, before any error
  EXPECT_FALSE(result.profit_percent_of_lossless);  // the lossless horizon runs away too
}

// Simple months with 10 % of 2 trades a day lost, which drain some runs;
// manual months of 200 trades a day from 10^12, which mostly run away; and
// manual months whose every winning day would leap from a small deposit to
// beyond what a double holds (the point worth 10^307), which fail unless
// the losses, which cost nothing, fill every day.
struct ScatteredPanels {
  TablePanel simple, manual, failing;
  ScatteredPanels() {
    simple.SetChecked("chk11", false);
    simple.SetText("edt1", "10");
    simple.Pick("cbb1", 1);
    manual.SetText("LabeledEdit4", "1E12");
    manual.SetText("edt3", "5");
    manual.SetText("edt10", "200");
    manual.Choose("rb1");
    manual.SetText("edt5", "40");
    failing.SetText("LabeledEdit3", "1E307");
    failing.SetText("edt4", "0");
    failing.SetText("edt10", "1");
    failing.Choose("rb1");
    failing.SetText("edt5", "100");
  }
};

TEST_F(OutlookTest, FiguresDoNotDependOnTheNumberOfThreads) {
  const ScatteredPanels panels;
  const OutlookSettings simple = Settings(700, 3, 123, 50, 2000.0);
  const OutlookSettings manual = Settings(300, 2, 77, 10, 1e12);
  const OutlookResult one = Outlook(panels.simple, kSimple, simple, 1);
  const OutlookResult manual_one = Outlook(panels.manual, kManual, manual, 1);
  const OutlookResult failing_one = Outlook(panels.failing, kManual, manual, 1);
  ASSERT_GT(manual_one.runaway, 0u);
  ASSERT_LT(manual_one.runaway, 300u);
  ASSERT_GT(failing_one.failed, 0u);
  ASSERT_LT(failing_one.failed, 300u);
  for (unsigned threads : {2u, 3u}) {
    ExpectSameResult(one, Outlook(panels.simple, kSimple, simple, threads));
    ExpectSameResult(manual_one, Outlook(panels.manual, kManual, manual, threads));
    ExpectSameResult(failing_one, Outlook(panels.failing, kManual, manual, threads));
  }
}

TEST_F(OutlookTest, BandsComeFromTheFirstRunsThatDidNotFail) {
  // Room for the runs up to a few past the first failed one: failed runs
  // among them give their place to the next good runs.
  const ScatteredPanels panels;
  OutlookSettings settings = Settings(300, 2, 77);
  const PanelSnapshot snapshot = TakeSnapshot(panels.failing, kManual);
  const OutlookResult all = RunOutlook(snapshot, kManual, settings, {.threads = 2});
  const auto first_failed = static_cast<uint32_t>(
      std::find_if(all.runs.begin(), all.runs.end(), [](auto& r) { return r.failed; }) - all.runs.begin());
  ASSERT_LT(first_failed + 5, settings.runs);
  const uint32_t room = first_failed + 5;
  settings.band_deposit_cap = room * 40 + 39;
  const OutlookResult result = RunOutlook(snapshot, kManual, settings, {.threads = 2});
  ASSERT_GT(std::count_if(result.runs.begin(), result.runs.begin() + room, [](auto& r) { return r.failed; }), 1);
  std::vector<std::vector<double>> columns(40);
  uint32_t used = 0;
  for (uint32_t run = 0; run < settings.runs && used < room; ++run) {
    if (result.runs[run].failed) continue;
    const std::vector<double> deposits = ReplayRunDeposits(snapshot, kManual, settings, run);
    for (size_t t = 0; t < 40; ++t) columns[t].push_back(deposits[t + 1]);
    ++used;
  }
  EXPECT_EQ(result.by_slot.runs_used, used);
  for (size_t t = 0; t < 40; ++t) {
    const auto bands = BandsOf(columns[t].data(), columns[t].data() + columns[t].size());
    EXPECT_EQ(result.by_slot.p5[t], bands[0]) << t;
    EXPECT_EQ(result.by_slot.p50[t], bands[2]) << t;
    EXPECT_EQ(result.by_slot.p95[t], bands[4]) << t;
  }
}

TEST_F(OutlookTest, ReplayedMonthsAreTheLoggedMonthsWithTheSameSeed) {
  // Run i, month k of the outlook is the month "Расчитать" plays with the
  // random state reseeded to MonthSeed(seed, i, months, k), from the
  // carried deposit.
  ScatteredPanels panels;
  for (const char* box : {"chk6", "chk1", "chk2", "chk3", "chk4", "chk5", "chk8", "chk7"}) {
    panels.simple.SetChecked(box, true);
  }
  panels.manual.SetChecked("chk13", true);
  panels.manual.SetText("LabeledEdit4", "1000");
  panels.manual.SetText("edt10", "10");
  panels.manual.SetText("edt5", "4");
  const OutlookSettings settings = Settings(40, 3, 4294967290u, 25);
  for (const auto& [panel, mode] : {std::pair{&panels.simple, kSimple}, std::pair{&panels.manual, kManual}}) {
    const OutlookResult result = Outlook(*panel, mode, settings);
    uint32_t replayed = 0;
    for (uint32_t run : {0u, 1u, 2u, 3u, 17u, 39u}) {
      const std::vector<double> deposits = ReplayRunDeposits(TakeSnapshot(*panel, mode), mode, settings, run);
      if (result.runs[run].failed) {
        EXPECT_TRUE(deposits.empty());
        continue;
      }
      // A runaway run's capped deposits are no month's own (the model test
      // covers them).
      if (result.runs[run].runaway) continue;
      EXPECT_EQ(deposits.back(), result.runs[run].final_deposit);
      for (uint32_t month = 0; month < 3; ++month) {
        const double end_before = deposits[20 * month];
        const double start = month == 0 || end_before <= 0
                                 ? end_before
                                 : std::max(static_cast<double>(static_cast<Extended>(end_before) - 25), 0.0);
        RecordingWatch watch(start);
        const uint32_t seed = MonthSeed(settings.seed, run, 3, month);
        RandomSource random([seed] { return seed; });
        TablePanel logged = *panel;
        SimulateMonth(mode, logged, random, &watch);
        const bool drained = !logged.notices().empty();
        // A drained run keeps its deposit from the end of that month on.
        EXPECT_EQ(watch.slots,
                  std::vector<double>(deposits.begin() + 20 * month + 1, deposits.begin() + 20 * month + 21))
            << "run " << run << " month " << month;
        if (drained) break;
      }
      ++replayed;
    }
    EXPECT_GE(replayed, 2u);
  }
}

TEST_F(OutlookTest, ReplayOfTheFirstMonthMatchesItsLogLines) {
  ScatteredPanels panels;
  panels.simple.SetChecked("chk7", true);
  const OutlookSettings settings = Settings(10, 1, 31337);
  for (uint32_t run = 0; run < 10; ++run) {
    const std::vector<double> deposits =
        ReplayRunDeposits(TakeSnapshot(panels.simple, kSimple), kSimple, settings, run);
    TablePanel logged = panels.simple;
    RandomSource random([run] { return MonthSeed(31337, run, 1, 0); });
    SimulateSimpleMonth(logged, random);
    std::vector<std::string> written;
    for (const std::string& line : logged.log()) {
      if (line.rfind("Итоговый депозит          = ", 0) == 0) written.push_back(line.substr(line.find("= ") + 2));
    }
    std::vector<std::string> replayed;
    for (size_t t = 1; t <= 20; ++t) {
      if (deposits[t] != deposits[t - 1]) replayed.push_back(FormatReal(deposits[t]));
    }
    EXPECT_EQ(written, replayed) << "run " << run;
    EXPECT_EQ(logged.LabelText("la4"), FormatReal(Round2(deposits[20])));
  }
}

TEST(MonthSeed, MixesTheSeedWithTheMonthsPlace) {
  struct Case {
    uint32_t seed, run, months, month, expected;
  };
  for (const Case& c : std::initializer_list<Case>{
           {1, 0, 1, 0, 1364076727u}, {1, 1, 1, 0, 2726825882u}, {12345, 7, 12, 3, 4245167877u}}) {
    EXPECT_EQ(MonthSeed(c.seed, c.run, c.months, c.month), c.expected) << c.seed << " " << c.run << " " << c.month;
  }
  // Neighbouring outlook seeds play other months, not the same ones one
  // run along: of 10,000 one-month runs, seeds S and S + 1 share at most a
  // handful (by chance, about 0.02 of a month).
  for (uint32_t seed : {0u, 1u, 77u, 4294967295u}) {
    std::set<uint32_t> first;
    for (uint32_t run = 0; run < 10000; ++run) first.insert(MonthSeed(seed, run, 1, 0));
    EXPECT_EQ(first.size(), 10000u);
    uint32_t shared = 0;
    for (uint32_t run = 0; run < 10000; ++run) shared += first.count(MonthSeed(seed + 1, run, 1, 0)) ? 1u : 0u;
    EXPECT_LE(shared, 3u) << "seed " << seed;
  }
}

TEST_F(OutlookTest, ARunThatReachedTheCapAndThenFailedRanAway) {
  // 200 trades a day from 10^12 leap past the cap and fall back below it
  // within a month; a month that then gives out has run away, even though
  // the deposit it recorded last is below the cap.
  const ScatteredPanels panels;
  const OutlookSettings settings = Settings(300, 2, 77, 10);
  const OutlookResult result = Outlook(panels.manual, kManual, settings, 2);
  EXPECT_EQ(result.failed, 0u);
  uint32_t fell_back = 0;
  for (uint32_t run = 0; run < settings.runs; ++run) {
    double peak = 0, last = 0;
    bool error = false;
    std::optional<double> carried;
    for (uint32_t month = 0; month < 2 && !error; ++month) {
      RecordingWatch watch(carried);
      RandomSource random([seed = MonthSeed(77, run, 2, month)] { return seed; });
      TablePanel logged = panels.manual;
      try {
        SimulateMonth(kManual, logged, random, &watch);
      } catch (const CalcError&) {
        error = true;
      }
      for (double d : watch.slots) peak = std::max(peak, d);
      if (!watch.slots.empty()) last = watch.slots.back();
      if (!logged.notices().empty()) break;
      carried = std::max(static_cast<double>(static_cast<Extended>(last) - 10), 0.0);
    }
    if (!error) continue;
    EXPECT_TRUE(result.runs[run].runaway) << "run " << run;
    fell_back += peak >= kDepositCap && last < kDepositCap ? 1u : 0u;
  }
  EXPECT_GT(fell_back, 0u);
}

TEST_F(OutlookTest, ZeroLotDaysTradeNothingAndATooSmallDepositDrains) {
  // At 1 % of 1000 the risk-sized lot rounds to 0: every day is played with
  // a lot of 0 ("ПОТЕРЯ 0" on the losing ones), and the deposit stays.
  TablePanel risk;
  risk.SetChecked("chk13", true);
  risk.SetText("edt6", "1");
  const OutlookResult zero = Outlook(risk, kManual, Settings(50, 3, 1));
  EXPECT_EQ(zero.runs_without_trade, 50u);
  EXPECT_EQ(zero.days_played, 50u * 60u);
  EXPECT_EQ(zero.zero_lot_days, zero.days_played);
  EXPECT_GT(zero.loss_days, 0u);  // losing days that cost nothing are still losing days
  ASSERT_TRUE(zero.final_deposit);
  EXPECT_EQ(zero.final_deposit->min, 1000);
  EXPECT_EQ(zero.final_deposit->max, 1000);
  // The log of run 0's first month says the same day by day.
  TablePanel logged = risk;
  RandomSource random([] { return MonthSeed(1, 0, 3, 0); });
  SimulateManualMonth(logged, random);
  const std::vector<std::string> log = logged.log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "лот = 0"), 20);

  // At 20 % the lot is traded: no zero-lot day.
  risk.SetText("edt6", "20");
  const OutlookResult traded = Outlook(risk, kManual, Settings(50, 3, 1));
  EXPECT_EQ(traded.runs_without_trade, 0u);
  EXPECT_EQ(traded.zero_lot_days, 0u);

  // 40 holds no lot at all: the runs drain on the first day, and a drained
  // run is not a run without a trade.
  TablePanel small;
  small.SetText("LabeledEdit4", "40");
  const OutlookResult drained = Outlook(small, kManual, Settings(20, 2, 1));
  EXPECT_EQ(drained.drained, 20u);
  EXPECT_EQ(drained.runs_without_trade, 0u);
  EXPECT_EQ(drained.zero_lot_days, 0u);
  EXPECT_EQ(drained.days_played, 20u * 20u);  // up to the end of the month that drained
}

TEST_F(OutlookTest, ProgressAndCancel) {
  std::atomic<uint32_t> done{0};
  std::atomic<bool> cancel{false};
  OutlookControl control{2, &cancel, &done};
  const PanelSnapshot snapshot = TakeSnapshot(panel_, kSimple);
  EXPECT_FALSE(RunOutlook(snapshot, kSimple, Settings(1000), control).cancelled);
  EXPECT_EQ(done.load(), 1000u);
  cancel = true;
  const OutlookResult stopped = RunOutlook(snapshot, kSimple, Settings(1000), control);
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_FALSE(stopped.final_deposit);
}

}  // namespace
}  // namespace tarvela
