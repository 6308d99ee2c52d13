// Any bytes into the text conversions, under both separators: each converts
// or raises its conversion error quoting the text, and what converts reads
// back through the program's own writing.
#include <cfloat>
#include <cstdint>
#include <string>

#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "calc/number/number_text.h"
#include "fuzz/fuzz_check.h"

using namespace tarvela;

namespace {

// FormatReal's text reads back to a value that FormatReal writes the same way.
void CheckReadsBack(Extended value) {
  const std::string text = FormatReal(value);
  std::string again;
  try {
    again = FormatReal(ParseReal(text));
  } catch (const CalcError& e) {
    FuzzFailure("FormatReal wrote a text ParseReal refuses: " + text);
  }
  if (again != text) FuzzFailure("FormatReal(ParseReal(\"" + text + "\")) is \"" + again + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  SetDecimalSeparator((data[0] & 1) != 0 ? "," : ".");
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  try {
    const Extended value = ParseReal(text);
    if (!(__builtin_fabsl(value) <= DBL_MAX)) return 0;  // beyond what a double holds
    CheckReadsBack(static_cast<double>(value));
  } catch (const CalcError& e) {
    if (e.message() != RealConversionMessage(text)) FuzzFailure(std::string("ParseReal: ") + e.message());
  }

  try {
    ReadReal(text);
  } catch (const CalcError& e) {
    if (e.message() != RealConversionMessage(NormaliseSeparators(text)) &&
        e.message() != std::string(kOverflowMessage)) {
      FuzzFailure(std::string("ReadReal: ") + e.message());
    }
  }

  try {
    const int32_t value = ParseInt(text);
    if (ParseInt(FormatInt(value)) != value) FuzzFailure("FormatInt does not read back: " + FormatInt(value));
  } catch (const CalcError& e) {
    if (e.message() != IntegerConversionMessage(text)) FuzzFailure(std::string("ParseInt: ") + e.message());
  }
  return 0;
}
