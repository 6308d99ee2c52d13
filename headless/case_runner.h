// The headless runner's cases: one JSON object per line that names a mode,
// an optional seed and separator and overrides of the panels' start state;
// each case runs one calculation on a table panel, or an outlook of it, and
// gives one JSON line.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "calc/month/random_source.h"
#include "calc/outlook/outlook.h"
#include "document/table_panel.h"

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

  // Threads an outlook uses; 0: one per core.
  void set_outlook_threads(unsigned threads) { outlook_threads_ = threads; }
  // Outlooks of cases asking for more runs or months are cut down to these
  // (for fuzzing, where a million runs a case would be far too slow).
  void set_outlook_limit(uint32_t runs, uint32_t months) { outlook_limit_ = {runs, months}; }

 private:
  struct OutlookLimit {
    uint32_t runs;
    uint32_t months;
  };

  CaseOutcome RunBeginnerLine(const nlohmann::ordered_json& line);

  std::string default_separator_;
  unsigned outlook_threads_ = 0;
  OutlookLimit outlook_limit_{kMaxOutlookRuns, kMaxOutlookMonths};
  RandomSource random_;
  TablePanel panel_;  // reset for every case
};

}  // namespace tarvela
