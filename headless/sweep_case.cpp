#include "headless/sweep_case.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "calc/number/calc_error.h"
#include "calc/number/quoted_text.h"
#include "calc/outlook/panel_snapshot.h"
#include "calc/outlook/sweep_values.h"
#include "calc/panel_model/value_entry.h"
#include "document/case_input_error.h"
#include "headless/outlook_case.h"

namespace tarvela {

namespace {

using Json = nlohmann::ordered_json;

// What a control holds, by its kind on the panels' forms: the labelled text
// boxes hold sums (read as real numbers), the plain text boxes counts and
// percentages (read as whole numbers); sliders a position within their
// range; drop-down lists one of their items.
enum class Holds { kNothing, kRealNumber, kWholeNumber, kPosition, kItem };

Holds WhatHolds(const ControlState& control) {
  switch (control.kind) {
    case ControlKind::kLabeledTextBox: return Holds::kRealNumber;
    case ControlKind::kTextBox: return Holds::kWholeNumber;
    case ControlKind::kSlider: return Holds::kPosition;
    case ControlKind::kDropDown:
      for (const std::string& item : control.items) {
        if (!ReadTypedNumber(item)) return Holds::kNothing;
      }
      return control.items.empty() ? Holds::kNothing : Holds::kItem;
    default: return Holds::kNothing;
  }
}

#if !defined(__cpp_lib_to_chars)
// What std::to_chars(fixed) writes, for a C++ library without the
// floating-point overloads (emscripten's): the fewest significant digits
// that read back to the same double, written without an exponent. Of the
// decimals of a length, the C library's correctly rounded printf gives the
// nearest; just above a power of two the doubles lie twice as far apart as
// below it, so there the next decimal up may read back when the nearest,
// below, does not.
std::string ShortestFixed(double value) {
  char buffer[400];
  std::string text;  // "-d.ddde±XX"
  for (int precision = 0; text.empty(); ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    const double back = std::strtod(buffer, nullptr);
    if (back == value || precision >= 16) {
      text = buffer;
    } else if (std::fabs(back) < std::fabs(value)) {
      std::string up = buffer;  // one unit more in the last digit
      size_t at = up.find('e');
      for (; at > 0 && (up[at - 1] == '9' || up[at - 1] == '.'); --at) {
        if (up[at - 1] == '9') up[at - 1] = '0';
      }
      // A carry out of the first digit (10.0…) is never needed at a power of two.
      if (at > 0 && up[at - 1] >= '0' && up[at - 1] <= '8') {
        ++up[at - 1];
        if (std::strtod(up.c_str(), nullptr) == value) text = up;
      }
    }
  }
  const size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  const bool negative = text.front() == '-';
  std::string digits = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  const int point = exponent + 1;  // digits before the point
  std::string fixed;
  if (point <= 0) {
    fixed = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (static_cast<size_t>(point) >= digits.size()) {
    // A whole number: its exact digits are no longer than the shortest
    // digits padded with zeros, and nearer.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value));
    fixed = buffer;
  } else {
    fixed = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
  }
  return negative ? "-" + fixed : fixed;
}
#endif

// A JSON number as the decimal a user would have typed: a whole number
// digit for digit, any other the shortest decimal that reads back to the
// same double.
std::optional<TypedNumber> Typed(const Json& value) {
  if (value.is_number_unsigned()) return ReadTypedNumber(std::to_string(value.get<uint64_t>()));
  if (value.is_number_integer()) return ReadTypedNumber(std::to_string(value.get<int64_t>()));
  if (!value.is_number()) return std::nullopt;
#if defined(__cpp_lib_to_chars)
  char buffer[400];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value.get<double>(), std::chars_format::fixed);
  if (error != std::errc()) return std::nullopt;
  return ReadTypedNumber(std::string_view(buffer, static_cast<size_t>(end - buffer)));
#else
  return ReadTypedNumber(ShortestFixed(value.get<double>()));
#endif
}

TypedNumber NumberOf(const Json& value, const char* what) {
  if (!value.is_number()) throw CaseInputError{"sweep: from, to and step must be numbers"};
  const std::optional<TypedNumber> number = Typed(value);
  if (!number) throw CaseInputError{std::string("sweep: ") + what + " has too many digits"};
  return *number;
}

std::vector<TypedNumber> Stepped(const Json& from, const Json& to, const Json& step) {
  // One at a time, so that the first bad one is named.
  const TypedNumber first = NumberOf(from, "from");
  const TypedNumber last = NumberOf(to, "to");
  const TypedNumber stride = NumberOf(step, "step");
  const Steps steps = StepValues(first, last, stride, kMaxSweepValues);
  switch (steps.problem) {
    case StepsProblem::kNone: break;
    case StepsProblem::kZeroStep: throw CaseInputError{"sweep: step must not be 0"};
    case StepsProblem::kWrongWay:
      throw CaseInputError{"sweep: step " + step.dump() + " does not lead from " + from.dump() + " to " + to.dump()};
    case StepsProblem::kTooMany:
      throw CaseInputError{"sweep: more than " + std::to_string(kMaxSweepValues) + " values"};
    case StepsProblem::kTooManyDigits: throw CaseInputError{"sweep: from, to and step have too many digits together"};
  }
  return steps.values;
}

std::vector<TypedNumber> Listed(const Json& values) {
  const std::string message = "sweep: values must be a list of 1 to " + std::to_string(kMaxSweepValues) + " numbers";
  if (!values.is_array() || values.empty() || values.size() > kMaxSweepValues) throw CaseInputError{message};
  std::vector<TypedNumber> numbers;
  for (const Json& value : values) {
    if (!value.is_number()) throw CaseInputError{message};
    const std::optional<TypedNumber> number = Typed(value);
    if (!number) throw CaseInputError{"sweep: the value " + value.dump() + " has too many digits"};
    numbers.push_back(*number);
  }
  return numbers;
}

// The value's text, once the control is known to hold it.
std::string ValueText(const ControlState& control, Holds holds, TypedNumber number, const std::string& separator) {
  const std::string text = TypedNumberText(number, separator);
  const std::optional<int64_t> whole = WholeNumber(number);
  switch (holds) {
    case Holds::kWholeNumber:
      // Its handler and the calculation read 32-bit whole numbers.
      if (!whole || *whole < std::numeric_limits<int32_t>::min() || *whole > std::numeric_limits<int32_t>::max()) {
        throw CaseInputError{"sweep: " + control.name + " holds whole numbers from " +
                             std::to_string(std::numeric_limits<int32_t>::min()) + " to " +
                             std::to_string(std::numeric_limits<int32_t>::max()) + ", not \"" + text + "\""};
      }
      break;
    case Holds::kPosition:
      if (!whole || *whole < control.minimum || *whole > control.maximum) {
        throw CaseInputError{"sweep: " + control.name + " holds whole numbers from " + std::to_string(control.minimum) +
                             " to " + std::to_string(control.maximum) + ", not \"" + text + "\""};
      }
      break;
    case Holds::kItem:
      if (std::find(control.items.begin(), control.items.end(), text) == control.items.end()) {
        throw CaseInputError{"sweep: " + control.name + " has no item \"" + text + "\""};
      }
      break;
    case Holds::kRealNumber:
    case Holds::kNothing: break;
  }
  return text;
}

Json FiguresJson(const SweepFigures& figures) {
  Json json = Json{{"runs", figures.runs},
                   {"drained", figures.drained},
                   {"runaway", figures.runaway},
                   {"failed", figures.failed},
                   {"days_played", figures.days_played},
                   {"zero_lot_days", figures.zero_lot_days},
                   {"runs_without_trade", figures.runs_without_trade},
                   {"ended_below_start", figures.ended_below_start}};
  for (size_t i = 0; i < kSweepDrawdownPercents.size(); ++i) {
    json["drawdown_at_least_" + std::to_string(kSweepDrawdownPercents[i])] = figures.drawdown_at_least[i];
  }
  Json finals = nullptr;
  if (figures.final_deposit) {
    finals = Json::object();
    for (size_t i = 0; i < kBandPercents.size(); ++i) {
      finals["p" + std::to_string(kBandPercents[i])] = (*figures.final_deposit)[i];
    }
  }
  json["final_deposit"] = std::move(finals);
  json["goal_reached"] = OrNull(figures.goal_reached);
  json["goal_median_trading_day"] = OrNull(figures.goal_median_trading_day);
  json["goal_median_calendar_day"] = OrNull(figures.goal_median_calendar_day);
  json["profit_percent_of_lossless"] = OrNull(figures.profit_percent_of_lossless);
  return json;
}

}  // namespace

SweepRequest ReadSweepRequest(const Json& object, const TablePanel& panel, CalculationMode mode,
                              const std::string& separator) {
  if (!object.is_object()) throw CaseInputError{"sweep must be an object"};
  const Json *control_name = nullptr, *from = nullptr, *to = nullptr, *step = nullptr, *values = nullptr;
  for (const auto& [key, value] : object.items()) {
    if (value.is_null()) continue;
    if (key == "control") {
      control_name = &value;
    } else if (key == "from") {
      from = &value;
    } else if (key == "to") {
      to = &value;
    } else if (key == "step") {
      step = &value;
    } else if (key == "values") {
      values = &value;
    } else {
      throw CaseInputError{"sweep: unknown field \"" + QuotedText(key) + "\""};
    }
  }
  if (control_name == nullptr) throw CaseInputError{"sweep: control is missing"};
  if (!control_name->is_string()) throw CaseInputError{"sweep: control must be a control's name"};
  SweepRequest request;
  request.control = control_name->get<std::string>();
  const ControlState* control = panel.Definition(request.control);
  if (control == nullptr) throw CaseInputError{"sweep: unknown control \"" + QuotedText(request.control) + "\""};
  const Holds holds = WhatHolds(*control);
  if (holds == Holds::kNothing) throw CaseInputError{"sweep: " + request.control + " holds no number"};
  if (!ReadsValueOf(mode, request.control)) {
    throw CaseInputError{std::string("sweep: the ") + (mode == CalculationMode::kSimple ? "simple" : "manual") +
                         " calculation does not read " + request.control};
  }

  const bool stepped = from != nullptr || to != nullptr || step != nullptr;
  if (stepped == (values != nullptr) || (stepped && (from == nullptr || to == nullptr || step == nullptr))) {
    throw CaseInputError{"sweep: give either from, to and step, or values"};
  }
  const PanelModel model = panel.Model(mode);
  if (!TakesValue(model, request.control)) {
    const std::string_view tick = TickFor(request.control);
    throw CaseInputError{"sweep: " + request.control + " is disabled on the panel as the case leaves it" +
                         (tick.empty() ? std::string() : ", with " + std::string(tick) + " ticked")};
  }
  const std::vector<TypedNumber> numbers = stepped ? Stepped(*from, *to, *step) : Listed(*values);
  for (const TypedNumber number : numbers) request.values.push_back(ValueText(*control, holds, number, separator));
  // Each value entered into the panel as a user enters it.
  for (const std::string& value : request.values) {
    PanelModel entered = model;
    try {
      EnterValue(entered, request.control, value);
    } catch (const CalcError& e) {
      throw CaseInputError{"sweep: " + request.control + " refuses \"" + value + "\": " + ErrorBoxText(e.message())};
    }
    request.panels.push_back(TakeSnapshot(entered, mode));
  }
  return request;
}

Json SweepJson(const SweepResult& result) {
  Json points = Json::array();
  for (const SweepPoint& point : result.points) {
    points.push_back(Json{{"value", point.value},
                          {"outlook", OutlookJson(point.outlook)},
                          {"error", OrNull(point.outlook.error)},
                          {"figures", FiguresJson(point.figures)}});
  }
  return Json{{"control", result.control}, {"points", std::move(points)}};
}

}  // namespace tarvela
