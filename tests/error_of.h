// The message of the error an action raises, or "no error".
#pragma once

#include <functional>
#include <string>

#include "calc/number/calc_error.h"

namespace tarvela {

inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const CalcError& e) {
    return e.message();
  }
  return "no error";
}

}  // namespace tarvela
