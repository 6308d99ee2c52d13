// number_texts: reads COUNT varied number texts, the same ones for the same
// SEED, and prints for each what the number kernel makes of it, so that two
// builds (the x87 type and the software one, or two processors) can be
// compared byte for byte:
//   build/tools/number_texts 200000 1 > x87.txt
//   build-soft/tools/number_texts 200000 1 > soft.txt; cmp x87.txt soft.txt
// A line: the text; the value read digit by digit (its ten bytes) or the
// error; that value written back with 15 digits, stored into a double and
// rounded to a whole number; and a quotient and a product of it with the
// line's second text, as money amounts meet lots and rates.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "calc/number/extended.h"
#include "calc/number/number_text.h"
#include "calc/number/rounding.h"

namespace {

using tarvela::Extended;

class TextWriter {
 public:
  explicit TextWriter(uint32_t seed) : random_(seed) {}

  // Every draw is a statement of its own, in order: the operands of one
  // expression are evaluated in an order each compiler picks for itself, and
  // every build must read the same texts.
  std::string Text() {
    std::string text;
    if (Between(0, 9) == 0) text += Pick("-+");
    const int32_t kind = Between(0, 7);
    switch (kind) {
      case 0:  // money: 0,01 .. 1E15 with cents
        text += std::to_string(Between64(0, 999'999'999'999'999));
        text += ",";
        text += Digits(2);
        break;
      case 1:  // lots and rates: few digits either side
        text += std::to_string(Between(0, 100));
        text += ",";
        text += Digits(Between(1, 6));
        break;
      case 2:  // long digit strings: beyond the significand's 19 digits
        text += Digits(Between(1, 30));
        text += ",";
        text += Digits(Between(0, 30));
        break;
      case 3: {  // halfway and near-halfway decimals
        text += std::to_string(Between(0, 20));
        text += ",5";
        text += std::string(static_cast<size_t>(Between(0, 20)), '0');
        if (Between(0, 1)) text += "1";
        break;
      }
      case 4:  // exponents up to and past both ends of the range
        text += Digits(Between(1, 4));
        text += Pick("eE");
        text += std::to_string(Between(-5000, 5000));
        break;
      case 5:  // near the subnormals and the overflow threshold
        text += "1,";
        text += Digits(Between(0, 19));
        text += "E";
        text += std::to_string(Between(0, 1) ? Between(-4960, -4925) : Between(4925, 4935));
        break;
      case 6:  // whole numbers around the integer ranges
        text += std::to_string(Between64(-(int64_t{1} << 62), int64_t{1} << 62));
        text += Digits(Between(0, 2));
        break;
      default:  // what a user might mistype
        text += Pick(",. eE-+0123x$");
        text += Digits(Between(0, 3));
        text += Pick(",.eE ");
        break;
    }
    return text;
  }

 private:
  int64_t Between64(int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random_); }
  int32_t Between(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random_); }
  std::string Pick(const char* choices) {
    return std::string(1, choices[Between(0, static_cast<int32_t>(std::strlen(choices)) - 1)]);
  }
  std::string Digits(int32_t count) {
    std::string digits;
    for (int32_t i = 0; i < count; ++i) digits += static_cast<char>('0' + Between(0, 9));
    return digits;
  }

  std::mt19937_64 random_;
};

std::string Bits(Extended v) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016" PRIx64, tarvela::SignExponentOf(v), tarvela::SignificandOf(v));
  return text;
}

// What the kernel makes of one value; an error's message in place of a result.
template <typename Compute>
std::string Outcome(Compute compute) {
  try {
    return compute();
  } catch (const tarvela::CalcError& error) {
    return "error " + error.message();
  }
}

std::string DoubleBits(double d) {
  uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, bits);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("Usage: number_texts COUNT SEED\n", stderr);
    return 2;
  }
  tarvela::SetDecimalSeparator(",");
  const long count = std::strtol(argv[1], nullptr, 10);
  TextWriter writer(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)));
  std::string line;
  for (long i = 0; i < count; ++i) {
    const std::string text = writer.Text();
    const std::string other_text = writer.Text();
    line = text + " | ";
    line += Outcome([&] {
      const Extended v = tarvela::ParseReal(text);
      std::string out = Bits(v) + " | " + tarvela::FormatReal(v);
      out += " | " + Outcome([&] { return DoubleBits(tarvela::ToDouble(v)); });
      out += " | " + Outcome([&] { return std::to_string(tarvela::RoundInt(v)); });
      out += " | " + Outcome([&] {
               const Extended w = tarvela::ParseReal(other_text);
               return Bits(tarvela::Div(v, w)) + " " + tarvela::FormatReal(tarvela::Mul(v, w));
             });
      return out;
    });
    std::puts(line.c_str());
  }
  return 0;
}
