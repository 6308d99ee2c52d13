/*
 * Judges sweep points by their share of bad runs and words the note on the values left out. The
 * pick and the note both rest on SweepFigures::NothingTraded, so a value named in the note is one
 * the pick skips.
 */
#include "calc/outlook/sweep_pick.h"

namespace tarvela {

uint32_t BadRuns(const SweepFigures& figures, BadOutcome outcome, unsigned drawdown) {
  switch (outcome) {
    // at() throws std::out_of_range for a drawdown above 100 instead of reading past the table.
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
    // When every run failed, the drawdown and below-start counts are 0 and would fit a limit of 0,
    // so such a point must be skipped before the test.
    if (figures.runs == 0 || figures.failed == figures.runs || figures.NothingTraded()) continue;
    // count / runs <= limit / 100, without a division's rounding.
    const bool within =
        static_cast<double>(BadRuns(figures, outcome, drawdown)) * 100 <= limit * static_cast<double>(figures.runs);
    // The points need not be sorted, and the strict > keeps the earlier of two equal values. With
    // 1000 runs and a limit of 5, 50 bad runs are within it (5000 <= 5000) and 51 are not.
    if (within && (!pick || numbers[i] > numbers[*pick])) pick = i;
  }
  return pick;
}

std::vector<size_t> NothingTradedPoints(const std::vector<SweepPoint>& points) {
  std::vector<size_t> found;
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].figures.NothingTraded()) found.push_back(i);
  }
  return found;
}

std::string PassedOverText(const std::vector<SweepPoint>& points, const std::string& which) {
  const std::vector<size_t> found = NothingTradedPoints(points);
  if (found.empty()) return {};
  constexpr char kWhy[] = "сделок не было ни в одном прогоне.";
  // An empty list of points has returned above, so front() has an element here.
  if (found.size() == points.size()) {
    return points.size() == 1 ? "Значение " + points.front().value + which + " не может быть подобрано: при нём " + kWhy
                              : "Ни одно значение" + which + " не может быть подобрано: при каждом из них " + kWhy;
  }
  // "1", "1 и 2", "1, 2 и 3".
  std::string values;
  for (size_t k = 0; k < found.size(); ++k) {
    if (k > 0) values += k + 1 == found.size() ? " и " : ", ";
    values += points[found[k]].value;
  }
  return found.size() == 1 ? "Значение " + values + " пропущено: при нём " + kWhy
                           : "Значения " + values + " пропущены: при них " + kWhy;
}

}  // namespace tarvela
