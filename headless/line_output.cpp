#include "headless/line_output.h"

#include <nlohmann/json.hpp>

#include "calc/number/decimal_separator.h"
#include "headless/beginner_text.h"
#include "headless/outlook_text.h"
#include "headless/sweep_text.h"

namespace tarvela {

namespace {

// A result line for reading rather than for programs. An outlook or a sweep
// shows its table in place of the labels, which it leaves as they were.
std::string AsText(const std::string& result_line) {
  const auto result = nlohmann::ordered_json::parse(result_line);
  std::string text;
  if (result.contains("beginner")) return BeginnerText(result["beginner"]);
  for (const auto& line : result["log"]) text += line.get<std::string>() + "\n";
  for (const auto& notice : result["notices"]) text += "[notice] " + notice.get<std::string>() + "\n";
  // The case's separator is still the current one.
  if (result.contains("outlook")) {
    text += OutlookTable(result["outlook"], DecimalSeparator());
  } else if (result.contains("sweep")) {
    text += SweepTable(result["sweep"], DecimalSeparator());
  } else {
    for (const auto& [name, value] : result["labels"].items()) text += name + " = " + value.get<std::string>() + "\n";
  }
  if (!result["error"].is_null()) text += "[error] " + result["error"].get<std::string>() + "\n";
  return text;
}

}  // namespace

CaseOutcome OutputOfLine(CaseRunner& runner, const std::string& line, bool as_text) {
  CaseOutcome outcome = runner.Run(line);
  if (outcome.kind == CaseOutcome::Kind::kResult) {
    outcome.text = as_text ? AsText(outcome.text) : std::move(outcome.text) + "\n";
  }
  return outcome;
}

}  // namespace tarvela
