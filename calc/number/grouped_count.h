// Counts as the program writes them for reading: "10 000", "2 400 000".
#pragma once

#include <cstdint>
#include <string>

namespace tarvela {

// "10 000": thousands grouped by a no-break space (U+00A0) from five digits
// on; four digits stay whole ("2500"), as Russian print sets them.
std::string GroupedCount(uint64_t count);

}  // namespace tarvela
