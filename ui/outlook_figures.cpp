#include "ui/outlook_figures.h"

#include <cmath>

#include "calc/number_text.h"
#include "calc/rounding.h"

namespace tarvela {

std::string FigureText(double value, FigureUnit unit) {
  // Hundredths only where the hundredfold is a whole number that fits;
  // beyond that the figure has no fraction worth showing anyway.
  std::string text = std::fabs(value) < 1e15 ? FormatReal(Round2(value)) : FormatReal(value);
  if (unit == FigureUnit::kPercent) text += " %";
  return text;
}

}  // namespace tarvela
