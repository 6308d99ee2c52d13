#include "calc/number/extended.h"

#include <cstdlib>
#include <string>

#include "calc/number/calc_error.h"

namespace tarvela {

void RaiseDivisionByZero() { throw CalcError(std::string(kDivisionByZeroMessage)); }
void RaiseInvalidOperation() { throw CalcError(std::string(kInvalidOperationMessage)); }
void RaiseOverflow() { throw CalcError(std::string(kOverflowMessage)); }

namespace {

// glibc's strtold rounds correctly, so each entry is the nearest extended
// value to its power of ten.
Extended NearestPowerOfTen(int exponent) {
  const std::string text = "1e" + std::to_string(exponent);
  return std::strtold(text.c_str(), nullptr);
}

}  // namespace

PowersOfTen::PowersOfTen() {
  for (int i = 0; i < 32; ++i) units[i] = NearestPowerOfTen(i);
  for (int j = 0; j < 16; ++j) thirty_twos[j] = NearestPowerOfTen(32 * j);
  for (int i = 0; i < 10; ++i) five_twelves[i] = NearestPowerOfTen(512 * i);
}

const PowersOfTen kPowersOfTen;

}  // namespace tarvela
