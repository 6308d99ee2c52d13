/*
 * Gives the shared walk a rule that places a loss unconditionally.
 */
#include "calc/month/loss_schedule.h"

namespace tarvela {

LossDays ScheduleLosses(uint8_t target, RandomSource& random) {
  return WalkLosses(target, random, [](LossDays& days, int cursor) {
    ++days[cursor];
    return true;
  });
}

}  // namespace tarvela
