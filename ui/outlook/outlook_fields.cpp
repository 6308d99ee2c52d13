/*
 * Reads the text of one field into a number, or into nothing when it does not qualify, and words
 * the refusal separately, so a caller can test a field without reporting it.
 */
#include "ui/outlook/outlook_fields.h"

#include "calc/number/calc_error.h"
#include "calc/number/number_text.h"
#include "calc/number/quoted_text.h"

namespace tarvela {

std::optional<uint32_t> ParseWholeField(std::string_view text, uint32_t low, uint32_t high) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // The value is at most `high` before each step, so ten times it plus a digit fits easily. With
    // `high` 120, "1200" passes through 1, 12 and 120 and is refused at 1200.
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > high) return std::nullopt;  // before it could leave 64 bits
  }
  if (value < low) return std::nullopt;
  return static_cast<uint32_t>(value);
}

// Only the conversion is judged here; the caller checks the range.
std::optional<double> ParseSumField(std::string_view text) {
  try {
    return ReadReal(text);
  } catch (const CalcError&) {
    return std::nullopt;  // the field's own refusal says more than the conversion error
  }
}

std::string FieldRefusal(std::string_view caption, std::string_view range, std::string_view text) {
  std::string message = "«";
  message += caption;
  message += "»: нужно ввести ";
  message += range;
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    message += ", а поле пустое";
  } else {
    message += ", а введено «";
    message += QuotedText(text);
    message += "»";
  }
  return message;
}

}  // namespace tarvela
