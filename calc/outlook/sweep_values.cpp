/*
 * Does exact decimal arithmetic on typed numbers, held as integer units with a count of decimals.
 * Text is read into that form, a range is expanded into steps once its three numbers share the
 * same count of decimals, and a number is written back without idle zeros. Size is checked before
 * each multiplication by ten, so the units stay below 10^18 and int64_t does not overflow.
 */
#include "calc/outlook/sweep_values.h"

#include <algorithm>

namespace tarvela {

namespace {

constexpr int64_t kUnitsLimit = 1'000'000'000'000'000'000;  // 10^18
constexpr int kMostDecimals = 18;

// number with `decimals` decimals, when its units still fit.
std::optional<int64_t> UnitsAt(TypedNumber number, int decimals) {
  int64_t units = number.units;
  for (int i = number.decimals; i < decimals; ++i) {
    // Units below 10^17 in size are still below 10^18 after the multiplication.
    if (units >= kUnitsLimit / 10 || units <= -kUnitsLimit / 10) return std::nullopt;
    units *= 10;
  }
  return units;
}

}  // namespace

std::optional<TypedNumber> ReadTypedNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  TypedNumber number;
  bool separator = false;
  bool digits = false;
  for (const char c : text) {
    if (c == '.' || c == ',') {
      if (separator) return std::nullopt;
      separator = true;
    } else if (c >= '0' && c <= '9') {
      // At most 10^17 - 1 gets past this, and with a last digit of 9 that becomes 10^18 - 1, the
      // largest units allowed. Leading zeros use up no room.
      if (number.units >= kUnitsLimit / 10) return std::nullopt;
      number.units = number.units * 10 + (c - '0');
      if (separator && ++number.decimals > kMostDecimals) return std::nullopt;
      digits = true;
    } else {
      return std::nullopt;
    }
  }
  // Refuses "", "-" and ",", while "5," and ",5" are read as 5 and 0,5.
  if (!digits) return std::nullopt;
  if (negative) number.units = -number.units;
  return number;
}

std::string TypedNumberText(TypedNumber number, std::string_view separator) {
  // Zeros after the last digit that counts are no part of what a user types.
  while (number.decimals > 0 && number.units % 10 == 0) {
    number.units /= 10;
    --number.decimals;
  }
  const bool negative = number.units < 0;
  // |units| < 10^18 fits an int64 with either sign.
  std::string digits = std::to_string(negative ? -number.units : number.units);
  const auto decimals = static_cast<size_t>(number.decimals);
  // Makes sure a digit stands before the separator: 5 with 2 decimals is padded to "005" and comes
  // out as 0,05.
  if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  std::string text = negative ? "-" : "";
  text += digits.substr(0, digits.size() - decimals);
  if (decimals > 0) {
    text += separator;
    text += digits.substr(digits.size() - decimals);
  }
  return text;
}

std::optional<int64_t> WholeNumber(TypedNumber number) {
  // Takes the decimals off one at a time: 200 with 2 decimals gives 2, while 250 becomes 25 and
  // then stops at the 5.
  for (int i = 0; i < number.decimals; ++i) {
    if (number.units % 10 != 0) return std::nullopt;
    number.units /= 10;
  }
  return number.units;
}

Steps StepValues(TypedNumber from, TypedNumber to, TypedNumber step, size_t most) {
  Steps steps;
  const int decimals = std::max({from.decimals, to.decimals, step.decimals});
  const std::optional<int64_t> first = UnitsAt(from, decimals), last = UnitsAt(to, decimals),
                               stride = UnitsAt(step, decimals);
  if (!first || !last || !stride) {
    steps.problem = StepsProblem::kTooManyDigits;
    return steps;
  }
  if (*stride == 0) {
    steps.problem = StepsProblem::kZeroStep;
    return steps;
  }
  // Both below 10^18 in size: the difference fits.
  const int64_t span = *last - *first;
  if ((span > 0 && *stride < 0) || (span < 0 && *stride > 0)) {
    steps.problem = StepsProblem::kWrongWay;
    return steps;
  }
  // Span and stride agree in sign here, so the quotient is not negative, and its truncation keeps
  // the last value from passing `to`. From 0,1 to 1 in steps of 0,4 the span is 9 and the stride
  // 4, so 9 / 4 + 1 = 3 values: 0,1, 0,5 and 0,9.
  const auto count = static_cast<uint64_t>(span / *stride) + 1;
  if (count > most) {
    steps.problem = StepsProblem::kTooMany;
    return steps;
  }
  // Every value lies between from and to, so its units fit too.
  for (uint64_t k = 0; k < count; ++k) {
    steps.values.push_back(TypedNumber{*first + static_cast<int64_t>(k) * *stride, decimals});
  }
  return steps;
}

}  // namespace tarvela
