// The manual-mode calculation ("Расчитать" on the manual-mode panel): one
// month of 20 trading days with the user's profit, loss and trades a day,
// optionally sizing the lot from a risk percentage of the deposit; it fills
// the daily log and the week table.
#pragma once

#include <cstdint>
#include <functional>

#include "calc/month/loss_schedule.h"
#include "calc/month/month_watch.h"
#include "calc/month/panel.h"
#include "calc/month/random_source.h"

namespace tarvela {

// The watch, when given, sets the starting deposit and sees every slot's
// deposit and every loss.
void SimulateManualMonth(Panel& panel, RandomSource& random, MonthWatch* watch = nullptr);

// The same run with the loss-day walk replaced, so that a month can be
// played on a schedule chosen in advance. The scheduler receives the month's
// loss count and the cap source (the current entries a day).
using ManualScheduler =
    std::function<LossDays(uint8_t loss_count, RandomSource& random, const std::function<int32_t()>& cap)>;
void SimulateManualMonth(Panel& panel, RandomSource& random, const ManualScheduler& schedule,
                         MonthWatch* watch = nullptr);

}  // namespace tarvela
