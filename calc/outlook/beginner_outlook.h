// The beginner's answer: the outlook of the manual panel that the answers
// stand for (see ManualControlsFor), the same with one more losing trade in
// ten, and the sensible risk, the risk sweep's pick over 1–10 % with a
// limit of 5 % on the chance of losing half of the deposit at least once.
// Every figure is the outlook engine's own; nothing here plays a month.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/month/beginner_answers.h"
#include "calc/outlook/outlook.h"
#include "calc/outlook/panel_snapshot.h"
#include "calc/outlook/sweep.h"
#include "calc/outlook/sweep_figures.h"

namespace tarvela {

inline constexpr uint32_t kBeginnerRuns = 10000;
// "Losing half": a fall of at least 50 % from an earlier high.
inline constexpr unsigned kHalfDrawdown = 50;
// The sensible risk's limit on that chance, and the verdict's bounds.
inline constexpr double kSensibleLimitPercent = 5;
inline constexpr double kYellowLimitPercent = 20;
inline constexpr int32_t kLowestRisk = 1;
inline constexpr int32_t kHighestRisk = 10;

// The manual panel as its start state, with the answers' controls set on
// it: every control the snapshot holds and the mapping names takes the
// mapped text, position, tick and enabling.
PanelSnapshot BeginnerSnapshot(const PanelSnapshot& manual_start, const BeginnerAnswers& answers);

// The answers' runs (10 000) over their months, on their seed, with their withdrawal.
OutlookSettings BeginnerSettings(const BeginnerAnswers& answers);

// One outlook's figures: the chances are counts out of figures.runs.
struct BeginnerFigures {
  int32_t losing_in_ten = 0;
  SweepFigures figures;
  // Every run failed: the error box text of the first run, and no figures.
  std::optional<std::string> error;

  uint32_t LoseHalf() const { return figures.drawdown_at_least_percent[kHalfDrawdown]; }
  bool operator==(const BeginnerFigures&) const = default;
};

enum class Verdict { kGreen, kYellow, kRed };
// Green: losing half at least once in at most 5 % of the runs; yellow: in
// at most 20 %; red: in more.
Verdict VerdictOf(const BeginnerFigures& figures);

struct SensibleRisk {
  // The largest risk whose chance of losing half is at most 5 %; none when
  // even the lowest risk that trades is above it, or when nothing trades.
  std::optional<int32_t> risk;
  // At no risk from 1 to 10 % is there a trade in any run: the deposit is
  // too small to trade at all.
  bool nothing_trades = false;
  // Each risk's figures, 1 % first.
  std::vector<SweepFigures> by_risk;

  bool operator==(const SensibleRisk&) const = default;
};

// The whole answer; the N + 1 line and the sensible risk come later than
// the headline, and not at all when the answers are cancelled.
struct BeginnerResult {
  BeginnerAnswers answers;
  BeginnerFigures asked;
  // With one more losing trade in 10: absent when all 10 lose already.
  std::optional<BeginnerFigures> one_more_loss;
  std::optional<SensibleRisk> sensible;
};

// Called on the playing thread once the headline's outlook is done, before
// the rest starts: the panel played, the outlook (still holding its runs)
// and its figures.
using BeginnerHeadlineDone =
    std::function<void(const PanelSnapshot& asked, const OutlookResult& outlook, const BeginnerFigures& figures)>;

// The whole answer in order: the headline's outlook, the same with one more
// losing trade in 10, and the risk sweep from 1 to 10 % on the answers'
// seeds, each risk set as the manual panel sets it (box and slider).
// runs_done counts the runs of all of them. None when the headline's
// outlook is cancelled; cancelled later, neither the N + 1 line nor the
// sensible risk.
std::optional<BeginnerResult> RunBeginner(const PanelSnapshot& manual_start, const BeginnerAnswers& answers,
                                          const OutlookControl& control = {},
                                          const BeginnerHeadlineDone& headline_done = {});

}  // namespace tarvela
