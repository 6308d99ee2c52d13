/*
 * Builds conversion messages around the offending text and prepares messages for the error box.
 * ErrorBoxText settles the closing full stop; DisplayedBoxText then takes that result apart from
 * its ends to shorten a long quoted text.
 */
#include "calc/number/calc_error.h"

#include "calc/number/quoted_text.h"

namespace tarvela {

namespace {

// Adds only the opening quote; the closing one is the first character of rest.
std::string Quoted(std::string_view text, std::string_view rest) {
  std::string message;
  message.reserve(text.size() + rest.size() + 1);
  message.push_back('\'');
  message.append(text);
  message.append(rest);
  return message;
}

}  // namespace

std::string RealConversionMessage(std::string_view text) { return Quoted(text, kRealRest); }

std::string IntegerConversionMessage(std::string_view text) { return Quoted(text, kIntegerRest); }

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Compared unsigned so that bytes from 0x80 up, as in UTF-8 letters, also get a stop.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

std::string DisplayedBoxText(std::string_view box_text) {
  std::string_view rest = box_text;
  if (rest.empty() || rest.front() != '\'') return std::string(box_text);
  rest.remove_prefix(1);
  if (rest.ends_with('.')) rest.remove_suffix(1);
  for (const std::string_view kind : {kRealRest, kIntegerRest}) {
    if (!rest.ends_with(kind)) continue;
    const std::string_view quoted = rest.substr(0, rest.size() - kind.size());
    if (TextCharacters(quoted) <= kQuotedCharacters) break;
    // The tail is cut from box_text, not rest, so a full stop removed above reappears.
    return '\'' + QuotedText(quoted) + std::string(box_text.substr(1 + quoted.size()));
  }
  return std::string(box_text);
}

}  // namespace tarvela
