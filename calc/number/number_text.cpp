#include "calc/number/number_text.h"

#include <cmath>
#include <cstring>

#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"

namespace tarvela {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void InvalidReal(std::string_view text) { throw CalcError(RealConversionMessage(text)); }
[[noreturn]] void InvalidInteger(std::string_view text) { throw CalcError(IntegerConversionMessage(text)); }

// Skips leading blanks (spaces only) and one optional sign; true after a '-'.
bool SkipBlanksAndSign(std::string_view text, size_t& i) {
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) return text[i++] == '-';
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string DotToComma(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '.') c = ',';
  }
  return out;
}

std::string NormaliseSeparators(std::string_view text) {
  const std::string& separator = DecimalSeparator();
  if (separator == ",") return DotToComma(text);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '.' || c == ',') {
      out += separator;
    } else {
      out += c;
    }
  }
  return out;
}

Extended ParseReal(std::string_view text) {
  const std::string& separator = DecimalSeparator();
  const size_t n = text.size();
  size_t i = 0;
  const bool negative = SkipBlanksAndSign(text, i);
  // Digits accumulate v := v × 10 + d. While the exact value fits in 64 bits
  // it is held as an integer: every such step is exact in extended
  // precision too, so the result is the same, only faster. From the first
  // step that could leave 64 bits on, each step is rounded to extended.
  constexpr uint64_t kLastExactStep = (UINT64_MAX - 9) / 10;
  uint64_t exact = 0;
  bool inexact = false;
  Extended v = 0;
  auto add_digit = [&](int digit) {
    if (!inexact) {
      if (exact <= kLastExactStep) {
        exact = exact * 10 + static_cast<uint64_t>(digit);
        return;
      }
      inexact = true;
      v = static_cast<Extended>(exact);
    }
    v = v * 10;
    v = v + digit;  // an overflow stays infinite and is caught below
  };
  bool read_something = false;
  int64_t fraction_digits = 0;
  while (i < n && IsDigit(text[i])) {
    add_digit(text[i] - '0');
    read_something = true;
    ++i;
  }
  if (text.compare(i, separator.size(), separator) == 0) {
    i += separator.size();
    read_something = true;
    while (i < n && IsDigit(text[i])) {
      add_digit(text[i] - '0');
      ++fraction_digits;
      ++i;
    }
  }
  if (!inexact) v = static_cast<Extended>(exact);
  if (IsInfinite(v)) InvalidReal(text);
  if (!read_something) InvalidReal(text);
  int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative_exponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negative_exponent = text[i] == '-';
      ++i;
    }
    while (i < n && IsDigit(text[i]) && exponent < 500) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (negative_exponent) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) InvalidReal(text);
  v = ScaleByPowerOfTen(v, exponent - fraction_digits);
  if (IsInfinite(v)) InvalidReal(text);
  return negative ? -v : v;
}

double ReadReal(std::string_view text) { return ToDouble(ParseReal(NormaliseSeparators(text))); }

int32_t ParseInt(std::string_view text) {
  const size_t n = text.size();
  size_t i = 0;
  const bool negative = SkipBlanksAndSign(text, i);
  bool hexadecimal = false;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hexadecimal = true;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hexadecimal = true;
    i += 2;
  }
  if (i == n) InvalidInteger(text);
  uint32_t value = 0;
  if (hexadecimal) {
    for (; i < n; ++i) {
      const int digit = HexDigit(text[i]);
      if (digit < 0 || value > 0x0FFFFFFFu) InvalidInteger(text);
      value = value * 16 + static_cast<uint32_t>(digit);
    }
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
  }
  for (; i < n; ++i) {
    if (!IsDigit(text[i]) || value > 214748364u) InvalidInteger(text);
    value = value * 10 + static_cast<uint32_t>(text[i] - '0');
  }
  if (value > (negative ? 2147483648u : 2147483647u)) InvalidInteger(text);
  return static_cast<int32_t>(negative ? 0u - value : value);
}

void AppendInt(std::string& out, int32_t n) {
  char digits[12];
  int count = 0;
  uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (n < 0) out += '-';
  while (count > 0) out += digits[--count];
}

std::string FormatInt(int32_t n) {
  std::string out;
  AppendInt(out, n);
  return out;
}

