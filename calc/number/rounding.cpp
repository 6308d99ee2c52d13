#include "calc/number/rounding.h"

namespace tarvela {

namespace {

// -2^63 and 2^63, exact in extended precision.
const Extended kLowestWhole = INT64_MIN;
const Extended kBeyondWhole = uint64_t{1} << 63;

// v rounded to the nearest whole number, ties to even, still in extended
// form; outside the signed 64-bit range it is the invalid-operation error.
inline Extended WholeInIntegerRange(Extended v) {
  const Extended whole = NearestWhole(v);
  if (!(whole >= kLowestWhole && whole < kBeyondWhole)) RaiseInvalidOperation();
  return whole;
}

}  // namespace

int64_t RoundInt(Extended v) { return NearestInt64(WholeInIntegerRange(v)); }

double Round2(double x) {
  const Extended hundredfold = static_cast<Extended>(x) * 100;  // exact: 53 + 7 bits
  // The count of hundredths stays in extended form: every such whole number
  // is exact there, so this is RoundInt's count without the slow trip
  // through an integer register. Adding +0 turns a count of -0 into 0, as
  // the integer would.
  const Extended hundredths = WholeInIntegerRange(hundredfold) + Extended(0);
  return ToDouble(hundredths / 100);
}

double MaxLot(double deposit, double margin) {
  Extended r = Div(deposit, margin);
  r = Div(r, 100);
  return Round2(ToDouble(r));
}

}  // namespace tarvela
