// What every fuzz target asserts when a run ends with an error: the error is
// one of the program's own, with one of its messages.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/number/calc_error.h"

namespace tarvela {

[[noreturn]] inline void FuzzFailure(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

inline bool IsSystemMessage(std::string_view message) {
  if (message == kDivisionByZeroMessage || message == kInvalidOperationMessage || message == kOverflowMessage) {
    return true;
  }
  for (std::string_view tail : {std::string_view("' is not a valid floating point value"),
                                std::string_view("' is not a valid integer value")}) {
    if (message.size() >= tail.size() + 1 && message.front() == '\'' &&
        message.substr(message.size() - tail.size()) == tail) {
      return true;
    }
  }
  return false;
}

}  // namespace tarvela
