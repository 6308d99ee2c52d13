// The outlook's figures as the window and its CSV files name and show them:
// the distributions over runs, their columns, and the numbers' texts.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "calc/outlook/outlook.h"

namespace tarvela {

enum class FigureUnit { kMoney, kPercent, kDays };

struct StatsFigure {
  const char* name;
  std::optional<OutlookStats> OutlookResult::*stats;
  FigureUnit unit;
};

// The rows of the figures table, in order. The first names are those of the
// simple panel's statistics box.
inline const std::array<StatsFigure, 7> kStatsFigures = {{
    {"Итоговый депозит", &OutlookResult::final_deposit, FigureUnit::kMoney},
    {"Максимальная просадка", &OutlookResult::max_drawdown_percent, FigureUnit::kPercent},
    {"Количество дней для \"возврата\"", &OutlookResult::longest_recovery_slots, FigureUnit::kDays},
    {"Общие потери", &OutlookResult::total_losses, FigureUnit::kMoney},
    {"Снято всего", &OutlookResult::withdrawn, FigureUnit::kMoney},
    {"Торговых дней до цели", &OutlookResult::goal_slots, FigureUnit::kDays},
    {"Календарных дней до цели", &OutlookResult::goal_calendar_days, FigureUnit::kDays},
}};

inline const std::array<const char*, 8> kStatsColumns = {"Мин.", "5 %", "25 %", "50 %", "75 %", "95 %", "Макс.",
                                                         "Среднее"};

inline std::array<double, 8> StatsValues(const OutlookStats& s) {
  return {s.min, s.p5, s.p25, s.p50, s.p75, s.p95, s.max, s.mean};
}

// A figure as the window shows it: to hundredths in the program's number
// format (as the panels show deposits), from a million on in millions,
// billions or trillions, from a thousand trillions on to four digits in
// exponent form; percentages with a per-cent sign.
std::string FigureText(double value, FigureUnit unit = FigureUnit::kMoney);

}  // namespace tarvela
