// The calculation for a web page: one case line in, what tarvela-sim writes
// for it out, through the runner's own per-line path. Built into the
// WebAssembly module tarvela-calc.js only; its JavaScript face (runLine) is
// in wasm/line_api_post.js.
#include <emscripten.h>

#include <string>

#include "headless/case_runner.h"
#include "headless/line_output.h"

namespace {
using Kind = tarvela::CaseOutcome::Kind;
static_assert(static_cast<int>(Kind::kBlank) == 0 && static_cast<int>(Kind::kResult) == 1 &&
              static_cast<int>(Kind::kInputError) == 2);
std::string g_output;  // the last line's output, until the next call
}  // namespace

extern "C" {

// Runs one case line (UTF-8 JSON) with `separator` as the decimal separator
// of cases that name none ("" for '.'); as_text != 0 gives the runner's
// --text form. Returns 0 for a blank line (no output), 1 for a result (the
// output is what tarvela-sim writes on standard output for the line), 2 for
// a line that is not a valid case (the output is the text that tarvela-sim
// writes on standard error after "line N: ").
EMSCRIPTEN_KEEPALIVE int tarvela_run_line(const char* line, const char* separator, int as_text) {
  // One thread: this build has none to share the runs with.
  tarvela::CaseRunner runner(*separator != '\0' ? separator : ".");
  runner.set_outlook_threads(1);
  tarvela::CaseOutcome output = tarvela::OutputOfLine(runner, line, as_text != 0);
  g_output = std::move(output.text);
  return static_cast<int>(output.kind);
}

// The last call's output: its bytes and their count.
EMSCRIPTEN_KEEPALIVE const char* tarvela_output() { return g_output.c_str(); }
EMSCRIPTEN_KEEPALIVE int tarvela_output_size() { return static_cast<int>(g_output.size()); }

}  // extern "C"
