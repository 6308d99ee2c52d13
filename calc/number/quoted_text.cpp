/*
 * Walks UTF-8 text one character at a time, for counting and for quoting. Both loops share one
 * decoder and step over a single byte when it reports 0, so they always advance and agree on what
 * counts as a character.
 */
#include "calc/number/quoted_text.h"

#include <algorithm>
#include <cstdint>

namespace tarvela {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
constexpr char kEllipsis[] = "\xE2\x80\xA6";     // U+2026

// The length of the well-formed UTF-8 character at the start of `text`
// (no overlong forms, no surrogates, nothing past U+10FFFF); 0 when there is
// none. `code` receives its code point.
size_t CharacterAt(std::string_view text, char32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  // Both callers loop only while text remains, so byte 0 exists.
  const uint8_t lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  size_t size = 0;
  char32_t low = 0;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
    code = lead & 0x1F;
    low = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    code = lead & 0x0F;
    low = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    code = lead & 0x07;
    low = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < size) return 0;
  for (size_t i = 1; i < size; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // E0 80 80 decodes to 0, below 0x800, so it is overlong; ED A0 80 gives the surrogate 0xD800; F4
  // 90 80 80 gives 0x110000, past the end.
  if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return size;
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

}  // namespace

size_t TextCharacters(std::string_view text) {
  size_t characters = 0;
  while (!text.empty()) {
    char32_t code = 0;
    const size_t size = CharacterAt(text, code);
    text.remove_prefix(size == 0 ? 1 : size);
    ++characters;
  }
  return characters;
}

std::string QuotedText(std::string_view text, size_t limit) {
  std::string quoted;
  quoted.reserve(std::min(text.size(), limit) + sizeof kEllipsis);
  size_t characters = 0;
  while (!text.empty()) {
    // Checked only while text remains, so a text of exactly `limit` characters gets no ellipsis.
    if (characters == limit) {
      quoted += kEllipsis;
      break;
    }
    char32_t code = 0;
    const size_t size = CharacterAt(text, code);
    // Size comes first: after a failed decode `code` may hold a partial value.
    if (size == 0 || IsControl(code)) {
      quoted += kReplacement;
    } else {
      quoted.append(text.substr(0, size));
    }
    text.remove_prefix(size == 0 ? 1 : size);
    ++characters;
  }
  return quoted;
}

}  // namespace tarvela
