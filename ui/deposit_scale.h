// Sums in the millions and beyond are hard to read digit by digit: the
// outlook window writes them in millions, billions or trillions, and beyond
// those in exponent form.
#pragma once

#include <cmath>

namespace tarvela {

struct DepositScale {
  double divisor = 1;
  const char* unit = "";  // empty: plain numbers
  bool exponent = false;  // too large for any unit
};

inline DepositScale ScaleFor(double magnitude) {
  magnitude = std::fabs(magnitude);
  if (magnitude >= 1e15) return {1, "", true};
  if (magnitude >= 1e12) return {1e12, "трлн"};
  if (magnitude >= 1e9) return {1e9, "млрд"};
  if (magnitude >= 1e6) return {1e6, "млн"};
  return {};
}

}  // namespace tarvela
