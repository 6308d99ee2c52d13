// The one error type of the program. Errors end the running handler; the
// window layer shows ErrorBoxText(message) in the error box.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace tarvela {

class CalcError : public std::exception {
 public:
  explicit CalcError(std::string message) : message_(std::move(message)) {}
  // The whole message; a text quoted in it may hold any byte, NUL included,
  // which what() would cut short.
  const std::string& message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

inline constexpr std::string_view kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr std::string_view kInvalidOperationMessage = "Invalid floating point operation";
inline constexpr std::string_view kOverflowMessage = "Floating point overflow";

// What follows the quoted text in the two conversion messages.
inline constexpr std::string_view kRealRest = "' is not a valid floating point value";
inline constexpr std::string_view kIntegerRest = "' is not a valid integer value";

// "'<text>' is not a valid floating point value"
std::string RealConversionMessage(std::string_view text);
// "'<text>' is not a valid integer value"
std::string IntegerConversionMessage(std::string_view text);

// The text of the error box: the message, with a full stop appended when its
// last byte sorts after '.'.
std::string ErrorBoxText(std::string_view message);

// What the error box displays of its text: a conversion error's quoted text
// of more than kQuotedCharacters characters cut as QuotedText cuts it;
// every other text as it is. The message itself stays whole.
std::string DisplayedBoxText(std::string_view box_text);

}  // namespace tarvela
