// What the runner writes for one case line: the one path that tarvela-sim
// and the WebAssembly module for pages share.
#pragma once

#include <string>

#include "headless/case_runner.h"

namespace tarvela {

struct LineOutput {
  enum class Kind { kNothing, kResult, kInputError } kind = Kind::kNothing;
  // kResult: the bytes written to standard output for the line (the JSON
  // line and its newline, or with as_text the text for reading); kInputError:
  // what is wrong with the line, as standard error quotes it after
  // "line N: ".
  std::string text;
};

LineOutput OutputOfLine(CaseRunner& runner, const std::string& line, bool as_text);

}  // namespace tarvela
