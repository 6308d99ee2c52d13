#include "calc/outlook/beginner_outlook.h"

#include "calc/month/trading_calendar.h"
#include "calc/number/number_text.h"
#include "calc/panel_model/value_entry.h"

namespace tarvela {

PanelModel ManualPanelFor(const PanelModel& manual_start, const BeginnerAnswers& answers) {
  PanelModel panel = manual_start;
  EnterValue(panel, "LabeledEdit3", FormatReal(answers.point_value));
  EnterValue(panel, "LabeledEdit6", FormatReal(answers.margin));
  EnterValue(panel, "LabeledEdit4", FormatReal(answers.deposit));
  EnterValue(panel, "edt10", FormatInt(answers.trades_a_day));
  EnterValue(panel, "edt3", FormatInt(answers.win_points));
  EnterValue(panel, "edt4", FormatInt(answers.loss_points));
  panel.Choose("rb3");
  EnterValue(panel, "edt5", FormatInt(10 * answers.losing_in_ten));
  EnterValue(panel, "edt6", FormatInt(answers.risk_percent));
  return panel;
}

PanelSnapshot BeginnerSnapshot(const PanelModel& manual_start, const BeginnerAnswers& answers) {
  return TakeSnapshot(ManualPanelFor(manual_start, answers), CalculationMode::kManual);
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

std::optional<int32_t> TradeOpening::LowestOpeningRisk() const {
  for (size_t i = 0; i < opens_at_risk.size(); ++i) {
    if (opens_at_risk[i]) return kLowestRisk + static_cast<int32_t>(i);
  }
  return std::nullopt;
}

RiskFaults FaultsOf(const SweepFigures& figures) {
  RiskFaults faults;
  faults.no_figures = figures.runs == 0 || figures.failed == figures.runs || figures.NothingTraded();
  // Shares of all the runs, compared without a division's rounding.
  const double runs = static_cast<double>(figures.runs);
  faults.loses_half =
      static_cast<double>(figures.drawdown_at_least_percent[kHalfDrawdown]) * 100 > kSensibleLimitPercent * runs;
  faults.ends_below_start = static_cast<double>(figures.ended_below_start) * 2 > runs;
  faults.stops_trading = figures.runs_stopped_trading > 0;
  return faults;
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

// The settings of an outlook whose figures are read but whose bands are
// not drawn: the bands keep one run, the least they may.
OutlookSettings WithoutBands(OutlookSettings settings) {
  settings.band_deposit_cap = static_cast<uint64_t>(kSlotsPerMonth) * settings.months;
  return settings;
}

// Whether the answers' first day opens a trade: one run of one month. A run
// that fails says nothing of it; its outlook is played to show the error.
bool FirstDayOpens(const PanelModel& manual_start, const BeginnerAnswers& answers) {
  OutlookSettings settings;
  settings.runs = 1;
  settings.months = 1;
  settings.seed = answers.seed;
  const OutlookResult outlook = RunOutlook(BeginnerSnapshot(manual_start, answers), CalculationMode::kManual,
                                           WithoutBands(settings), {.threads = 1});
  return outlook.runs.front().failed || outlook.runs.front().traded;
}

TradeOpening OpeningOf(const PanelModel& manual_start, const BeginnerAnswers& answers) {
  TradeOpening opening;
  for (size_t i = 0; i < kRiskCount; ++i) {
    BeginnerAnswers at_risk = answers;
    at_risk.risk_percent = kLowestRisk + static_cast<int32_t>(i);
    opening.opens_at_risk[i] = FirstDayOpens(manual_start, at_risk);
  }
  if (opening.LowestOpeningRisk()) return opening;
  // The smallest deposit in whole cents at which a trade opens at the risk
  // asked: more deposit never makes the lot or the margin's room smaller.
  const auto opens_with = [&](int64_t cents) {
    BeginnerAnswers more = answers;
    more.deposit = static_cast<double>(cents) / 100;
    return FirstDayOpens(manual_start, more);
  };
  int64_t closed = static_cast<int64_t>(answers.deposit * 100);  // opens nothing
  int64_t open = static_cast<int64_t>(kDepositCap) * 100;
  if (!opens_with(open)) return opening;
  while (open - closed > 1) {
    const int64_t middle = closed + (open - closed) / 2;
    (opens_with(middle) ? open : closed) = middle;
  }
  opening.deposit_needed = static_cast<double>(open) / 100;
  return opening;
}

// From 10 % down to the first risk that qualifies, each an outlook of the
// manual panel with that risk on the answers' seeds; the risk asked reuses
// the headline's figures. Cancelled: none.
std::optional<SensibleRisk> RunSensibleRisk(const PanelModel& manual_start, const BeginnerResult& so_far,
                                            const OutlookControl& control) {
  const BeginnerAnswers& answers = so_far.answers;
  SensibleRisk sensible;
  sensible.nothing_trades = !so_far.opening.LowestOpeningRisk();
  const OutlookSettings settings = WithoutBands(BeginnerSettings(answers));
  for (int32_t risk = kHighestRisk; risk >= kLowestRisk; --risk) {
    const auto at = static_cast<size_t>(risk - kLowestRisk);
    if (!so_far.opening.opens_at_risk[at]) continue;
    if (risk == answers.risk_percent) {
      sensible.by_risk[at] = so_far.asked.figures;
    } else {
      BeginnerAnswers at_risk = answers;
      at_risk.risk_percent = risk;
      const OutlookResult outlook =
          RunOutlook(BeginnerSnapshot(manual_start, at_risk), CalculationMode::kManual, settings, control);
      if (outlook.cancelled) return std::nullopt;
      sensible.by_risk[at] = SweepFiguresOf(outlook);
    }
    if (FaultsOf(*sensible.by_risk[at]).Sensible()) {
      sensible.risk = risk;
      break;
    }
  }
  return sensible;
}

}  // namespace

std::optional<BeginnerResult> RunBeginner(const PanelModel& manual_start, const BeginnerAnswers& answers,
                                          const OutlookControl& control, const BeginnerHeadlineDone& headline_done) {
  BeginnerResult result;
  result.answers = answers;
  result.opening = OpeningOf(manual_start, answers);
  const PanelSnapshot asked = BeginnerSnapshot(manual_start, answers);
  const OutlookResult headline = RunOutlook(asked, CalculationMode::kManual, BeginnerSettings(answers), control);
  if (headline.cancelled) return std::nullopt;
  result.asked = BeginnerFiguresOf(headline, answers.losing_in_ten);
  if (headline_done) headline_done(asked, headline, result);
  if (answers.losing_in_ten < 10) {
    BeginnerAnswers more = answers;
    ++more.losing_in_ten;
    const OutlookResult outlook = RunOutlook(BeginnerSnapshot(manual_start, more), CalculationMode::kManual,
                                             WithoutBands(BeginnerSettings(more)), control);
    if (outlook.cancelled) return result;
    result.one_more_loss = BeginnerFiguresOf(outlook, more.losing_in_ten);
  }
  result.sensible = RunSensibleRisk(manual_start, result, control);
  if (!result.sensible) result.one_more_loss.reset();  // cancelled: neither is shown
  return result;
}

}  // namespace tarvela
