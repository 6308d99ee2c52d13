/*
 * Holds the separator in one process-wide string and derives one from locale names.
 * SeparatorFromEnvironment only returns its answer; it takes effect once passed to
 * SetDecimalSeparator.
 */
#include "calc/number/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

namespace tarvela {

namespace {
std::string g_separator = ".";
}

const std::string& DecimalSeparator() { return g_separator; }

void SetDecimalSeparator(std::string_view separator) {
  g_separator = FirstCharacter(separator);
  if (g_separator.empty()) g_separator = ".";
}

std::string FirstCharacter(std::string_view text) {
  if (text.empty()) return {};
  // Continuation bytes look like 10xxxxxx, so the bytes D9 AB give a length of 2.
  size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  return std::string(text.substr(0, length));
}

std::string SystemLocaleDecimalPoint(const std::string& locale_name) {
  locale_t locale = newlocale(LC_NUMERIC_MASK, locale_name.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return {};
  const char* point = nl_langinfo_l(RADIXCHAR, locale);
  // Copied before freelocale, since the pointer may refer to the locale's own data.
  std::string result = point != nullptr ? point : "";
  freelocale(locale);
  return result;
}

std::string SeparatorFromEnvironment(const EnvironmentLookup& getenv_fn, const LocaleDecimalPoint& decimal_point) {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = getenv_fn(variable);
    // The first non-empty variable decides: if its locale is unavailable the answer is '.', and
    // later variables are not tried.
    if (value == nullptr || *value == '\0') continue;
    const std::string first = FirstCharacter(decimal_point(value));
    return first.empty() ? "." : first;
  }
  return ".";
}

}  // namespace tarvela
