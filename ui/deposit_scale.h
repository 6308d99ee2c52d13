// Sums in the millions and beyond are hard to read digit by digit: the
// outlook window writes them in millions, billions or trillions, the
// largest in thousands of trillions, never in exponent form. Deposits stop
// at the cap, where the month's own arithmetic gives out; one there is
// written as a bound, not as a sum.
#pragma once

#include <cmath>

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

}  // namespace tarvela
