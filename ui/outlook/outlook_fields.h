// The outlook's own fields (runs, months, seed, withdrawal, goal): what each
// may hold, read without changing anything the user typed. A value that is
// not one of them is refused with a message in the program's language that
// names the field and what it may hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvela {

// A whole number from `low` to `high`: decimal digits only, blanks around
// them allowed.
std::optional<uint32_t> ParseWholeField(std::string_view text, uint32_t low, uint32_t high);

// A sum read as the calculations read their fields (ReadReal).
std::optional<double> ParseSumField(std::string_view text);

// What each field may hold, as the refusal says it.
inline constexpr char kRunsRange[] = "целое число от 1 до 1 000 000";
inline constexpr char kMonthsRange[] = "целое число от 1 до 120";
inline constexpr char kSeedRange[] = "целое число от 0 до 4 294 967 295";
inline constexpr char kWithdrawalRange[] = "число от 0 до 1E15 (1000 трлн)";
inline constexpr char kGoalRange[] = "число больше 0 и не больше 1E15 (1000 трлн)";

// «Caption»: нужно <range>, а введено «text» (or "а поле пустое"); the text
// as QuotedText shows it.
std::string FieldRefusal(std::string_view caption, std::string_view range, std::string_view text);

}  // namespace tarvela
