#include "calc/extended.h"

#include <cstdlib>
#include <string>

#include "calc/calc_error.h"

namespace tarvela {

void RaiseDivisionByZero() { throw CalcError(std::string(kDivisionByZeroMessage)); }
void RaiseInvalidOperation() { throw CalcError(std::string(kInvalidOperationMessage)); }
void RaiseOverflow() { throw CalcError(std::string(kOverflowMessage)); }

namespace {

// The extended values nearest to the powers of ten used for scaling. glibc's
// strtold rounds correctly, so each entry is the nearest extended value.
struct PowersOfTen {
  Extended units[32];     // 10^0 .. 10^31
  Extended thirty_twos[16];  // 10^(32 j)
  Extended five_twelves[10];  // 10^(512 i)

  PowersOfTen() {
    for (int i = 0; i < 32; ++i) units[i] = Nearest(i);
    for (int j = 0; j < 16; ++j) thirty_twos[j] = Nearest(32 * j);
    for (int i = 0; i < 10; ++i) five_twelves[i] = Nearest(512 * i);
  }

  static Extended Nearest(int exponent) {
    const std::string text = "1e" + std::to_string(exponent);
    return std::strtold(text.c_str(), nullptr);
  }
};

const PowersOfTen kPowers;

}  // namespace

Extended ScaleByPowerOfTen(Extended v, int64_t n) {
  if (n == 0) return v;
  if (n <= -5120) return 0.0L * v;  // keeps the sign of v: -0 stays -0
  const bool divide = n < 0;
  const int64_t m = divide ? -n : n;
  const int low = static_cast<int>(m % 32);
  const int mid = static_cast<int>((m / 32) % 16);
  const int64_t high = m / 512;
  if (low != 0) v = divide ? v / kPowers.units[low] : v * kPowers.units[low];
  if (mid != 0) v = divide ? v / kPowers.thirty_twos[mid] : v * kPowers.thirty_twos[mid];
  if (high != 0) {
    // m < 5120 here, so high is at most 9.
    v = divide ? v / kPowers.five_twelves[high] : v * kPowers.five_twelves[high];
  }
  return v;
}

}  // namespace tarvela
