#include "calc/outlook/beginner_outlook.h"

#include "calc/number/number_text.h"
#include "calc/outlook/sweep_pick.h"

namespace tarvela {

PanelSnapshot BeginnerSnapshot(const PanelSnapshot& manual_start, const BeginnerAnswers& answers) {
  PanelSnapshot snapshot = manual_start;
  for (const MappedControl& mapped : ManualControlsFor(answers)) {
    const auto found = snapshot.controls.find(mapped.name);
    if (found == snapshot.controls.end()) continue;  // not read by the calculation
    ControlValue& value = found->second;
    if (mapped.text) value.text = *mapped.text;
    if (mapped.position) value.position = *mapped.position;
    if (mapped.checked) value.checked = *mapped.checked;
    if (mapped.enabled) value.enabled = *mapped.enabled;
  }
  return snapshot;
}

OutlookSettings BeginnerSettings(const BeginnerAnswers& answers) {
  OutlookSettings settings;
  settings.runs = answers.runs;
  settings.months = static_cast<uint32_t>(answers.months);
  settings.seed = answers.seed;
  settings.withdrawal = answers.withdrawal;
  return settings;
}

Verdict VerdictOf(const BeginnerFigures& figures) {
  // count / runs <= limit / 100, without a division's rounding.
  const double lose_half = static_cast<double>(figures.LoseHalf()) * 100;
  const double runs = static_cast<double>(figures.figures.runs);
  if (lose_half <= kSensibleLimitPercent * runs) return Verdict::kGreen;
  if (lose_half <= kYellowLimitPercent * runs) return Verdict::kYellow;
  return Verdict::kRed;
}

namespace {

// A finished outlook's figures; it must still hold its runs.
BeginnerFigures BeginnerFiguresOf(const OutlookResult& outlook, int32_t losing_in_ten) {
  BeginnerFigures figures;
  figures.losing_in_ten = losing_in_ten;
  figures.figures = SweepFiguresOf(outlook);
  figures.error = outlook.error;
  return figures;
}

// The pick over a sweep's points, values 1 … 10.
SensibleRisk SensibleRiskOf(const SweepResult& sweep) {
  SensibleRisk sensible;
  std::vector<double> numbers;
  for (const SweepPoint& point : sweep.points) {
    sensible.by_risk.push_back(point.figures);
    numbers.push_back(static_cast<double>(kLowestRisk + static_cast<int32_t>(numbers.size())));
  }
  sensible.nothing_trades = NothingTradedPoints(sweep.points).size() == sweep.points.size();
  if (const std::optional<size_t> pick =
          PickLargest(sweep.points, numbers, BadOutcome::kDrawdown, kHalfDrawdown, kSensibleLimitPercent)) {
    sensible.risk = kLowestRisk + static_cast<int32_t>(*pick);
  }
  return sensible;
}

// The risk sweep from 1 to 10 % on the answers' seeds, each risk set as the
// manual panel sets it (box and slider). Cancelled: none.
std::optional<SensibleRisk> RunSensibleRisk(const PanelSnapshot& manual_start, const BeginnerAnswers& answers,
                                            const OutlookControl& control) {
  std::vector<PanelSnapshot> panels;
  std::vector<std::string> values;
  for (int32_t risk = kLowestRisk; risk <= kHighestRisk; ++risk) {
    BeginnerAnswers at_risk = answers;
    at_risk.risk_percent = risk;
    panels.push_back(BeginnerSnapshot(manual_start, at_risk));
    values.push_back(FormatInt(risk));
  }
  const SweepResult sweep =
      RunSweep(panels, CalculationMode::kManual, "edt6", values, BeginnerSettings(answers), control, {});
  if (sweep.cancelled) return std::nullopt;
  return SensibleRiskOf(sweep);
}

}  // namespace

std::optional<BeginnerResult> RunBeginner(const PanelSnapshot& manual_start, const BeginnerAnswers& answers,
                                          const OutlookControl& control, const BeginnerHeadlineDone& headline_done) {
  BeginnerResult result;
  result.answers = answers;
  const PanelSnapshot asked = BeginnerSnapshot(manual_start, answers);
  const OutlookResult headline = RunOutlook(asked, CalculationMode::kManual, BeginnerSettings(answers), control);
  if (headline.cancelled) return std::nullopt;
  result.asked = BeginnerFiguresOf(headline, answers.losing_in_ten);
  if (headline_done) headline_done(asked, headline, result.asked);
  if (answers.losing_in_ten < 10) {
    BeginnerAnswers more = answers;
    ++more.losing_in_ten;
    const OutlookResult outlook =
        RunOutlook(BeginnerSnapshot(manual_start, more), CalculationMode::kManual, BeginnerSettings(more), control);
    if (outlook.cancelled) return result;
    result.one_more_loss = BeginnerFiguresOf(outlook, more.losing_in_ten);
  }
  result.sensible = RunSensibleRisk(manual_start, answers, control);
  if (!result.sensible) result.one_more_loss.reset();  // cancelled: neither is shown
  return result;
}

}  // namespace tarvela
