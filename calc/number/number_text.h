// Conversions between the texts of the fields and labels and numbers, in the
// program's own formats (not the C library's): see each function.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/number/extended.h"

namespace tarvela {

// Every full stop replaced by a comma.
std::string DotToComma(std::string_view text);

// A decimal number with the current decimal separator, optional sign and
// exponent, read digit by digit in extended precision. Throws the real
// conversion error quoting the text.
Extended ParseReal(std::string_view text);

// A number field as the calculations read it, stored as a double. With ','
// as the separator: ParseReal(DotToComma(text)). With any other separator,
// every '.' and ',' first becomes that separator, so "3,17" and "3.17" both
// read as 3.17 wherever the program runs. Overflow error beyond the double
// range.
double ReadReal(std::string_view text);

// The text a field's number is read from by ReadReal: the text after its
// full stops and commas have become the current decimal separator.
std::string NormaliseSeparators(std::string_view text);

// A signed 32-bit integer, decimal or hexadecimal ($1A, 0x1A, x1A). Throws
// the integer conversion error quoting the text.
int32_t ParseInt(std::string_view text);

// Up to 15 significant digits with the current decimal separator, in fixed
// form for exponents -3..15 and in exponent form otherwise.
std::string FormatReal(Extended v);
void AppendReal(std::string& out, Extended v);

std::string FormatInt(int32_t n);
void AppendInt(std::string& out, int32_t n);

}  // namespace tarvela
