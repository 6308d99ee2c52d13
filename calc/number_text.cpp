/*
 * Reads extended-precision reals and 32-bit integers from text and writes them back, using the
 * current decimal separator. ReadReal first maps dots and commas to that separator, then hands the
 * text to ParseReal, which accepts no other. In the other direction AppendReal gets 18 digits from
 * EighteenDigits, cuts them to 15 and chooses between plain and exponent notation. Text that
 * cannot be read to its end throws CalcError instead of giving a partial value.
 */
#include "calc/number_text.h"

#include <cmath>

#include "calc/calc_error.h"
#include "calc/decimal_separator.h"

namespace tarvela {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void InvalidReal(std::string_view text) { throw CalcError(RealConversionMessage(text)); }
[[noreturn]] void InvalidInteger(std::string_view text) { throw CalcError(IntegerConversionMessage(text)); }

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

// Dots and commas are treated alike, so a thousands mark is not dropped: "1,234.5" comes out with
// two separators, and ParseReal then rejects it.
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

// Accepts spaces, a sign, digits, a fraction, an exponent and trailing spaces, in that order;
// anything left over throws. A space between sign and digits is rejected.
Extended ParseReal(std::string_view text) {
  const std::string& separator = DecimalSeparator();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  Extended v = 0;
  bool read_something = false;
  int64_t fraction_digits = 0;
  while (i < n && IsDigit(text[i])) {
    v = v * 10;
    v = v + (text[i] - '0');
    if (IsInfinite(v)) InvalidReal(text);
    read_something = true;
    ++i;
  }
  if (text.compare(i, separator.size(), separator) == 0) {
    i += separator.size();
    // The separator alone counts as a number read, so "5" followed by a separator gives 5 and a
    // lone separator gives 0.
    read_something = true;
    while (i < n && IsDigit(text[i])) {
      // Fraction digits extend the same whole number; only their count is kept, so the power of
      // ten is applied once, at the end.
      v = v * 10;
      v = v + (text[i] - '0');
      if (IsInfinite(v)) InvalidReal(text);
      ++fraction_digits;
      ++i;
    }
  }
  if (!read_something) InvalidReal(text);
  int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative_exponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negative_exponent = text[i] == '-';
      ++i;
    }
    // Stopping once the exponent reaches 500 bounds it at 4999, so it cannot overflow. A digit
    // beyond that stays unread and fails the end check, as in 1E5000.
    while (i < n && IsDigit(text[i]) && exponent < 500) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (negative_exponent) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) InvalidReal(text);
  // With a dot as separator, 1.25E3 arrives here as 125 with two fraction digits and exponent 3,
  // so it is scaled by 10^1 to 1250.
  v = ScaleByPowerOfTen(v, exponent - fraction_digits);
  if (IsInfinite(v)) InvalidReal(text);
  return negative ? -v : v;
}

double ReadReal(std::string_view text) { return ToDouble(ParseReal(NormaliseSeparators(text))); }

// Reads decimal, or hexadecimal after $, x or 0x, with leading spaces and a sign. Unlike ParseReal
// it takes no trailing spaces.
int32_t ParseInt(std::string_view text) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hexadecimal = false;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hexadecimal = true;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hexadecimal = true;
    i += 2;
  }
  // Rejects empty text and a sign or prefix with no digits after it.
  if (i == n) InvalidInteger(text);
  uint32_t value = 0;
  if (hexadecimal) {
    for (; i < n; ++i) {
      const int digit = HexDigit(text[i]);
      // Above 0x0FFFFFFF another hex digit would push bits out of the 32.
      if (digit < 0 || value > 0x0FFFFFFFu) InvalidInteger(text);
      value = value * 16 + static_cast<uint32_t>(digit);
    }
    // Hexadecimal fills all 32 bits and is reinterpreted as signed, so $FFFFFFFF gives -1.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
  }
  for (; i < n; ++i) {
    // Up to 214748364 the next step gives at most 2147483649, which still fits 32 unsigned bits;
    // the exact limit is tested after the loop.
    if (!IsDigit(text[i]) || value > 214748364u) InvalidInteger(text);
    value = value * 10 + static_cast<uint32_t>(text[i] - '0');
  }
  // The negative side reaches one further, so -2147483648 is accepted and 2147483648 is not.
  if (value > (negative ? 2147483648u : 2147483647u)) InvalidInteger(text);
  return static_cast<int32_t>(negative ? 0u - value : value);
}

