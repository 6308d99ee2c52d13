#include "calc/number/plural_text.h"

namespace tarvela {

const char* NounAfter(uint64_t count, const NounForms& forms) {
  const uint64_t tens = count % 100, units = count % 10;
  if (tens >= 11 && tens <= 14) return forms.many;
  if (units == 1) return forms.one;
  if (units >= 2 && units <= 4) return forms.few;
  return forms.many;
}

std::string CountedNoun(uint64_t count, const NounForms& forms) {
  return std::to_string(count) + " " + NounAfter(count, forms);
}

}  // namespace tarvela
