// Money as every window, printout and the runner's text show it (no Qt,
// header-only: the charts module takes none of the program's libraries).
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/outlook/outlook.h"

namespace tarvela {

// A deposit at the cap (kDepositCap, 1E15): as large or larger.
inline constexpr char kAtCapText[] = "≥ 1000 трлн";

// The money figures' one style, for the windows, their printouts and the
// charts alike (header-only: the charts module takes none of the program's
// libraries). The value is taken as it reads, at 15 significant digits, and
// rounded half away from zero, so 999 999,995 is a million.

// |value| ÷ 10^shift rounded to `decimals` places: "1234.50", no sign.
inline std::string RoundedDigits(double value, int decimals, int shift = 0) {
  char buffer[64];
#if defined(__cpp_lib_to_chars)
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14).ptr;
  const std::string text(buffer, end);  // "d.dddddddddddddde±XX"
#else
  // A C++ library without the floating-point to_chars (emscripten's): the C
  // library's printf, correctly rounded as well, writes the same text.
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  const std::string text(buffer);
#endif
  const int exponent = std::atoi(text.c_str() + text.find('e') + 1);
  std::string digits = text.substr(0, 1) + text.substr(2, 14);
  // digits × 10^(exponent - 14), times 10^(decimals - shift): keep `kept` digits.
  const int kept = static_cast<int>(digits.size()) + exponent - 14 + decimals - shift;
  if (kept < 0) return "0" + (decimals > 0 ? "." + std::string(static_cast<size_t>(decimals), '0') : std::string());
  if (kept >= static_cast<int>(digits.size())) {
    digits.append(static_cast<size_t>(kept) - digits.size(), '0');
  } else {
    bool up = digits[static_cast<size_t>(kept)] >= '5';
    digits.resize(static_cast<size_t>(kept));
    for (size_t i = digits.size(); up; --i) {
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        break;
      }
      up = digits[i - 1] == '9';
      digits[i - 1] = up ? '0' : static_cast<char>(digits[i - 1] + 1);
    }
  }
  if (digits.size() <= static_cast<size_t>(decimals)) {
    digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
  }
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - static_cast<size_t>(decimals) - 1));
  if (decimals > 0) digits.insert(digits.size() - static_cast<size_t>(decimals), 1, '.');
  return digits;
}

// "255 630,25" below a million (thousands grouped by a no-break space);
// "2,75 млн", "14,5 трлн", "100 млрд" from a million on, with `digits`
// significant digits (at least 3). `separator` is the decimal separator.
inline std::string MoneyText(double value, std::string_view separator, int digits = 3) {
  if (std::isnan(value)) return "—";
  if (std::isinf(value)) return value > 0 ? "∞" : "-∞";
  std::string text = RoundedDigits(value, 2);
  const size_t point = text.find('.');
  int shift = 0;
  if (point > 6) {
    shift = std::min(12, static_cast<int>((point - 1) / 3 * 3));
    int whole = static_cast<int>(point) - shift;  // digits before the separator
    int decimals = std::max(0, digits - whole);
    for (;;) {
      text = RoundedDigits(value, decimals, shift);
      const int rounded = static_cast<int>(std::min(text.find('.'), text.size()));
      if (rounded <= whole) break;
      if (rounded > 3 && shift < 12) {
        shift += 3;  // rounded up into the next unit
        whole = 1;
        decimals = std::max(0, digits - 1);
      } else if (rounded > 3 && std::fabs(value) < kDepositCap && decimals < 15) {
        ++decimals;  // a sum below the cap never reads as the cap
      } else {
        whole = rounded;  // rounded up a digit: "9,996" is "10,0"
        decimals = std::max(0, digits - whole);
      }
    }
  } else {
    for (size_t at = point; at > 3;) text.insert(at -= 3, "\u00a0");
  }
  if (const size_t dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, separator);
  static constexpr const char* kUnits[] = {"", "", "млн", "млрд", "трлн"};
  if (shift > 0) text = text + ' ' + kUnits[shift / 3];
  // No "-0,00": a value that rounds to nothing has no sign.
  return value < 0 && text.find_first_of("123456789") != std::string::npos ? "-" + text : text;
}

}  // namespace tarvela
