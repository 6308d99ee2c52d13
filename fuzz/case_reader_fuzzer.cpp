// Any bytes as a line of the headless runner: a result or an input error,
// never a crash and never an exception that is not one of those.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "headless/case_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tarvela::CaseRunner runner(",");
  const std::string line(reinterpret_cast<const char*>(data), size);
  const tarvela::CaseOutcome outcome = runner.Run(line);
  if (outcome.kind == tarvela::CaseOutcome::Kind::kResult && outcome.text.empty()) {
    tarvela::FuzzFailure("a result with no text");
  }
  return 0;
}
