// tarvela-sim: runs the calculations without a window, one JSON case a line.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "calc/decimal_separator.h"
#include "headless/case_runner.h"

namespace {

constexpr const char* kHelp = R"(Usage: tarvela-sim [--text] [FILE]
       tarvela-sim --help | --version
Runs the month calculations without a window. Reads cases as JSON Lines from
FILE, or from standard input when no FILE is given; one case a line, blank
lines skipped:

  {"mode": "simple", "seed": 12345, "separator": ",",
   "controls": {"LabeledEdit1": "3,17", "edt1": {"text": "5", "enabled": false},
                "chk9": true, "cbb1": "2", "la1": "0"}}

  mode       "simple" or "manual" (required)
  seed       0..4294967295: the random state's value after reseeding
             (absent: a clock reading, so runs differ)
  separator  the decimal separator, one character (absent: the locale's)
  controls   overrides of the panels' start state, by control name, in order:
             a string sets a text or picks a drop-down item, a bool ticks a
             check box or chooses a radio button, a number sets a slider's
             position, an object may give text, enabled, checked, position
             and item. No change handler runs. null counts as absent.

Writes one JSON line per case, in order:
  {"log": [...], "notices": [...], "labels": {...}, "error": null or "text"}

With --text each result is written for reading: the log lines, the notices,
the result labels and the error box's text.

Exit status: 0 when every line was a valid case (whether or not a run ended
with an error), 2 when a line was not (each is reported on standard error
with its line number; the other lines still run).
)";

// A result line for reading rather than for programs.
std::string AsText(const std::string& result_line) {
  const auto result = nlohmann::ordered_json::parse(result_line);
  std::string text;
  for (const auto& line : result["log"]) text += line.get<std::string>() + "\n";
  for (const auto& notice : result["notices"]) text += "[notice] " + notice.get<std::string>() + "\n";
  for (const auto& [name, value] : result["labels"].items()) text += name + " = " + value.get<std::string>() + "\n";
  if (!result["error"].is_null()) text += "[error] " + result["error"].get<std::string>() + "\n";
  return text;
}

int RunAll(std::istream& in, bool as_text) {
  tarvela::CaseRunner runner(tarvela::SeparatorFromEnvironment(std::getenv));
  std::string line;
  long line_number = 0;
  bool any_invalid = false;
  while (std::getline(in, line)) {
    ++line_number;
    const tarvela::CaseOutcome outcome = runner.Run(line);
    switch (outcome.kind) {
      case tarvela::CaseOutcome::Kind::kBlank:
        break;
      case tarvela::CaseOutcome::Kind::kResult:
        std::cout << (as_text ? AsText(outcome.text) : outcome.text + "\n");
        break;
      case tarvela::CaseOutcome::Kind::kInputError:
        std::cout.flush();
        std::cerr << "line " << line_number << ": " << outcome.text << '\n';
        any_invalid = true;
        break;
    }
  }
  std::cout.flush();
  return any_invalid ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  bool as_text = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::cout << kHelp;
      return 0;
    }
    if (argument == "--version") {
      std::cout << "tarvela-sim " TARVELA_VERSION "\n";
      return 0;
    }
    if (argument == "--text") {
      as_text = true;
    } else if (path.empty()) {
      path = argument;
    } else {
      std::cerr << "tarvela-sim: at most one file; see tarvela-sim --help\n";
      return 2;
    }
  }
  if (path.empty()) return RunAll(std::cin, as_text);
  std::ifstream file(path);
  if (!file) {
    std::cerr << "tarvela-sim: cannot open " << path << '\n';
    return 2;
  }
  return RunAll(file, as_text);
}