namespace {

const Extended kLowest18Digits = uint64_t{100000000000000000};   // 10^17, exact in extended
const Extended kBeyond18Digits = uint64_t{1000000000000000000};  // 10^18, exact in extended
// About floor(log10(a)) for a > 0, from the binary exponent: exact or one
// off either way.
int64_t DecimalExponentEstimate(Extended a) {
  int binary_exponent;
  const double near = static_cast<double>(a);
  if (near >= 0x1p-1022 && near <= 0x1p1023) {
    // Within the normal doubles the double's exponent field is the same.
    uint64_t bits;
    std::memcpy(&bits, &near, sizeof bits);
    binary_exponent = static_cast<int>(bits >> 52) - 1023;
  } else {
    binary_exponent = BinaryExponent(a) - 1;
  }
  // 315653 / 2^20 is log10(2) to within 1e-6; the shift floors.
  return (static_cast<int64_t>(binary_exponent) * 315653) >> 20;
}

// v rounded to a whole number, ties to even, for 0 <= v < 2^63.
uint64_t RoundToWhole(Extended v) { return static_cast<uint64_t>(NearestInt64(v)); }

// The decimal digits "00" to "99".
constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// value < 10^9 as exactly nine digits, leading zeros included.
void WriteNineDigits(uint32_t value, char* out) {
  for (int i = 7; i >= 1; i -= 2) {
    std::memcpy(out + i, kDigitPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  out[0] = static_cast<char>('0' + value);
}

int EighteenDigits(Extended a, char digits[18]) {
  int64_t k = 17 - DecimalExponentEstimate(a);
  Extended scaled = ScaleByPowerOfTen(a, k);
  // The estimate from the binary exponent can be one off either way.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (scaled < kLowest18Digits) {
      ++k;
    } else if (scaled >= kBeyond18Digits) {
      --k;
    } else {
      break;
    }
    scaled = ScaleByPowerOfTen(a, k);
  }
  uint64_t value = RoundToWhole(scaled);
  int exponent = static_cast<int>(18 - k);
  if (value >= 1000000000000000000u) {  // rounding carried into a 19th digit
    value = 100000000000000000u;
    ++exponent;
  }
  // Two halves of nine digits each, two digits at a time in 32-bit arithmetic.
  WriteNineDigits(static_cast<uint32_t>(value / 1000000000u), digits);
  WriteNineDigits(static_cast<uint32_t>(value % 1000000000u), digits + 9);
  return exponent;
}

}  // namespace

void AppendReal(std::string& out, Extended v) {
  if (v == 0) {
    out += '0';
    return;
  }
  const bool negative = v < 0;
  char digits[18];
  int exponent = EighteenDigits(negative ? -v : v, digits);

  // Cut to 15 significant digits, rounding half up on the 16th.
  int count = 15;
  if (digits[15] >= '5') {
    int i = 14;
    while (i >= 0 && digits[i] == '9') {
      digits[i] = '0';
      --i;
    }
    if (i < 0) {
      digits[0] = '1';
      count = 1;
      ++exponent;
    } else {
      ++digits[i];
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  // The text is built in a buffer and appended at once: at most a sign, 18
  // digits or zeros, the separator (up to 4 bytes) and an exponent of 5.
  const std::string& separator = DecimalSeparator();
  char text[40];
  char* end = text;
  auto put_separator = [&] {
    std::memcpy(end, separator.data(), separator.size());
    end += separator.size();
  };
  if (negative) *end++ = '-';
  if (exponent >= -3 && exponent <= 15) {
    if (exponent >= 1) {
      for (int i = 0; i < exponent; ++i) *end++ = i < count ? digits[i] : '0';
      if (count > exponent) {
        put_separator();
        for (int i = exponent; i < count; ++i) *end++ = digits[i];
      }
    } else {
      *end++ = '0';
      put_separator();
      for (int i = 0; i < -exponent; ++i) *end++ = '0';
      for (int i = 0; i < count; ++i) *end++ = digits[i];
    }
    out.append(text, end);
    return;
  }
  *end++ = digits[0];
  if (count > 1) {
    put_separator();
    for (int i = 1; i < count; ++i) *end++ = digits[i];
  }
  *end++ = 'E';
  out.append(text, end);
  AppendInt(out, exponent - 1);
}

std::string FormatReal(Extended v) {
  std::string out;
  AppendReal(out, v);
  return out;
}

}  // namespace tarvela
