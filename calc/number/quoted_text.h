// A user's text as a message quotes it: short enough for a box and free of
// characters that a box cannot show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvela {

// How many characters of a user's text a message quotes.
inline constexpr size_t kQuotedCharacters = 60;

// The UTF-8 text with each control character (C0, DEL, C1) and each byte
// that is not part of a UTF-8 character replaced by U+FFFD; when it holds
// more than `limit` characters, its first `limit` followed by "…". A
// character is never cut in two.
std::string QuotedText(std::string_view text, size_t limit = kQuotedCharacters);

// The characters of a UTF-8 text as QuotedText counts them (a byte that is
// not part of a character counts as one).
size_t TextCharacters(std::string_view text);

}  // namespace tarvela
