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

#include "calc/outlook/money_text.h"
#include "calc/outlook/outlook.h"

namespace tarvela {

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
