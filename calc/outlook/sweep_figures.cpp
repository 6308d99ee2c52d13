/*
 * Condenses an outlook into sweep figures: its totals are copied over, and one pass over the runs
 * counts what only the runs can tell. Drawdowns are first tallied by whole percentage, then summed
 * from the top down, and the fixed thresholds are read from that table.
 */
#include "calc/outlook/sweep_figures.h"

#include <algorithm>
#include <cmath>

#include "calc/number/extended.h"

namespace tarvela {

double SweepFigures::PercentOfRuns(uint32_t count) const {
  // Widening before the multiplication keeps count * 100 from wrapping in 32 bits; with no runs
  // the answer is 0, not a division by zero.
  return runs == 0 ? 0 : static_cast<double>(static_cast<Extended>(count) * 100 / runs);
}

SweepFigures SweepFiguresOf(const OutlookResult& outlook) {
  SweepFigures figures;
  figures.runs = outlook.settings.runs;
  figures.drained = outlook.drained;
  figures.runaway = outlook.runaway;
  figures.failed = outlook.failed;
  figures.days_played = outlook.days_played;
  figures.zero_lot_days = outlook.zero_lot_days;
  figures.runs_without_trade = outlook.runs_without_trade;
  // Finals are capped, so d_0 is too.
  const double start = std::min(outlook.starting_deposit.value_or(0), kDepositCap);
  for (const OutlookRun& run : outlook.runs) {
    if (run.failed) continue;
    figures.runs_traded += run.traded ? 1u : 0u;
    figures.runs_stopped_trading += run.stopped_trading ? 1u : 0u;
    figures.ended_below_start += run.final_deposit < start ? 1u : 0u;
    figures.ended_at_cap += run.final_deposit >= kDepositCap ? 1u : 0u;
    // A fall of at least d % (d whole) is one whose whole part is at least d.
    const double whole = std::floor(std::min(run.max_drawdown_percent, 100.0));
    // A fall of 25.7 % goes into slot 25. The cap at 100 above keeps the index inside the 101
    // slots, and the test skips a negative or NaN figure.
    if (whole >= 0) ++figures.drawdown_at_least_percent[static_cast<size_t>(whole)];
  }
  // Turns "exactly d" into "at least d". With one run in slot 60 and one in slot 25, slots 26 to
  // 60 end at 1 and slots 0 to 25 at 2. The order must be downward, so that each slot added is
  // already a full sum.
  for (size_t d = figures.drawdown_at_least_percent.size() - 1; d > 0; --d) {
    figures.drawdown_at_least_percent[d - 1] += figures.drawdown_at_least_percent[d];
  }
  for (size_t i = 0; i < kSweepDrawdownPercents.size(); ++i) {
    figures.drawdown_at_least[i] = figures.drawdown_at_least_percent[kSweepDrawdownPercents[i]];
  }
  if (const std::optional<OutlookStats>& finals = outlook.final_deposit) {
    figures.final_deposit = {finals->p5, finals->p25, finals->p50, finals->p75, finals->p95};
  }
  figures.goal_reached = outlook.goal_reached;
  if (outlook.goal_slots) figures.goal_median_trading_day = outlook.goal_slots->p50;
  if (outlook.goal_calendar_days) figures.goal_median_calendar_day = outlook.goal_calendar_days->p50;
  figures.profit_percent_of_lossless = outlook.profit_percent_of_lossless;
  return figures;
}

}  // namespace tarvela
