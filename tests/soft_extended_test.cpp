// The software extended type against the x87 itself, bit for bit: every
// operation on random and edge operands (money amounts, lots, halfway
// cases, subnormals, values near overflow), the store to double, the
// conversions, rounding to whole numbers and the binary exponent; and the
// constants the kernel holds as bytes against what the x87 computes.
// TARVELA_SOFT_CASES sets the cases per operation (default 200 000).
#include "calc/number/soft_extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "calc/number/extended.h"
#include "calc/number/rounding.h"

namespace tarvela {
namespace {

SoftExtended Soft(long double v) {
  uint64_t significand = 0;
  uint16_t sign_exponent = 0;
  std::memcpy(&significand, &v, sizeof significand);
  std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&v) + sizeof significand, sizeof sign_exponent);
  return SoftExtended::FromBits(significand, sign_exponent);
}

long double Native(SoftExtended v) {
  long double n = 0;
  const uint64_t significand = v.significand();
  const uint16_t sign_exponent = v.sign_exponent();
  std::memcpy(&n, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<char*>(&n) + sizeof significand, &sign_exponent, sizeof sign_exponent);
  return n;
}

// The kernel's own values in the software form, whichever type it uses.
[[maybe_unused]] SoftExtended AsSoft(long double v) { return Soft(v); }
[[maybe_unused]] SoftExtended AsSoft(SoftExtended v) { return v; }

// The same ten bytes (a NaN's too).
::testing::AssertionResult SameBits(long double native, SoftExtended soft) {
  const SoftExtended expected = Soft(native);
  if (expected.significand() == soft.significand() && expected.sign_exponent() == soft.sign_exponent()) {
    return ::testing::AssertionSuccess();
  }
  char text[160];
  std::snprintf(text, sizeof text, "x87 %016llx %04x, software %016llx %04x",
                static_cast<unsigned long long>(expected.significand()), expected.sign_exponent(),
                static_cast<unsigned long long>(soft.significand()), soft.sign_exponent());
  return ::testing::AssertionFailure() << text;
}

uint64_t CasesPerOperation() {
  const char* set = std::getenv("TARVELA_SOFT_CASES");
  return set != nullptr ? std::strtoull(set, nullptr, 10) : 200000;
}

// Operands of every kind the calculation meets and the format has.
class Operands {
 public:
  explicit Operands(uint64_t seed) : random_(seed) {}

  long double Next() {
    switch (random_() % 8) {
      case 0: {  // any finite value, normal or subnormal, either sign
        const uint64_t field = random_() % 32767;
        const uint64_t significand = field == 0 ? random_() >> 1 : random_() | (uint64_t{1} << 63);
        return Native(SoftExtended::FromBits(significand, static_cast<uint16_t>(field | (random_() & 1) << 15)));
      }
      case 1:  // money to the cent, up to 1E15
        return static_cast<long double>(static_cast<int64_t>(random_() % 100000000000000001ull)) / 100;
      case 2:  // lots and small counts
        return static_cast<long double>(random_() % 10000) / 100;
      case 3:  // doubles, as stored figures are
        return static_cast<long double>(std::ldexp(static_cast<double>(random_() >> 11), Between(-1100, 1000)));
      case 4:  // near the top of the range
        return std::ldexp(static_cast<long double>(random_() | (uint64_t{1} << 63)), Between(16300, 16320));
      case 5:  // near the bottom, where results turn subnormal
        return std::ldexp(static_cast<long double>(random_() | (uint64_t{1} << 63)), Between(-16480, -16380));
      case 6:  // whole numbers and halves, the ties of rounding
        return static_cast<long double>(static_cast<int64_t>(random_() >> Between(1, 62))) / 2;
      default: {  // zeros and neighbours of one
        static const long double kSmall[] = {0.0L, -0.0L, 1.0L, -1.0L, 0.5L, 100.0L, 0.01L, 10.0L};
        return kSmall[random_() % 8];
      }
    }
  }
  int Between(int low, int high) { return low + static_cast<int>(random_() % static_cast<uint64_t>(high - low + 1)); }
  uint64_t Word() { return random_(); }

