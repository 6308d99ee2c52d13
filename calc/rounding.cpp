#include "calc/rounding.h"

namespace tarvela {

int64_t RoundInt(Extended v) {
  // frndint: to nearest, ties to even (the rounding mode is never changed).
  const Extended whole = __builtin_rintl(v);
  // -2^63 and 2^63 are exact in extended precision.
  if (!(whole >= -9223372036854775808.0L && whole < 9223372036854775808.0L)) RaiseInvalidOperation();
  return static_cast<int64_t>(whole);
}

double Round2(double x) {
  const Extended hundredfold = static_cast<Extended>(x) * 100;  // exact: 53 + 7 bits
  const int64_t hundredths = RoundInt(hundredfold);
  return ToDouble(static_cast<Extended>(hundredths) / 100);
}

double MaxLot(double deposit, double margin) {
  Extended r = Div(deposit, margin);
  r = Div(r, 100);
  return Round2(ToDouble(r));
}

}  // namespace tarvela
