// The decimal separator of the user's regional number format: the only state
// the number conversions depend on. Used for reading and for showing numbers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tarvela {

// The current separator: one character (UTF-8 encoded). '.' until set.
const std::string& DecimalSeparator();
void SetDecimalSeparator(std::string_view separator);

// Looks up the decimal point of a locale by name; empty when the locale is
// not available on this system.
using LocaleDecimalPoint = std::function<std::string(const std::string& locale_name)>;
std::string SystemLocaleDecimalPoint(const std::string& locale_name);

// The separator the user's environment asks for, as Linux programs find it:
// the first non-empty of LC_ALL, LC_NUMERIC and LANG names the locale; its
// decimal point's first character is the separator. '.' when none is set or
// the locale reports none.
using EnvironmentLookup = std::function<const char*(const char* name)>;
std::string SeparatorFromEnvironment(const EnvironmentLookup& getenv_fn,
                                     const LocaleDecimalPoint& decimal_point = SystemLocaleDecimalPoint);

// The first character of a UTF-8 text (its lead byte and continuation bytes).
std::string FirstCharacter(std::string_view text);

}  // namespace tarvela
