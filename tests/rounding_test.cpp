/*
 * Pins exact results and error messages of the rounding functions at halves, at decimals a double
 * cannot hold exactly and past the integer range; ErrorOf turns a failing call into its message
 * text for comparison.
 */
#include "calc/number/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/number/calc_error.h"
#include "tests/error_of.h"

namespace tarvela {
namespace {

TEST(RoundInt, RoundsHalvesToEven) {
  EXPECT_EQ(RoundInt(2.5), 2);
  EXPECT_EQ(RoundInt(3.5), 4);
  EXPECT_EQ(RoundInt(-2.5), -2);
  // The largest extended value below a half.
  EXPECT_EQ(RoundInt(ExtendedFromBits(0xffffffffffffffffull, 0x3ffd)), 0);
  EXPECT_EQ(RoundInt(Extended(INT64_MIN)), INT64_MIN);
  EXPECT_EQ(ErrorOf([] { RoundInt(Extended(uint64_t{1} << 63)); }), "Invalid floating point operation");
  // Extended keeps the 2; a double at this size has a spacing of 2048 and would give INT64_MIN
  // back.
  EXPECT_EQ(ErrorOf([] { RoundInt(Extended(INT64_MIN) - 2); }), "Invalid floating point operation");
}

TEST(Round2, DecidesOnTheExactDouble) {
  // 0.125 is an exact tie and goes to the even 0.12, while the double for 2.675 lies just below it
  // and gives 2.67.
  const std::vector<std::pair<double, double>> cases = {
      {0.125, 0.12}, {0.375, 0.38}, {-0.125, -0.12}, {2.675, 2.67},       {0.015, 0.01},
      {0.005, 0.01}, {0.025, 0.03}, {0.0049, 0.0},   {9001.125, 9001.12}, {1e13 + 0.5, 1e13 + 0.5},
  };
  for (const auto& [x, expected] : cases) {
    EXPECT_EQ(Round2(x), expected) << x;
  }
  EXPECT_FALSE(std::signbit(Round2(-0.001)));  // a zero count of hundredths is +0
  EXPECT_EQ(ErrorOf([] { Round2(1e17); }), "Invalid floating point operation");
}

TEST(MaxLot, RoundsTheLotCountToHundredths) {
  const std::vector<std::pair<double, double>> cases = {
      {200, 0.02}, {500, 0.06}, {1000, 0.12}, {10000, 1.24}, {41, 0.01}, {40, 0.0}, {-200, -0.02},
  };
  // 41 / 80.79 is 0.507, which rounds to one hundredth; 40 gives 0.495 and so no lot.
  for (const auto& [deposit, expected] : cases) {
    EXPECT_EQ(MaxLot(deposit, 80.79), expected) << deposit;
  }
  EXPECT_EQ(ErrorOf([] { MaxLot(200, 0); }), "Floating point division by zero");
  EXPECT_EQ(ErrorOf([] { MaxLot(0, 0); }), "Invalid floating point operation");
  EXPECT_EQ(ErrorOf([] { MaxLot(1e300, 1e-300); }), "Floating point overflow");
  EXPECT_EQ(ErrorOf([] { MaxLot(1e19, 0.5); }), "Invalid floating point operation");
}

}  // namespace
}  // namespace tarvela
