/*
 * Scatters the losses over the month by coin tosses.
 */
#include "calc/loss_schedule.h"

namespace tarvela {

LossDays ScheduleLosses(uint8_t target, RandomSource& random) {
  LossDays days;
  uint8_t placed = 0;
  int cursor = 1;
  while (placed != target) {
    // Past the last day the walk restarts, so losses can stack.
    if (cursor > kTradingDays) cursor = 1;
    if (random.RandomInt(2) == 1) {
      ++placed;
      ++days[cursor];
    }
    ++cursor;
  }
  return days;
}

}  // namespace tarvela
