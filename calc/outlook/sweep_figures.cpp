#include "calc/outlook/sweep_figures.h"

#include <algorithm>

#include "calc/number/extended.h"

namespace tarvela {

double SweepFigures::PercentOfRuns(uint32_t count) const {
  return runs == 0 ? 0 : static_cast<double>(static_cast<Extended>(count) * 100 / runs);
}

SweepFigures SweepFiguresOf(const OutlookResult& outlook) {
  SweepFigures figures;
  figures.runs = outlook.settings.runs;
  figures.drained = outlook.drained;
  figures.runaway = outlook.runaway;
  figures.failed = outlook.failed;
  // Finals are capped, so d_0 is too.
  const double start = std::min(outlook.starting_deposit.value_or(0), kDepositCap);
  for (const OutlookRun& run : outlook.runs) {
    if (run.failed) continue;
    figures.ended_below_start += run.final_deposit < start ? 1u : 0u;
    for (size_t i = 0; i < kSweepDrawdownPercents.size(); ++i) {
      figures.drawdown_at_least[i] += run.max_drawdown_percent >= kSweepDrawdownPercents[i] ? 1u : 0u;
    }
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
