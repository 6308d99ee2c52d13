#include "headless/locale_decimal_point.h"

#include "calc/number/decimal_separator.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// Writes the decimal point of the locale into out; 0 when none is known.
// Double quotes only: the body passes through the C preprocessor.
EM_JS(int, tarvela_host_decimal_point, (const char* name, char* out, int size), {
  if (typeof process != "object" || typeof require != "function") return 0;
  try {
    var env = Object.assign({}, process.env, {LC_ALL : UTF8ToString(name)});
    var point = require("child_process").execFileSync("locale", ["decimal_point"], {
      env:
        env, encoding : "utf8", stdio : [ "ignore", "pipe", "ignore" ]
    });
    stringToUTF8(point.split(String.fromCharCode(10))[0], out, size);
    return 1;
  } catch (e) {
    return 0;
  }
});
#endif

namespace tarvela {

std::string RunnerLocaleDecimalPoint(const std::string& locale_name) {
#if defined(__EMSCRIPTEN__)
  char point[16] = {};
  if (tarvela_host_decimal_point(locale_name.c_str(), point, sizeof point) == 0) return {};
  return point;
#else
  return SystemLocaleDecimalPoint(locale_name);
#endif
}

}  // namespace tarvela
