// Percentages as people read them: two decimals, and never rounded into a
// claim the figures do not make. A share of a few runs out of a million is
// not "0,00 %", and one run short of all is not "100,00 %".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/number/decimal_separator.h"

namespace tarvela {

// "12,35 %"; a value above 0 that would read "0,00 %" is "< 0,01 %" (below
// 0: "> -0,01 %"), and a value between 0 and 100 that would read "100,00 %"
// is "> 99,99 %".
std::string PercentText(double percent, std::string_view separator = DecimalSeparator());

// count out of total as PercentText writes it (total above 0): a count
// above 0 never reads as none, a count short of total never as all.
std::string ShareText(uint64_t count, uint64_t total, std::string_view separator = DecimalSeparator());

}  // namespace tarvela
