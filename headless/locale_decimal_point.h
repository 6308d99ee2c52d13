// The decimal point of a locale named by the environment, as the runner
// looks it up on the machine it runs on.
#pragma once

#include <string>

namespace tarvela {

// Natively the C library's locale data. In WebAssembly under node the C
// library knows only its own "C" locale, so the host's locale program is
// asked (it reads the same data as the native runner); empty when it cannot
// tell, as for a locale the system lacks.
std::string RunnerLocaleDecimalPoint(const std::string& locale_name);

}  // namespace tarvela
