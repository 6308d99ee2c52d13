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

BeginnerFigures BeginnerFiguresOf(const OutlookResult& outlook, int32_t losing_in_ten);

std::optional<BeginnerFigures> RunBeginnerFigures(const PanelSnapshot& manual_start, BeginnerAnswers answers,
                                                  int32_t losing_in_ten, const OutlookControl& control) {
  answers.losing_in_ten = losing_in_ten;
  const OutlookResult outlook =
      RunOutlook(BeginnerSnapshot(manual_start, answers), CalculationMode::kManual, BeginnerSettings(answers), control);
  if (outlook.cancelled) return std::nullopt;
  return BeginnerFiguresOf(outlook, losing_in_ten);
}

BeginnerFigures BeginnerFiguresOf(const OutlookResult& outlook, int32_t losing_in_ten) {
  BeginnerFigures figures;
  figures.losing_in_ten = losing_in_ten;
  figures.figures = SweepFiguresOf(outlook);
  figures.error = outlook.error;
  return figures;
}

std::optional<BeginnerFigures> RunBeginnerFigures(const PanelSnapshot& manual_start, const BeginnerAnswers& answers,
                                                  const OutlookControl& control) {
  return RunBeginnerFigures(manual_start, answers, answers.losing_in_ten, control);
}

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

BeginnerResult RunBeginner(const PanelSnapshot& manual_start, const BeginnerAnswers& answers,
                           const OutlookControl& control) {
  BeginnerResult result;
  result.answers = answers;
  if (auto asked = RunBeginnerFigures(manual_start, answers, control)) result.asked = std::move(*asked);
  if (answers.losing_in_ten < 10) {
    result.one_more_loss = RunBeginnerFigures(manual_start, answers, answers.losing_in_ten + 1, control);
  }
  result.sensible = RunSensibleRisk(manual_start, answers, control);
  return result;
}

}  // namespace tarvela
