#include "headless/case_runner.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "calc/month/simulate_month.h"
#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "calc/outlook/outlook.h"
#include "calc/outlook/panel_snapshot.h"
#include "headless/case_input_error.h"
#include "headless/outlook_case.h"
#include "headless/sweep_case.h"
#include "headless/table_panel.h"

namespace tarvela {

namespace {

using Json = nlohmann::ordered_json;

// Text boxes and labels: controls whose text a case may set.
bool HasEditableText(ControlKind kind) {
  return kind == ControlKind::kTextBox || kind == ControlKind::kLabeledTextBox || kind == ControlKind::kLabel;
}

bool IsTickKind(ControlKind kind) { return kind == ControlKind::kCheckBox || kind == ControlKind::kRadioButton; }

void SetText(TablePanel& panel, const ControlState& control, const Json& value) {
  if (!value.is_string()) throw CaseInputError{control.name + ": text must be a string"};
  if (!HasEditableText(control.kind)) throw CaseInputError{control.name + " has no text to set"};
  panel.SetText(control.name, value.get<std::string>());
}

void PickItem(TablePanel& panel, const ControlState& control, const Json& value) {
  if (!value.is_string()) throw CaseInputError{control.name + ": item must be a string"};
  if (control.kind != ControlKind::kDropDown) throw CaseInputError{control.name + " is not a drop-down list"};
  const std::string item = value.get<std::string>();
  for (size_t i = 0; i < control.items.size(); ++i) {
    if (control.items[i] == item) {
      panel.Pick(control.name, static_cast<int>(i));
      return;
    }
  }
  throw CaseInputError{control.name + " has no item \"" + item + "\""};
}

void SetTick(TablePanel& panel, const ControlState& control, const Json& value) {
  if (!value.is_boolean()) throw CaseInputError{control.name + ": checked must be true or false"};
  if (!IsTickKind(control.kind)) throw CaseInputError{control.name + " is neither a check box nor a radio button"};
  const bool ticked = value.get<bool>();
  if (control.kind == ControlKind::kRadioButton && ticked) {
    panel.Choose(control.name);
  } else {
    panel.SetChecked(control.name, ticked);
  }
}

void SetPosition(TablePanel& panel, const ControlState& control, const Json& value) {
  if (control.kind != ControlKind::kSlider) throw CaseInputError{control.name + " is not a slider"};
  if (!value.is_number_integer()) throw CaseInputError{control.name + ": position must be a whole number"};
  const auto position = value.get<int64_t>();
  if (position < control.minimum || position > control.maximum) {
    throw CaseInputError{control.name + ": position " + std::to_string(position) + " is outside " +
                         std::to_string(control.minimum) + ".." + std::to_string(control.maximum)};
  }
  panel.SetPosition(control.name, static_cast<int32_t>(position));
}

void SetEnabled(TablePanel& panel, const ControlState& control, const Json& value) {
  if (!value.is_boolean()) throw CaseInputError{control.name + ": enabled must be true or false"};
  panel.SetEnabled(control.name, value.get<bool>());
}

void ApplyObject(TablePanel& panel, const ControlState& control, const Json& fields) {
  for (const auto& [key, value] : fields.items()) {
    if (value.is_null()) continue;
    if (key == "text") {
      SetText(panel, control, value);
    } else if (key == "enabled") {
      SetEnabled(panel, control, value);
    } else if (key == "checked") {
      SetTick(panel, control, value);
    } else if (key == "position") {
      SetPosition(panel, control, value);
    } else if (key == "item") {
      PickItem(panel, control, value);
    } else {
      throw CaseInputError{control.name + ": unknown field \"" + key + "\""};
    }
  }
}

void ApplyOverride(TablePanel& panel, const std::string& name, const Json& value) {
  const ControlState* control = panel.Definition(name);
  if (control == nullptr) throw CaseInputError{"unknown control \"" + name + "\""};
  if (value.is_null()) return;
  if (value.is_string()) {
    if (control->kind == ControlKind::kDropDown) {
      PickItem(panel, *control, value);
    } else {
      SetText(panel, *control, value);
    }
  } else if (value.is_boolean()) {
    SetTick(panel, *control, value);
  } else if (value.is_number()) {
    SetPosition(panel, *control, value);
  } else if (value.is_object()) {
    ApplyObject(panel, *control, value);
  } else {
    throw CaseInputError{name + ": a value must be a string, a bool, a number or an object"};
  }
}

struct Case {
  bool manual = false;
  std::optional<uint32_t> seed;
  std::optional<std::string> separator;
  std::optional<OutlookRequest> outlook;
  std::optional<Json> sweep;  // read once the panel and the separator are known
};

Case ReadCase(const Json& line, TablePanel& panel) {
  if (!line.is_object()) throw CaseInputError{"a case must be a JSON object"};
  Case result;
  bool has_mode = false;
  for (const auto& [key, value] : line.items()) {
    if (key == "mode") {
      if (!value.is_string()) throw CaseInputError{"mode must be \"simple\" or \"manual\""};
      const std::string mode = value.get<std::string>();
      if (mode != "simple" && mode != "manual") throw CaseInputError{"unknown mode \"" + mode + "\""};
      result.manual = mode == "manual";
      has_mode = true;
    } else if (key == "seed") {
      if (value.is_null()) continue;
      if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 4294967295LL) {
        throw CaseInputError{"seed must be a whole number from 0 to 4294967295"};
      }
      result.seed = static_cast<uint32_t>(value.get<int64_t>());
    } else if (key == "separator") {
      if (value.is_null()) continue;
      if (!value.is_string()) throw CaseInputError{"separator must be a string of one character"};
      const std::string separator = value.get<std::string>();
      if (separator.empty() || FirstCharacter(separator) != separator) {
        throw CaseInputError{"separator must be one character"};
      }
      result.separator = separator;
    } else if (key == "outlook") {
      if (value.is_null()) continue;
      result.outlook = ReadOutlookRequest(value);
    } else if (key == "sweep") {
      if (value.is_null()) continue;
      result.sweep = value;
    } else if (key == "controls") {
      if (value.is_null()) continue;
      if (!value.is_object()) throw CaseInputError{"controls must be an object"};
      for (const auto& [name, override_value] : value.items()) ApplyOverride(panel, name, override_value);
    } else {
      throw CaseInputError{"unknown field \"" + key + "\""};
    }
  }
  if (!has_mode) throw CaseInputError{"mode is missing"};
  if (result.sweep && !result.outlook) throw CaseInputError{"sweep needs \"outlook\" next to it"};
  return result;
}

// figures_key: "outlook" or "sweep", with its object in figures; none for a
// single month.
std::string ResultLine(const TablePanel& panel, bool manual, const Json& error, const char* figures_key = nullptr,
                       Json figures = nullptr) {
  Json labels = Json::object();
  for (const std::string& name : manual ? ManualResultLabels() : SimpleResultLabels()) {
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

CalculationMode ModeOf(bool manual) { return manual ? CalculationMode::kManual : CalculationMode::kSimple; }

// The outlook of a case: the panel as the case left it, played by the
// outlook; the panel itself keeps its start state.
std::string OutlookResultLine(const TablePanel& panel, bool manual, const OutlookSettings& settings,
                              const OutlookControl& control) {
  const CalculationMode mode = ModeOf(manual);
  const OutlookResult result = RunOutlook(TakeSnapshot(panel, mode), mode, settings, control);
  return ResultLine(panel, manual, OrNull(result.error), "outlook", OutlookJson(result));
}

// The sweep of a case: its outlook once for each value, on the same seeds.
// The case's error is the first value's when every run of every value failed.
std::string SweepResultLine(const TablePanel& panel, bool manual, const OutlookSettings& settings,
                            const SweepRequest& sweep, const OutlookControl& control) {
  const CalculationMode mode = ModeOf(manual);
  const SweepResult result = RunSweep(TakeSnapshot(panel, mode), mode, sweep.control, sweep.values, settings, control);
  const bool all_failed = std::all_of(result.points.begin(), result.points.end(),
                                      [](const SweepPoint& point) { return point.outlook.error.has_value(); });
  const Json error = all_failed ? OrNull(result.points.front().outlook.error) : Json(nullptr);
  return ResultLine(panel, manual, error, "sweep", SweepJson(result));
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

CaseRunner::CaseRunner(std::string default_separator) : default_separator_(std::move(default_separator)) {}

CaseOutcome CaseRunner::Run(const std::string& line) {
  if (IsBlank(line)) return {};
  const Json parsed = Json::parse(line, nullptr, false);
  if (parsed.is_discarded()) return {CaseOutcome::Kind::kInputError, "not valid JSON"};
  TablePanel& panel = panel_;
  panel.Reset();
  Case request;
  std::optional<SweepRequest> sweep;
  try {
    request = ReadCase(parsed, panel);
    if (request.sweep) {
      sweep = ReadSweepRequest(*request.sweep, panel, ModeOf(request.manual),
                               request.separator.value_or(default_separator_));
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
    const std::string result = sweep ? SweepResultLine(panel, request.manual, settings, *sweep, control)
                                     : OutlookResultLine(panel, request.manual, settings, control);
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
    SimulateMonth(ModeOf(request.manual), panel, random_);
  } catch (const CalcError& e) {
    error = ErrorBoxText(e.message());
  }
  return {CaseOutcome::Kind::kResult, ResultLine(panel, request.manual, error)};
}

}  // namespace tarvela
