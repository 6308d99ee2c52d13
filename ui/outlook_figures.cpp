/*
 * Turns a figure into display text: ScaleFor picks either a divisor with its unit or the exponent
 * form, and the percent sign is added last.
 */
#include "ui/outlook_figures.h"

#include <charconv>

#include "calc/number/number_text.h"
#include "calc/number/rounding.h"
#include "ui/deposit_scale.h"

namespace tarvela {

namespace {

// The value to four significant digits, for the exponent form.
double FourDigits(double value) {
  char buffer[32];
  // Precision 3 keeps one digit before the point and three after it: 1.23456e15 is written as
  // 1.235e+15 and reads back as 1235000000000000.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 3);
  double rounded = value;
  std::from_chars(buffer, written.ptr, rounded);
  return rounded;
}

}  // namespace

std::string FigureText(double value, FigureUnit unit) {
  const DepositScale scale = ScaleFor(value);
  std::string text;
  if (scale.exponent) {
    text = FormatReal(FourDigits(value));
  } else {
    text = FormatReal(Round2(value / scale.divisor));
    if (*scale.unit != '\0') text = text + ' ' + scale.unit;
  }
  if (unit == FigureUnit::kPercent) text += " %";
  return text;
}

}  // namespace tarvela
