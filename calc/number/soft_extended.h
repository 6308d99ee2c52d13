// The x87 80-bit extended format as a type of its own, for processors that
// have no x87 (arm64, WebAssembly) and, when the build asks for it, for
// x86-64 too. Every operation is soft-fp's, one rounding to nearest with ties
// to even at a 64-bit significand, subnormals and all, so each result is the
// x87's bit for bit. Integers and doubles convert exactly, as they do into
// the x87's registers, so mixed expressions round as they do there; the
// store to double is one rounding and must be asked for.
#pragma once

#include <concepts>
#include <cstdint>

#include "calc/number/soft_fp/soft_xf.h"

namespace tarvela {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0
  SoftExtended(double value) : value_(tarvela_xf_from_double(value)) {}
  template <std::signed_integral T>
  SoftExtended(T value) : value_(tarvela_xf_from_int64(static_cast<int64_t>(value))) {}
  template <std::unsigned_integral T>
  SoftExtended(T value) : value_(tarvela_xf_from_uint64(static_cast<uint64_t>(value))) {}
  // A long double is another format on every processor but x86 (and there
  // would pass through a double): never taken.
  SoftExtended(long double) = delete;

  // The x87's ten bytes: the significand with its integer bit, and the sign
  // with the 15-bit exponent.
  static constexpr SoftExtended FromBits(uint64_t significand, uint16_t sign_exponent) {
    SoftExtended v;
    v.value_ = {significand, sign_exponent};
    return v;
  }
  constexpr uint64_t significand() const { return value_.low; }
  constexpr uint16_t sign_exponent() const { return static_cast<uint16_t>(value_.high); }

  // One rounding to the nearest double; beyond its range, an infinity.
  explicit operator double() const { return tarvela_xf_to_double(value_); }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return SoftExtended(tarvela_xf_add(a.value_, b.value_));
  }
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return SoftExtended(tarvela_xf_sub(a.value_, b.value_));
  }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b) {
    return SoftExtended(tarvela_xf_mul(a.value_, b.value_));
  }
  friend SoftExtended operator/(SoftExtended a, SoftExtended b) {
    return SoftExtended(tarvela_xf_div(a.value_, b.value_));
  }
  // The sign flipped, as the x87's change of sign does: -0 from 0.
  friend constexpr SoftExtended operator-(SoftExtended a) {
    return FromBits(a.significand(), static_cast<uint16_t>(a.sign_exponent() ^ 0x8000u));
  }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // As the x87 compares: -0 equals 0, a NaN is unordered with everything.
  friend bool operator==(SoftExtended a, SoftExtended b) { return tarvela_xf_compare(a.value_, b.value_) == 0; }
  friend bool operator<(SoftExtended a, SoftExtended b) { return tarvela_xf_compare(a.value_, b.value_) == -1; }
  friend bool operator>(SoftExtended a, SoftExtended b) { return tarvela_xf_compare(a.value_, b.value_) == 1; }
  friend bool operator<=(SoftExtended a, SoftExtended b) {
    const int order = tarvela_xf_compare(a.value_, b.value_);
    return order == -1 || order == 0;
  }
  friend bool operator>=(SoftExtended a, SoftExtended b) {
    const int order = tarvela_xf_compare(a.value_, b.value_);
    return order == 1 || order == 0;
  }

  bool IsInfinite() const { return (sign_exponent() & 0x7fffu) == 0x7fffu && significand() == (uint64_t{1} << 63); }
  // The nearest whole number, ties to even, as the x87's integer store
  // gives it; beyond the int64 range, INT64_MIN.
  int64_t NearestInt64() const { return tarvela_xf_to_int64(value_); }
  // The nearest whole number, ties to even, still in this form (frndint).
  SoftExtended NearestWhole() const {
    // From 2^63 on (and for an infinity or a NaN) every value is whole.
    if ((sign_exponent() & 0x7fffu) >= 16383 + 63) return *this;
    const SoftExtended whole = NearestInt64();
    // The sign stays: -0.3 (and -0) round to -0.
    return whole == 0 && (sign_exponent() & 0x8000u) != 0 ? -whole : whole;
  }
  // e with v = f × 2^e, 0.5 <= |f| < 1, for a finite value other than 0.
  int BinaryExponent() const {
    const int field = sign_exponent() & 0x7fff;
    if (field != 0) return field - 16382;
    // A subnormal: m × 2^-16445 with the leading bit of m at 63 - clz.
    return 63 - __builtin_clzll(significand()) - 16444;
  }

 private:
  explicit SoftExtended(TarvelaXF value) : value_(value) {}

  TarvelaXF value_{0, 0};
};

}  // namespace tarvela
