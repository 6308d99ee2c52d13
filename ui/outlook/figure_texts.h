// The outlook's figures as the window and its CSV files name and show them:
// the distributions over runs, their columns, and the numbers' texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/outlook/outlook.h"

namespace tarvela {

// kDeposit: money ranked with the cap (kDepositCap), so a value there is
// "at least" that.
enum class FigureUnit { kMoney, kDeposit, kPercent, kDays };

struct StatsFigure {
  const char* name;
  std::optional<OutlookStats> OutlookResult::*stats;
  FigureUnit unit;
};

// The rows of the figures table, in order. The first names are those of the
// simple panel's statistics box.
inline const std::array<StatsFigure, 7> kStatsFigures = {{
    {"Итоговый депозит", &OutlookResult::final_deposit, FigureUnit::kDeposit},
    {"Максимальная просадка", &OutlookResult::max_drawdown_percent, FigureUnit::kPercent},
    {"Количество дней для \"возврата\"", &OutlookResult::longest_recovery_slots, FigureUnit::kDays},
    {"Общие потери", &OutlookResult::total_losses, FigureUnit::kMoney},
    {"Снято всего", &OutlookResult::withdrawn, FigureUnit::kMoney},
    {"Торговых дней до цели", &OutlookResult::goal_slots, FigureUnit::kDays},
    {"Календарных дней до цели", &OutlookResult::goal_calendar_days, FigureUnit::kDays},
}};

// The runs whose final deposit is at the cap, whether their months all
// finished or one gave out there (runaway), as the window and the CSV
// files name them; and the runaway runs alone, as the CSV files name them.
inline constexpr char kAtCapCaption[] = "Депозит дошёл до предела расчёта (≥ 1000 трлн)";
inline constexpr char kRunawayCaption[] = "Расчёт месяца остановлен на пределе";
uint32_t RunsAtCap(const OutlookResult& result);

// The days the runs that did not fail played, the zero-lot days of them and
// the runs that never traded, as the CSV files and the printout name them.
inline constexpr char kDaysPlayedCaption[] = "Торговых дней в прогонах без ошибки";
inline constexpr char kZeroLotDaysCaption[] = "Из них дней с лотом 0 (сделок не было)";
inline constexpr char kRunsWithoutTradeCaption[] = "Прогоны без единой сделки";

// "5 из 300 (1,67 %)", "0 из 10 000 (0,00 %)": a count as a share of a total
// above 0, both grouped as GroupedCount writes them.
std::string CountOfText(uint64_t count, uint64_t total);

// "Лот 0 в 5 торговых днях из 20 (25,00 %): сделок не было.", the words
// agreeing with the numbers (days_played above 0).
std::string ZeroLotDaysText(uint64_t zero_lot_days, uint64_t days_played);

// A run's error as the outlook names it: the calculation's own text (the
// error box's, which the panels show as it is) and what it means in
// Russian: "Invalid floating point operation. (недопустимое действие …)".
std::string FailureText(const std::string& box_text);

inline const std::array<const char*, 8> kStatsColumns = {"Мин.", "5 %",  "25 %",  "50 %",
                                                         "75 %", "95 %", "Макс.", "Среднее"};

inline std::array<double, 8> StatsValues(const OutlookStats& s) {
  return {s.min, s.p5, s.p25, s.p50, s.p75, s.p95, s.max, s.mean};
}

// A number to hundredths in the program's number format, as the panels
// show deposits; from 1E13 on, where a double keeps no hundredths, to its
// 15 digits.
std::string HundredthsText(double value);

// A figure as the windows, their printouts and charts show it: money as
// MoneyText writes it, with `digits` significant digits from a million on;
// a sum at or beyond the cap (a capped deposit, or losses taken on deposits
// beyond it) as kAtCapText; percentages as PercentText, from a million on
// as money with a per-cent sign; days whole, a mean of them to hundredths.
std::string FigureText(double value, FigureUnit unit = FigureUnit::kMoney, int digits = 3);

// Neighbouring figures of one table's row or column: FigureText, with more
// digits where two that differ would read alike.
std::vector<std::string> FigureTexts(const std::vector<double>& values, FigureUnit unit);

// The cells of a figure's row in the window's table, in kStatsColumns
// order. Where deposits reached the cap the mean is over capped values,
// and so only a lower bound: "≥ " marks it.
std::array<std::string, 8> StatsTexts(const OutlookStats& stats, FigureUnit unit);

}  // namespace tarvela
