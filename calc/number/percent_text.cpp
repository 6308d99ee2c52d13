/*
 * Formats with a full stop first, settles the edge cases on that text, and puts in the caller's
 * separator last.
 */
#include "calc/number/percent_text.h"

#include <cstdio>

#include "calc/number/extended.h"

namespace tarvela {

namespace {

std::string WithSeparator(std::string text, std::string_view separator) {
  const size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, separator);
  return text;
}

}  // namespace

std::string PercentText(double percent, std::string_view separator) {
  char buffer[400];  // room for every finite double written in full
  std::snprintf(buffer, sizeof buffer, "%.2f", percent);
  std::string text = buffer;
  // Tests the rounded text, not a threshold: 0.004 prints as "0.00" and becomes "< 0.01".
  if (percent != 0 && (text == "0.00" || text == "-0.00")) {
    text = percent > 0 ? "< 0.01" : "> -0.01";
  } else if (percent > 0 && percent < 100 && text == "100.00") {
    text = "> 99.99";
  } else if (text == "-0.00") {
    // Only a true negative zero gets here; nonzero values were taken above.
    text = "0.00";
  }
  return WithSeparator(text, separator) + " %";
}

std::string ShareText(uint64_t count, uint64_t total, std::string_view separator) {
  // Extended before the multiplication, so count * 100 cannot wrap around in 64 bits.
  return PercentText(static_cast<double>(static_cast<Extended>(count) * 100 / static_cast<Extended>(total)), separator);
}

}  // namespace tarvela