 private:
  std::mt19937_64 random_;
};

TEST(SoftExtended, ArithmeticMatchesTheX87) {
  Operands operands(20261218);
  const uint64_t cases = CasesPerOperation();
  uint64_t differences = 0;
  for (uint64_t i = 0; i < cases && differences < 10; ++i) {
    const long double a = operands.Next(), b = operands.Next();
    const SoftExtended sa = Soft(a), sb = Soft(b);
    const auto check = [&](long double native, SoftExtended soft, const char* what) {
      const ::testing::AssertionResult same = SameBits(native, soft);
      if (!same) {
        ++differences;
        ADD_FAILURE() << what << " of " << static_cast<double>(a) << " and " << static_cast<double>(b) << ": "
                      << same.message();
      }
    };
    check(a + b, sa + sb, "sum");
    check(a - b, sa - sb, "difference");
    check(a * b, sa * sb, "product");
    if (b != 0) check(a / b, sa / sb, "quotient");
    EXPECT_EQ(a < b, sa < sb);
    EXPECT_EQ(a == b, sa == sb);
    EXPECT_EQ(a >= b, sa >= sb);
  }
}

TEST(SoftExtended, ConversionsAndRoundingMatchTheX87) {
  Operands operands(7);
  const uint64_t cases = CasesPerOperation();
  for (uint64_t i = 0; i < cases && !HasFailure(); ++i) {
    const long double a = operands.Next();
    const SoftExtended sa = Soft(a);
    // The store to double: one rounding, and an infinity beyond the range.
    const double native_double = static_cast<double>(a), soft_double = static_cast<double>(sa);
    EXPECT_EQ(std::memcmp(&native_double, &soft_double, sizeof native_double), 0) << static_cast<double>(a);
    EXPECT_TRUE(SameBits(static_cast<long double>(native_double), SoftExtended(native_double)));
    const int64_t whole = static_cast<int64_t>(operands.Word());
    EXPECT_TRUE(SameBits(static_cast<long double>(whole), SoftExtended(whole))) << whole;
    EXPECT_TRUE(
        SameBits(static_cast<long double>(static_cast<uint64_t>(whole)), SoftExtended(static_cast<uint64_t>(whole))));
    // Rounding to whole numbers, in and beyond the integer range.
    EXPECT_TRUE(SameBits(__builtin_rintl(a), sa.NearestWhole())) << static_cast<double>(a);
    if (std::fabs(a) < 0x1p63L) {
      int64_t native_whole;
      asm("fistpll %0" : "=m"(native_whole) : "t"(a) : "st");
      EXPECT_EQ(sa.NearestInt64(), native_whole) << static_cast<double>(a);
    }
    if (a != 0 && std::isfinite(a)) {
      int exponent = 0;
      std::frexp(a, &exponent);
      EXPECT_EQ(exponent, sa.BinaryExponent()) << static_cast<double>(a);
    }
  }
}

// The kernel's constants held as bytes are what the x87 computes.
TEST(SoftExtended, ConstantsAreTheX87s) {
  for (int i = 0; i < 32; ++i) {
    EXPECT_TRUE(SameBits(std::strtold(("1e" + std::to_string(i)).c_str(), nullptr), AsSoft(kPowersOfTen.units[i])));
  }
  for (int j = 0; j < 16; ++j) {
    EXPECT_TRUE(
        SameBits(std::strtold(("1e" + std::to_string(32 * j)).c_str(), nullptr), AsSoft(kPowersOfTen.thirty_twos[j])));
  }
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(SameBits(std::strtold(("1e" + std::to_string(512 * i)).c_str(), nullptr),
                         AsSoft(kPowersOfTen.five_twelves[i])));
  }
  EXPECT_TRUE(SameBits(0.01L, AsSoft(kSmallestLotExtended)));
  EXPECT_TRUE(SameBits(0.01L, SoftExtended::FromBits(0xa3d70a3d70a3d70aull, 0x3ff8)));
}

}  // namespace
}  // namespace tarvela
