/*
 * Counts a point's bad runs and finds the largest swept number that stays within the limit.
 */
#include "ui/sweep/sweep_pick.h"

namespace tarvela {

uint32_t BadRuns(const SweepFigures& figures, BadOutcome outcome, unsigned drawdown) {
  switch (outcome) {
    // at() throws for a drawdown past the table's end.
    case BadOutcome::kDrawdown: return figures.drawdown_at_least_percent.at(drawdown);
    case BadOutcome::kDrained: return figures.drained;
    case BadOutcome::kBelowStart: return figures.ended_below_start;
  }
  return 0;
}

std::optional<size_t> PickLargest(const std::vector<SweepPoint>& points, const std::vector<double>& numbers,
                                  BadOutcome outcome, unsigned drawdown, double limit) {
  std::optional<size_t> pick;
  for (size_t i = 0; i < points.size(); ++i) {
    const SweepFigures& figures = points[i].figures;
    if (figures.runs == 0 || figures.failed == figures.runs) continue;
    // count / runs <= limit / 100, without a division's rounding.
    const bool within =
        static_cast<double>(BadRuns(figures, outcome, drawdown)) * 100 <= limit * static_cast<double>(figures.runs);
    // Numbers are compared, not places, so a falling sweep works too; of equal numbers the first
    // stays. With 1000 runs and a limit of 5, 50 bad runs are within (5000 <= 5000), 51 are not.
    if (within && (!pick || numbers[i] > numbers[*pick])) pick = i;
  }
  return pick;
}

}  // namespace tarvela
