// Deposits as the outlook window and its charts show them, in plain maths
// (no Qt). Sums in the millions and beyond are hard to read digit by digit:
// they are written in millions, billions or trillions, the largest in
// thousands of trillions, never in exponent form. Deposits stop at the cap,
// where the month's own arithmetic gives out; one there is written as a
// bound, not as a sum. The deposit axis's floor and the histogram's bins.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14).ptr;
  const std::string text(buffer, end);  // "d.dddddddddddddde±XX"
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

// The texts of neighbouring values (a table's row or column), each
// text(value, digits) from three significant digits on, with more where two
// neighbours that differ would read alike.
template <typename Text>
std::vector<std::string> NeighbourTexts(const std::vector<double>& values, const Text& text) {
  std::vector<int> digits(values.size(), 3);
  std::vector<std::string> texts;
  for (double value : values) texts.push_back(text(value, 3));
  for (size_t i = 0; i + 1 < values.size(); ++i) {
    while (texts[i] == texts[i + 1] && values[i] != values[i + 1] && digits[i] < 17) {
      digits[i] = digits[i + 1] = std::max(digits[i], digits[i + 1]) + 1;
      texts[i] = text(values[i], digits[i]);
      texts[i + 1] = text(values[i + 1], digits[i + 1]);
    }
  }
  return texts;
}

// An axis's labels at its ticks: one count of digits for all, from three
// on, as many as write every tick exactly ("1,0025 млрд", not "1,003 млрд")
// and so no two alike.
template <typename Text>
std::vector<std::string> TickTexts(const std::vector<double>& ticks, const Text& text) {
  // Exact when a further digit only adds a zero: "1,005 млрд", "1,0050 млрд".
  const auto exact = [](const std::string& shorter, const std::string& longer) {
    const size_t unit = shorter.rfind(' ');
    if (unit == std::string::npos) return true;  // cents, whatever the digits
    const size_t more = longer.size() - shorter.size();
    return longer.compare(0, unit, shorter, 0, unit) == 0 &&
           longer.substr(unit, more).find_first_not_of("0.,") == std::string::npos;
  };
  for (int digits = 3;; ++digits) {
    std::vector<std::string> texts;
    bool done = true;
    for (double tick : ticks) {
      texts.push_back(text(tick, digits));
      done = done && (digits >= 17 || exact(texts.back(), text(tick, digits + 1)));
    }
    if (done) return texts;
  }
}

// A counted run that ended at the cap: it ran away, or finished there.
inline bool EndsAtCap(const OutlookRun& run) { return !run.failed && run.final_deposit >= kDepositCap; }

// Where a logarithmic deposit axis begins: the power of ten at or below the
// smallest positive value, but not below a cent (1 when no value is
// positive). Smaller values, 0 and less included, are drawn there, at the
// bottom of the scale.
inline constexpr double kLowestLogFloor = 0.01;
double LogFloor(const std::vector<double>& values);

// Final deposits of the counted runs below the cap in equal bins (equal in
// the logarithm on a logarithmic scale, values at or below `floor` in the
// first bin); the runs at the cap apart.
struct DepositHistogram {
  std::vector<double> edges;      // bins + 1 bin edges, ascending, on the deposit scale
  std::vector<uint32_t> kept;     // runs per bin that did not drain
  std::vector<uint32_t> drained;  // runs per bin that drained
  uint32_t at_cap = 0;            // runs whose final deposit is at the cap
};
DepositHistogram BinFinalDeposits(const std::vector<OutlookRun>& runs, bool log_scale, double floor);

}  // namespace tarvela
