#include "headless/case_runner.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "calc/month/simulate_month.h"
#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "calc/outlook/outlook.h"
#include "calc/outlook/panel_snapshot.h"
#include "document/beginner_case.h"
#include "document/case_input_error.h"
#include "document/case_line.h"
#include "document/table_panel.h"
#include "headless/outlook_case.h"
#include "headless/sweep_case.h"

namespace tarvela {

namespace {

using Json = nlohmann::ordered_json;

// figures_key: "outlook" or "sweep", with its object in figures; none for a
// single month.
std::string ResultLine(const TablePanel& panel, CalculationMode mode, const Json& error,
                       const char* figures_key = nullptr, Json figures = nullptr) {
  Json labels = Json::object();
  for (const std::string& name : mode == CalculationMode::kManual ? ManualResultLabels() : SimpleResultLabels()) {
    labels[name] = panel.LabelText(name);
  }
  Json result = Json::object();
  // The lines go straight into the result: one copy of each.
  auto& log = (result["log"] = Json::array()).get_ref<Json::array_t&>();
  log.reserve(panel.log_size());
  for (size_t i = 0; i < panel.log_size(); ++i) log.emplace_back(panel.log_line(i));
  result["notices"] = panel.notices();
  result["labels"] = std::move(labels);
  result["error"] = error;
  if (figures_key != nullptr) result[figures_key] = std::move(figures);
  return result.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The outlook of a case: the panel as the case left it, played by the
// outlook; the panel itself keeps its start state.
std::string OutlookResultLine(const TablePanel& panel, CalculationMode mode, const OutlookSettings& settings,
                              const OutlookControl& control) {
  const OutlookResult result = RunOutlook(TakeSnapshot(panel, mode), mode, settings, control);
  return ResultLine(panel, mode, OrNull(result.error), "outlook", OutlookJson(result));
}

// The sweep of a case: its outlook once for each value, on the same seeds.
// The case's error is the first value's when every run of every value failed.
std::string SweepResultLine(const TablePanel& panel, CalculationMode mode, const OutlookSettings& settings,
                            const SweepRequest& sweep, const OutlookControl& control) {
  const SweepResult result = RunSweep(sweep.panels, mode, sweep.control, sweep.values, settings, control);
  const bool all_failed = std::all_of(result.points.begin(), result.points.end(),
                                      [](const SweepPoint& point) { return point.outlook.error.has_value(); });
  const Json error = all_failed ? OrNull(result.points.front().outlook.error) : Json(nullptr);
  return ResultLine(panel, mode, error, "sweep", SweepJson(result));
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

// A beginner's line: the outlook of the manual panel its answers stand
// for, the same with one more losing trade and the sensible risk.
CaseOutcome CaseRunner::RunBeginnerLine(const nlohmann::ordered_json& line) {
  BeginnerAnswers answers;
  std::optional<std::string> separator;
  try {
    answers = ReadBeginnerLine(line);
    if (const auto given = line.find("separator"); given != line.end() && given->is_string()) {
      separator = given->get<std::string>();
    }
  } catch (const CaseInputError& e) {
    return {CaseOutcome::Kind::kInputError, e.message};
  }
  answers.runs = std::min(answers.runs, outlook_limit_.runs);
  SetDecimalSeparator(separator.value_or(default_separator_));
  OutlookControl control;
  control.threads = outlook_threads_;
  // Nothing cancels the runner's answer.
  const BeginnerResult result = RunBeginner(ManualStartModel(), answers, control).value();
  Json out = Json::object();
  out["error"] = OrNull(result.asked.error);
  out["beginner"] = BeginnerJson(result, DecimalSeparator());
  return {CaseOutcome::Kind::kResult, out.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

CaseRunner::CaseRunner(std::string default_separator) : default_separator_(std::move(default_separator)) {}

CaseOutcome CaseRunner::Run(const std::string& line) {
  if (IsBlank(line)) return {};
  const Json parsed = Json::parse(line, nullptr, false);
  if (parsed.is_discarded()) return {CaseOutcome::Kind::kInputError, "not valid JSON"};
  if (IsBeginnerLine(parsed)) return RunBeginnerLine(parsed);
  TablePanel& panel = panel_;
  panel.Reset();
  CaseLine request;
  std::optional<SweepRequest> sweep;
  try {
    request = ReadCaseLine(parsed, panel);
    if (request.sweep) {
      sweep = ReadSweepRequest(*request.sweep, panel, request.mode, request.separator.value_or(default_separator_));
    }
  } catch (const CaseInputError& e) {
    return {CaseOutcome::Kind::kInputError, e.message};
  }
  SetDecimalSeparator(request.separator.value_or(default_separator_));
  if (request.outlook) {
    OutlookSettings settings = request.outlook->settings;
    if (!request.outlook->seed_given) settings.seed = MonotonicClockLow32();
    settings.runs = std::min(settings.runs, outlook_limit_.runs);
    settings.months = std::min(settings.months, outlook_limit_.months);
    OutlookControl control;
    control.threads = outlook_threads_;
    const std::string result = sweep ? SweepResultLine(panel, request.mode, settings, *sweep, control)
                                     : OutlookResultLine(panel, request.mode, settings, control);
    return {CaseOutcome::Kind::kResult, result};
  }
  if (request.seed) {
    const uint32_t seed = *request.seed;
    random_.set_clock([seed] { return seed; });
  } else {
    random_.set_clock(MonotonicClockLow32);
  }
  Json error = nullptr;
  try {
    SimulateMonth(request.mode, panel, random_);
  } catch (const CalcError& e) {
    error = ErrorBoxText(e.message());
  }
  return {CaseOutcome::Kind::kResult, ResultLine(panel, request.mode, error)};
}

}  // namespace tarvela
