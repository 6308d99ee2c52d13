// The bad outcomes a sweep's limit is set on, and the pick: the largest
// value whose share of runs with the bad outcome stays within the limit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/outlook/sweep.h"

namespace tarvela {

enum class BadOutcome { kDrawdown, kDrained, kBelowStart };

struct BadOutcomeName {
  BadOutcome outcome;
  const char* name;  // as the list shows it; the drawdown's %1 is D
};
// In the list's order; the drawdown first, the default: with the risk tied
// to the deposit the lot shrinks with it and the deposit may never drain.
inline constexpr std::array<BadOutcomeName, 3> kBadOutcomes = {{
    {BadOutcome::kDrawdown, "Просадка не меньше D %"},
    {BadOutcome::kDrained, "Слив депо"},
    {BadOutcome::kBelowStart, "Итоговый депозит ниже начального"},
}};

// Runs of the point with the outcome, out of all its runs; `drawdown` is
// D, a whole percentage from 1 to 100.
uint32_t BadRuns(const SweepFigures& figures, BadOutcome outcome, unsigned drawdown);

// Among the points with at least one counted run and a trade in some run,
// the one with the largest value (`numbers[i]` is point i's value) whose
// bad runs are at most `limit` % of its runs; none when no point is. A
// value that trades nothing loses nothing: it would always be within the
// limit and is never a setting to recommend.
std::optional<size_t> PickLargest(const std::vector<SweepPoint>& points, const std::vector<double>& numbers,
                                  BadOutcome outcome, unsigned drawdown, double limit);

// The points the pick passes over because nothing was traded at them
// (SweepFigures::NothingTraded), in order.
std::vector<size_t> NothingTradedPoints(const std::vector<SweepPoint>& points);

// The sentence that names those points' values and why they were passed
// over ("Значения 1 и 2 пропущены: …"); empty when there are none. When
// they are all of `points`, it says no value can be picked, `which` (such
// as " (из рассчитанных пока значений)") saying of which.
std::string PassedOverText(const std::vector<SweepPoint>& points, const std::string& which = {});

}  // namespace tarvela
