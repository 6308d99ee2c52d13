// The month of either calculation, as its panel's "Расчитать" plays it.
#pragma once

#include "calc/month/month_watch.h"
#include "calc/month/panel.h"
#include "calc/month/random_source.h"

namespace tarvela {

// Which of the two calculations a panel runs.
enum class CalculationMode { kSimple, kManual };

// The simple or the manual month on the panel; a watch, when given, takes
// part as the outlook needs (see MonthWatch).
void SimulateMonth(CalculationMode mode, Panel& panel, RandomSource& random, MonthWatch* watch = nullptr);

}  // namespace tarvela
