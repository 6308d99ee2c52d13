/*
 * Groups digits from the right, so earlier positions stay valid: 12345 gets its gap at 2.
 */
#include "calc/number/grouped_count.h"

namespace tarvela {

std::string GroupedCount(uint64_t count) {
  std::string text = std::to_string(count);
  if (text.size() > 4) {
    for (size_t at = text.size(); at > 3;) text.insert(at -= 3, "\u00a0");
  }
  return text;
}

}  // namespace tarvela