void AppendInt(std::string& out, int32_t n) {
  char digits[12];
  int count = 0;
  // Negating as unsigned gives INT32_MIN its magnitude, 2147483648, which int32_t cannot hold.
  uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  // The body runs at least once, so that zero yields a digit.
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

constexpr Extended kLowest18Digits = 1e17L;   // exact in extended
constexpr Extended kBeyond18Digits = 1e18L;   // exact in extended
constexpr double kLog10Of2 = 0.30102999566398119521;

// The 18 significant digits of a > 0 and the decimal exponent E with
// a = 0.d1d2...d18 × 10^E: a is scaled by a power of ten into the 18-digit
// whole numbers and rounded to a whole number (ties to even).
int EighteenDigits(Extended a, char digits[18]) {
  int binary_exponent = 0;
  std::frexp(a, &binary_exponent);
  // frexp puts a in [2^(e-1), 2^e), so this floor estimates the decimal order. For 1234.5, e is
  // 11, the floor 3 and k 14, giving 123450000000000000 and a returned exponent of 4.
  int64_t k = 17 - static_cast<int64_t>(std::floor((binary_exponent - 1) * kLog10Of2));
  Extended scaled = ScaleByPowerOfTen(a, k);
  // The estimate from the binary exponent can be one off either way.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (scaled < kLowest18Digits) {
      ++k;
    } else if (scaled >= kBeyond18Digits) {
      // For 1000, e is 10 and the floor only 2, so k starts at 15 and gives 10^18, one digit too
      // many; k drops to 14.
      --k;
    } else {
      break;
    }
    // Scales again from a, not from the previous product, so that rounding errors do not pile up.
    scaled = ScaleByPowerOfTen(a, k);
  }
  Extended whole = __builtin_nearbyintl(scaled);
  int exponent = static_cast<int>(18 - k);
  if (whole >= kBeyond18Digits) {  // rounding carried into a 19th digit
    whole = kLowest18Digits;
    ++exponent;
  }
  uint64_t value = static_cast<uint64_t>(whole);
  for (int i = 17; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return exponent;
}

}  // namespace

void AppendReal(std::string& out, Extended v) {
  // Negative zero also compares equal to 0 and is written without a sign.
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
    // All 15 digits were nines: 999999999999999.5 becomes a single 1 with the exponent raised from
    // 15 to 16, and is written as 1E15.
    if (i < 0) {
      digits[0] = '1';
      count = 1;
      ++exponent;
    } else {
      ++digits[i];
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  const std::string& separator = DecimalSeparator();
  if (negative) out += '-';
  // Plain notation covers 0.0001 up to 15 whole digits. With digits 1234, exponent -3 gives
  // 0.0001234, while exponent 6 pads with zeros to 123400.
  if (exponent >= -3 && exponent <= 15) {
    if (exponent >= 1) {
      for (int i = 0; i < exponent; ++i) out += i < count ? digits[i] : '0';
      if (count > exponent) {
        out += separator;
        out.append(digits + exponent, digits + count);
      }
    } else {
      out += '0';
      out += separator;
      out.append(static_cast<size_t>(-exponent), '0');
      out.append(digits, digits + count);
    }
    return;
  }
  out += digits[0];
  if (count > 1) {
    out += separator;
    out.append(digits + 1, digits + count);
  }
  out += 'E';
  // The digits stand for 0.d1d2..., but one digit is written before the separator, so the exponent
  // shown is one lower.
  AppendInt(out, exponent - 1);
}

std::string FormatReal(Extended v) {
  std::string out;
  AppendReal(out, v);
  return out;
}

}  // namespace tarvela
