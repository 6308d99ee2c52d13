/*
 * Hands the month to the simple or the manual calculation; a mode other than kSimple plays the
 * manual one.
 */
#include "calc/month/simulate_month.h"

#include "calc/month/manual_month.h"
#include "calc/month/simple_month.h"

namespace tarvela {

void SimulateMonth(CalculationMode mode, Panel& panel, RandomSource& random, MonthWatch* watch) {
  if (mode == CalculationMode::kSimple) {
    SimulateSimpleMonth(panel, random, watch);
  } else {
    SimulateManualMonth(panel, random, watch);
  }
}

}  // namespace tarvela
