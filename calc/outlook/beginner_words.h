// The beginner's answer in words, as the panel, its printout and the
// runner's text all give it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/number/grouped_count.h"
#include "calc/outlook/beginner_outlook.h"

namespace tarvela {

// One chance: what it is and "N из 10 000 (x %)".
struct ChanceLine {
  std::string what;
  std::string count;
};

struct BeginnerWords {
  // Where the deposit lands, or why there is no answer.
  std::string headline;
  std::vector<ChanceLine> chances;
  // The verdict on losing half at least once, and its rule.
  Verdict verdict = Verdict::kGreen;
  std::string verdict_text;
  std::string verdict_rule;
  // Empty until those are known.
  std::string one_more_loss;
  std::string sensible;
  // What the model takes for granted.
  std::string assumptions;
  // Whether there are figures at all: a headline that says why there are
  // none has no chances or verdict.
  bool has_figures = false;
};

// The answer's words; the months are the answers'. Numbers are written
// with `separator`.
BeginnerWords WordsOf(const BeginnerResult& result, std::string_view separator);

// "5 %": a whole risk percentage.
std::string FormatRisk(int32_t percent);

// The name of each verdict's colour: "зелёный", "жёлтый", "красный".
const char* VerdictColourName(Verdict verdict);

}  // namespace tarvela
