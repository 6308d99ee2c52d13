// A case line that cannot be read; the messages say what is wrong, for the
// runner's users in English and for the window's in Russian.
#pragma once

#include <string>
#include <utility>

namespace tarvela {

struct CaseInputError {
  explicit CaseInputError(std::string english, std::string russian_text = {})
      : message(std::move(english)), russian(std::move(russian_text)) {}

  std::string message;
  std::string russian;  // empty where only the runner can meet the error
  // The control the Russian text starts with, as "«name»: …"; empty when it
  // names none. The window names it by its caption there.
  std::string control;

  const std::string& Russian() const { return russian.empty() ? message : russian; }
};

// A refusal about one control, which the Russian text names first:
// "«name»: " and `russian`.
inline CaseInputError ControlRefusal(const std::string& name, std::string english, const std::string& russian) {
  CaseInputError error{std::move(english), "«" + name + "»: " + russian};
  error.control = name;
  return error;
}

}  // namespace tarvela
