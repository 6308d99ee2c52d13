// How the outlook takes part in a month that the panel's own calculation
// plays: where the month starts, and what each slot and each loss did to the
// deposit. A month played without a watch is the month "Расчитать" plays.
#pragma once

#include "calc/number/extended.h"

namespace tarvela {

class MonthWatch {
 public:
  virtual ~MonthWatch() = default;

  // Given the starting deposit as read from its field (read as always, so a
  // bad text fails as always), the deposit the month starts from.
  virtual double StartingDeposit(double field_value) { return field_value; }
  // The deposit at the end of each of the month's 20 slots, traded or not.
  virtual void SlotEnded(double /*deposit*/) {}
  // The lot a trading day computed, before the day is played: 0 when the
  // risk-sized lot rounds to nothing. A slot that computes no lot (the
  // deposit too small, the month drained) does not call this.
  virtual void LotChosen(double /*lot*/) {}
  // The money a losing day took off the deposit, 0 included.
  virtual void LossTaken(Extended /*money*/) {}
};

}  // namespace tarvela
