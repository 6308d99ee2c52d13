// What the runner writes for one case line: the one path that tarvela-sim
// and the WebAssembly module for pages share.
#pragma once

#include <string>

#include "headless/case_runner.h"

namespace tarvela {

// The line's outcome with, for a result, the bytes written to standard
// output for it: the JSON line and its newline, or with as_text the text for
// reading. An input error's text is what standard error quotes after
// "line N: ".
CaseOutcome OutputOfLine(CaseRunner& runner, const std::string& line, bool as_text);

}  // namespace tarvela
