#include "calc/number/calc_error.h"

namespace tarvela {

namespace {

std::string Quoted(std::string_view text, std::string_view rest) {
  std::string message;
  message.reserve(text.size() + rest.size() + 1);
  message.push_back('\'');
  message.append(text);
  message.append(rest);
  return message;
}

}  // namespace

std::string RealConversionMessage(std::string_view text) {
  return Quoted(text, "' is not a valid floating point value");
}

std::string IntegerConversionMessage(std::string_view text) { return Quoted(text, "' is not a valid integer value"); }

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

}  // namespace tarvela
