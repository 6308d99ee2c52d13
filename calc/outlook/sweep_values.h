// The values a sweep plays, as a user types them into a field: numbers kept
// as decimal digits, so that a sweep from 0,1 in steps of 0,1 reaches 0,3
// and not 0,30000000000000004.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvela {

// units × 10^−decimals, exactly; |units| < 10^18.
struct TypedNumber {
  int64_t units = 0;
  int decimals = 0;
};

// A plain decimal: an optional minus sign, digits, and at most one '.' or
// ',' with digits after it (or before it). Nothing when the text is not
// one or when its digits do not fit (|units| < 10^18, at most 18 decimals).
std::optional<TypedNumber> ReadTypedNumber(std::string_view text);

// As a user types it: "-" for a negative number, the separator only before
// decimals that are not all zeros, no zeros after the last digit that
// counts; "0" for zero.
std::string TypedNumberText(TypedNumber number, std::string_view separator);

// The number as a whole number; nothing when it has a fraction.
std::optional<int64_t> WholeNumber(TypedNumber number);

enum class StepsProblem { kNone, kZeroStep, kWrongWay, kTooMany, kTooManyDigits };

struct Steps {
  std::vector<TypedNumber> values;  // empty unless problem is kNone
  StepsProblem problem = StepsProblem::kNone;
};

// from, from + step, from + 2·step, … up to `to` and not past it, each
// from + k·step computed exactly. A step of 0, a step that leads away from
// `to` (from = to gives one value whatever the step's sign), more than
// `most` values, or numbers whose digits do not fit once written with the
// same count of decimals, is a problem and gives no values.
Steps StepValues(TypedNumber from, TypedNumber to, TypedNumber step, size_t most);

}  // namespace tarvela
