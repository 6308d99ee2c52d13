/*
 * Supplies the clock reading that Reseed takes as its state by default, and the one shared
 * generator, constructed on first use.
 */
#include "calc/month/random_source.h"

#include <chrono>

namespace tarvela {

uint32_t MonotonicClockLow32() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

RandomSource& ProgramRandomSource() {
  static RandomSource source;
  return source;
}

}  // namespace tarvela
