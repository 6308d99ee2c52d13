// What a sweep shows for one value, taken from that value's outlook: how
// often the deposit drains, runs away, fails, ends below where it started
// or falls far, where the final deposit lands, and the goal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "calc/outlook/outlook.h"
#include "calc/outlook/run_statistics.h"

namespace tarvela {

inline constexpr std::array<unsigned, 3> kSweepDrawdownPercents = {25, 50, 75};

// Every count is out of `runs`, all the runs of the value, failed ones
// included: a chance is count / runs.
struct SweepFigures {
  uint32_t runs = 0;
  uint32_t drained = 0;
  uint32_t runaway = 0;
  uint32_t failed = 0;
  // As in the outlook: the days the runs that did not fail played, the
  // zero-lot days among them, and the runs that neither failed nor drained
  // and never traded.
  uint64_t days_played = 0;
  uint64_t zero_lot_days = 0;
  uint32_t runs_without_trade = 0;
  // Runs that did not fail and traded on some day, drained ones included.
  uint32_t runs_traded = 0;
  // Runs that did not fail and stopped trading: their lot fell to 0 after
  // they had traded.
  uint32_t runs_stopped_trading = 0;
  // Runs that did not fail and end below d_0 (both capped), and at the cap.
  uint32_t ended_below_start = 0;
  uint32_t ended_at_cap = 0;
  // Runs that did not fail and fell at least kSweepDrawdownPercents[i] %
  // below an earlier high.
  std::array<uint32_t, kSweepDrawdownPercents.size()> drawdown_at_least{};
  // The same for every whole percentage d = 0 .. 100, so that a limit the
  // user sets is answered without playing the runs again.
  std::array<uint32_t, 101> drawdown_at_least_percent{};
  // The final deposit at kBandPercents over the runs that did not fail;
  // absent when every run failed.
  std::optional<std::array<double, kBandPercents.size()>> final_deposit;
  // With a goal: the runs that reached it, and the median day over those.
  std::optional<uint32_t> goal_reached;
  std::optional<double> goal_median_trading_day, goal_median_calendar_day;
  std::optional<double> profit_percent_of_lossless;

  // count as a percentage of all the runs.
  double PercentOfRuns(uint32_t count) const;
  // No run traded: the value trades nothing, whether the lot came out 0
  // or the deposit was drained before a first trade.
  bool NothingTraded() const { return runs > 0 && failed < runs && runs_traded == 0; }

  bool operator==(const SweepFigures&) const = default;
};

// From a finished outlook that still holds its runs.
SweepFigures SweepFiguresOf(const OutlookResult& outlook);

}  // namespace tarvela
