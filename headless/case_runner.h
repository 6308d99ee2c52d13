// The headless runner's cases: one JSON object per line that names a mode,
// an optional seed and separator and overrides of the panels' start state;
// each case runs one calculation on a table panel and gives one JSON line.
#pragma once

#include <optional>
#include <string>

#include "calc/random_source.h"
#include "headless/table_panel.h"

namespace tarvela {

struct CaseOutcome {
  enum class Kind { kBlank, kResult, kInputError } kind = Kind::kBlank;
  std::string text;  // the result's JSON line, or what is wrong with the input
};

class CaseRunner {
 public:
  // default_separator: the separator of cases that name none.
  explicit CaseRunner(std::string default_separator);

  CaseOutcome Run(const std::string& line);

 private:
  std::string default_separator_;
  RandomSource random_;
  TablePanel panel_;  // reset for every case
};

}  // namespace tarvela
