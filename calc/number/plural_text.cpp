/*
 * Picks a noun's form from the count's last two digits and joins it to the grouped count.
 */
#include "calc/number/plural_text.h"

#include "calc/number/grouped_count.h"

namespace tarvela {

const char* NounAfter(uint64_t count, const NounForms& forms) {
  const uint64_t tens = count % 100, units = count % 10;
  // Goes first: 11 would otherwise match units 1, and 12 units 2.
  if (tens >= 11 && tens <= 14) return forms.many;
  if (units == 1) return forms.one;
  if (units >= 2 && units <= 4) return forms.few;
  return forms.many;
}

std::string CountedNoun(uint64_t count, const NounForms& forms) {
  return GroupedCount(count) + " " + NounAfter(count, forms);
}

}  // namespace tarvela
