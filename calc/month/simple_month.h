// The simple-mode calculation ("Расчитать" on the simple-mode panel): one
// month of 20 trading days at the largest lot the deposit carries, 5 points
// won on every trade of a winning day, 15 points lost on a losing day.
#pragma once

#include "calc/month/month_watch.h"
#include "calc/month/panel.h"
#include "calc/month/random_source.h"

namespace tarvela {

// The watch, when given, sets the starting deposit and sees every slot's
// deposit and every loss.
void SimulateSimpleMonth(Panel& panel, RandomSource& random, MonthWatch* watch = nullptr);

}  // namespace tarvela
