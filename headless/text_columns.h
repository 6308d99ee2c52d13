// Columns of the runner's tables for reading (--text).
#pragma once

#include <cstdint>
#include <string>

namespace tarvela {

// Two decimals with the given decimal separator; from a billion on in
// exponent form.
std::string ColumnNumber(double value, const std::string& separator);

// Padded to a width counted in characters (the separator may take two bytes).
std::string PadLeft(const std::string& text, int width);
std::string PadRight(const std::string& text, int width);

// "1 run", "5 runs".
std::string Plural(int64_t count, const char* one, const char* many);

}  // namespace tarvela
