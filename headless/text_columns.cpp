/*
 * Turns numbers and counts into text and pads it to a column's width.
 */
#include "headless/text_columns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarvela {

namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é", C3 A9, counts as one.
int Characters(const std::string& text) {
  int characters = 0;
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return characters;
}

}  // namespace

std::string ColumnNumber(double value, const std::string& separator) {
  char buffer[64];
  // From a billion on the column would overflow, and cents stop mattering.
  std::snprintf(buffer, sizeof buffer, std::fabs(value) < 1e9 ? "%.2f" : "%.4e", value);
  std::string text = buffer;
  // A small negative such as -0.004 rounds to "-0.00"; the sign is dropped.
  if (text == "-0.00") text = "0.00";
  const size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, separator);
  return text;
}

std::string PadLeft(const std::string& text, int width) {
  // A text longer than the width stays whole; without max, the negative difference would become a
  // huge size_t.
  return std::string(static_cast<size_t>(std::max(0, width - Characters(text))), ' ') + text;
}

std::string PadRight(const std::string& text, int width) {
  return text + std::string(static_cast<size_t>(std::max(0, width - Characters(text))), ' ');
}

std::string Plural(int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace tarvela
