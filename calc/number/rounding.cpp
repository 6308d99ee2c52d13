#include "calc/number/rounding.h"

namespace tarvela {

namespace {

// v rounded to the nearest whole number, ties to even, still in extended
// form; outside the signed 64-bit range it is the invalid-operation error.
inline Extended WholeInIntegerRange(Extended v) {
  // frndint: to nearest, ties to even (the rounding mode is never changed).
  const Extended whole = __builtin_rintl(v);
  // -2^63 and 2^63 are exact in extended precision.
  if (!(whole >= -9223372036854775808.0L && whole < 9223372036854775808.0L)) RaiseInvalidOperation();
  return whole;
}

}  // namespace

int64_t RoundInt(Extended v) { return static_cast<int64_t>(WholeInIntegerRange(v)); }

double Round2(double x) {
  const Extended hundredfold = static_cast<Extended>(x) * 100;  // exact: 53 + 7 bits
  // The count of hundredths stays in extended form: every such whole number
  // is exact there, so this is RoundInt's count without the slow trip
  // through an integer register. Adding +0 turns a count of -0 into 0, as
  // the integer would.
  const Extended hundredths = WholeInIntegerRange(hundredfold) + 0.0L;
  return ToDouble(hundredths / 100);
}

double MaxLot(double deposit, double margin) {
  Extended r = Div(deposit, margin);
  r = Div(r, 100);
  return Round2(ToDouble(r));
}

}  // namespace tarvela
