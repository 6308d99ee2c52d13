// The beginner's answer: the outlook of the manual panel that the answers
// stand for (see ManualPanelFor), the same with one more losing trade in
// ten, and the sensible risk: the largest risk from 1 to 10 % at which the
// deposit neither loses half too often, nor shrinks in most runs, nor stops
// trading. Every figure is the outlook engine's own; nothing here plays a
// month of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "calc/month/beginner_answers.h"
#include "calc/outlook/outlook.h"
#include "calc/outlook/panel_snapshot.h"
#include "calc/outlook/sweep_figures.h"
#include "calc/panel_model/panel_model.h"

namespace tarvela {

inline constexpr uint32_t kBeginnerRuns = 10000;
// "Losing half": a fall of at least 50 % from an earlier high.
inline constexpr unsigned kHalfDrawdown = 50;
// The sensible risk's limit on that chance, and the verdict's bounds.
inline constexpr double kSensibleLimitPercent = 5;
inline constexpr double kYellowLimitPercent = 20;
inline constexpr int32_t kLowestRisk = 1;
inline constexpr int32_t kHighestRisk = 10;
// The risk slider's words: up to 2 % cautious, up to 5 % moderate, above
// that risky, as the common rule of 2–5 % a trade has it.
inline constexpr int32_t kCautiousRisk = 2;
inline constexpr int32_t kModerateRisk = 5;

// The manual panel from `manual_start` (its start state) with the answers
// entered as a user enters them (EnterValue): the point value, margin and
// deposit; entries a day, profit and loss points, each box moving its
// slider (a number beyond the slider's end stays in the box, the slider at
// the end); the losing trades as a percentage; the risk with its option
// ticked. Numbers are written with the current decimal separator.
PanelModel ManualPanelFor(const PanelModel& manual_start, const BeginnerAnswers& answers);
// That panel as the calculation reads it.
PanelSnapshot BeginnerSnapshot(const PanelModel& manual_start, const BeginnerAnswers& answers);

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

inline constexpr size_t kRiskCount = kHighestRisk - kLowestRisk + 1;

// Whether a 0.01 lot opens at all. A lot of 0 on the first day leaves the
// deposit as it is, so every later day (and every run: the first day is the
// same in all of them) computes the same 0; this needs no outlook, only the
// first day.
struct TradeOpening {
  // At each risk, 1 % first.
  std::array<bool, kRiskCount> opens_at_risk{};
  // When no risk from 1 to 10 % opens a trade: the smallest deposit (in
  // whole cents) at which one opens at the risk asked; none when even
  // 1000 трлн is not enough.
  std::optional<double> deposit_needed;

  // The lowest risk at which a trade opens; none when none does.
  std::optional<int32_t> LowestOpeningRisk() const;
  bool operator==(const TradeOpening&) const = default;
};

// Which of the sensible risk's conditions a risk's figures break.
struct RiskFaults {
  // No figures to judge: every run failed, or no run traded.
  bool no_figures = false;
  // (a) Losing half at least once in more than 5 % of the runs.
  bool loses_half = false;
  // (b) More than half of the runs end below the start.
  bool ends_below_start = false;
  // (c) Some run stops trading: its lot fell to 0 after it had traded.
  bool stops_trading = false;

  bool Sensible() const { return !no_figures && !loses_half && !ends_below_start && !stops_trading; }
};
RiskFaults FaultsOf(const SweepFigures& figures);

struct SensibleRisk {
  // The largest risk that breaks none of the conditions; none when no risk
  // from 1 to 10 % qualifies.
  std::optional<int32_t> risk;
  // At no risk from 1 to 10 % does a trade open: the deposit is too small
  // to trade at all.
  bool nothing_trades = false;
  // The figures of each risk played, 1 % first. Risks are played from 10 %
  // down to the first that qualifies (each on the same seeds, so the risk
  // named does not depend on which others were played); a risk at which no
  // trade opens is never played. The others are empty.
  std::array<std::optional<SweepFigures>, kRiskCount> by_risk;

  bool operator==(const SensibleRisk&) const = default;
};

// The whole answer; the N + 1 line and the sensible risk come later than
// the headline, and not at all when the answers are cancelled.
struct BeginnerResult {
  BeginnerAnswers answers;
  TradeOpening opening;
  BeginnerFigures asked;
  // With one more losing trade in 10: absent when all 10 lose already.
  std::optional<BeginnerFigures> one_more_loss;
  std::optional<SensibleRisk> sensible;
};

// Called on the playing thread once the headline's outlook is done, before
// the rest starts: the panel played, the outlook (still holding its runs)
// and the answer so far (the opening and the headline's figures).
using BeginnerHeadlineDone =
    std::function<void(const PanelSnapshot& asked, const OutlookResult& outlook, const BeginnerResult& so_far)>;

// Where a trade opens (first days only), then the whole answer in order:
// the headline's outlook, the same with one more losing trade in 10, and
// the risks from 10 % down to the sensible one on the answers' seeds, each
// risk set as the manual panel sets it (box and slider). runs_done counts
// the runs of all the outlooks. None when the headline's outlook is
// cancelled; cancelled later, neither the N + 1 line nor the sensible risk.
std::optional<BeginnerResult> RunBeginner(const PanelModel& manual_start, const BeginnerAnswers& answers,
                                          const OutlookControl& control = {},
                                          const BeginnerHeadlineDone& headline_done = {});

}  // namespace tarvela
