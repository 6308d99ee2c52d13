// Deposits as the outlook window and its charts show them, in plain maths
// (no Qt). Sums in the millions and beyond are hard to read digit by digit:
// they are written in millions, billions or trillions, the largest in
// thousands of trillions, never in exponent form. Deposits stop at the cap,
// where the month's own arithmetic gives out; one there is written as a
// bound, not as a sum. The deposit axis's floor and the histogram's bins.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "calc/outlook/outlook.h"

namespace tarvela {

struct DepositScale {
  double divisor = 1;
  const char* unit = "";  // empty: plain numbers
};

inline DepositScale ScaleFor(double magnitude) {
  magnitude = std::fabs(magnitude);
  if (magnitude >= 1e12) return {1e12, "трлн"};
  if (magnitude >= 1e9) return {1e9, "млрд"};
  if (magnitude >= 1e6) return {1e6, "млн"};
  return {};
}

// A deposit at the cap (kDepositCap, 1E15): as large or larger.
inline constexpr char kAtCapText[] = "≥ 1000 трлн";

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
