// Extended-precision arithmetic with the program's floating-point fault rules.
//
// Every real computation runs in the x87 80-bit format (64-bit significand):
// on x86 the native long double, elsewhere (and on x86 when the build sets
// TARVELA_SOFT_EXTENDED) SoftExtended, the same format in software, bit for
// bit.
// An invalid operation, a division of a non-zero value by zero and an overflow
// are errors raised at the operation that causes them; underflow and inexact
// results are not. The checks are explicit, so the error arises at the same
// operation whatever the hardware's trap settings are.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(TARVELA_SOFT_EXTENDED) || !(defined(__x86_64__) || defined(__i386__))
#define TARVELA_NATIVE_EXTENDED 0
#include "calc/number/soft_extended.h"
#else
#define TARVELA_NATIVE_EXTENDED 1
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit format");
static_assert(LDBL_MAX_EXP == 16384, "long double must have a 15-bit exponent");
#endif

namespace tarvela {

#if TARVELA_NATIVE_EXTENDED
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

// Raise the fault errors (never return).
[[noreturn]] void RaiseDivisionByZero();
[[noreturn]] void RaiseInvalidOperation();
[[noreturn]] void RaiseOverflow();

#if TARVELA_NATIVE_EXTENDED
inline bool IsInfinite(Extended v) { return __builtin_isinf(v); }

// The value of the x87's ten bytes: the significand with its integer bit,
// and the sign with the 15-bit exponent.
inline Extended ExtendedFromBits(uint64_t significand, uint16_t sign_exponent) {
  Extended v = 0;
  std::memcpy(&v, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<char*>(&v) + sizeof significand, &sign_exponent, sizeof sign_exponent);
  return v;
}

inline uint64_t SignificandOf(Extended v) {
  uint64_t significand = 0;
  std::memcpy(&significand, &v, sizeof significand);
  return significand;
}

inline uint16_t SignExponentOf(Extended v) {
  uint16_t sign_exponent = 0;
  std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&v) + sizeof(uint64_t), sizeof sign_exponent);
  return sign_exponent;
}

// The nearest whole number, ties to even (frndint; the rounding mode is
// never changed from round to nearest).
inline Extended NearestWhole(Extended v) { return __builtin_rintl(v); }

// v rounded to the nearest whole number, ties to even, for |v| < 2^63: the
// x87's integer store.
inline int64_t NearestInt64(Extended v) {
  int64_t whole;
  asm("fistpll %0" : "=m"(whole) : "t"(v) : "st");
  return whole;
}

// e with v = f × 2^e, 0.5 <= |f| < 1, for a finite v other than 0.
inline int BinaryExponent(Extended v) {
  int exponent = 0;
  std::frexp(v, &exponent);
  return exponent;
}
#else
inline bool IsInfinite(Extended v) { return v.IsInfinite(); }

inline Extended ExtendedFromBits(uint64_t significand, uint16_t sign_exponent) {
  return SoftExtended::FromBits(significand, sign_exponent);
}

inline uint64_t SignificandOf(Extended v) { return v.significand(); }

inline uint16_t SignExponentOf(Extended v) { return v.sign_exponent(); }

inline Extended NearestWhole(Extended v) { return v.NearestWhole(); }

inline int64_t NearestInt64(Extended v) { return v.NearestInt64(); }

inline int BinaryExponent(Extended v) { return v.BinaryExponent(); }
#endif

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
  if (n <= -5120) return Extended(0) * v;  // keeps the sign of v: -0 stays -0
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
