// A case line that cannot be run; the message says what is wrong.
#pragma once

#include <string>

namespace tarvela {

struct CaseInputError {
  std::string message;
};

}  // namespace tarvela
