// Sets the decimal separator for one test and restores the previous one.
#pragma once

#include <string>

#include "calc/number/decimal_separator.h"

namespace tarvela {

class SeparatorGuard {
 public:
  explicit SeparatorGuard(const std::string& separator) : previous_(DecimalSeparator()) {
    SetDecimalSeparator(separator);
  }
  ~SeparatorGuard() { SetDecimalSeparator(previous_); }
  SeparatorGuard(const SeparatorGuard&) = delete;
  SeparatorGuard& operator=(const SeparatorGuard&) = delete;

 private:
  std::string previous_;
};

}  // namespace tarvela
