// Extended-precision arithmetic with the program's floating-point fault rules.
//
// Every real computation runs in the x87 80-bit format (64-bit significand).
// An invalid operation, a division of a non-zero value by zero and an overflow
// are errors raised at the operation that causes them; underflow and inexact
// results are not. The checks are explicit, so the error arises at the same
// operation whatever the hardware's trap settings are.
#pragma once

#include <cfloat>
#include <cstdint>

#if !defined(__x86_64__) && !defined(__i386__)
#error "extended precision needs the x87 80-bit long double of x86"
#endif
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit format");
static_assert(LDBL_MAX_EXP == 16384, "long double must have a 15-bit exponent");

namespace tarvela {

using Extended = long double;

// Raise the fault errors (never return).
[[noreturn]] void RaiseDivisionByZero();
[[noreturn]] void RaiseInvalidOperation();
[[noreturn]] void RaiseOverflow();

inline bool IsInfinite(Extended v) { return __builtin_isinf(v); }

// a × b, rounded to extended. Operands are always finite: no operation is ever
// allowed to produce an infinity or a NaN.
inline Extended Mul(Extended a, Extended b) {
  const Extended r = a * b;
  if (IsInfinite(r)) RaiseOverflow();
  return r;
}

inline Extended Add(Extended a, Extended b) {
  const Extended r = a + b;
  if (IsInfinite(r)) RaiseOverflow();
  return r;
}

inline Extended Sub(Extended a, Extended b) {
  const Extended r = a - b;
  if (IsInfinite(r)) RaiseOverflow();
  return r;
}

inline Extended Div(Extended a, Extended b) {
  if (b == 0) {
    if (a == 0) RaiseInvalidOperation();
    RaiseDivisionByZero();
  }
  const Extended r = a / b;
  if (IsInfinite(r)) RaiseOverflow();
  return r;
}

// Store an extended value into a double: round to nearest, ties to even; a
// value beyond the double range is the overflow error.
inline double ToDouble(Extended v) {
  const double d = static_cast<double>(v);
  if (__builtin_isinf(d)) RaiseOverflow();
  return d;
}

// The extended values nearest to the powers of ten that scaling uses.
struct PowersOfTen {
  Extended units[32];         // 10^0 .. 10^31
  Extended thirty_twos[16];   // 10^(32 j)
  Extended five_twelves[10];  // 10^(512 i)
  PowersOfTen();
};
extern const PowersOfTen kPowersOfTen;

// v × 10^n for n > 0, v ÷ 10^-n for n < 0, as up to three successive roundings
// by 10^(m mod 32), 10^(32 × ((m div 32) mod 16)) and 10^(512 × (m div 512)).
// For n <= -5120 the result is 0. No fault checks: callers inspect the result.
inline Extended ScaleByPowerOfTen(Extended v, int64_t n) {
  if (n == 0) return v;
  if (n <= -5120) return 0.0L * v;  // keeps the sign of v: -0 stays -0
  const bool divide = n < 0;
  const uint64_t m = static_cast<uint64_t>(divide ? -n : n);
  const unsigned low = m % 32;
  const unsigned mid = (m / 32) % 16;
  const uint64_t high = m / 512;  // m < 5120 here, so at most 9
  const PowersOfTen& p = kPowersOfTen;
  if (low != 0) v = divide ? v / p.units[low] : v * p.units[low];
  if (mid != 0) v = divide ? v / p.thirty_twos[mid] : v * p.thirty_twos[mid];
  if (high != 0) v = divide ? v / p.five_twelves[high] : v * p.five_twelves[high];
  return v;
}

}  // namespace tarvela
