// Any bytes as a line of the headless runner: a result or an input error,
// never a crash and never an exception that is not one of those.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "headless/case_runner.h"

namespace {

// A case may ask for a million runs of 120 months: far too slow for a
// fuzzer, and no different in what it reads.
tarvela::CaseRunner MakeRunner() {
  tarvela::CaseRunner runner(",");
  runner.set_outlook_threads(1);
  runner.set_outlook_limit(20, 2);
  return runner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tarvela::CaseRunner runner = MakeRunner();
  const std::string line(reinterpret_cast<const char*>(data), size);
  const tarvela::CaseOutcome outcome = runner.Run(line);
  if (outcome.kind == tarvela::CaseOutcome::Kind::kResult && outcome.text.empty()) {
    tarvela::FuzzFailure("a result with no text");
  }
  return 0;
}
