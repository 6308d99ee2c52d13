/*
 * Writes a sweep as CSV text: the table of its points, and the block of settings that the window
 * puts above it.
 */
#include "ui/sweep/sweep_csv.h"

#include "calc/outlook/sweep_pick.h"
#include "ui/outlook/figure_texts.h"
#include "ui/outlook/outlook_csv.h"

namespace tarvela {

std::string SweepCsv(const std::string& caption, const std::vector<SweepPoint>& points, unsigned drawdown,
                     std::optional<size_t> pick) {
  std::string out;
  // Seventeen headings, in the order in which the rows below are built: a column added here needs
  // its cell there at the same place.
  AppendCsvRow(out, {caption, "Прогонов", "Слив депо", "Просадка не меньше " + std::to_string(drawdown) + " %",
                     "Итоговый депозит ниже начального", "Прогоны с ошибкой", kRunawayCaption,
                     "Прогоны без сделок (лот 0)", "Торговых дней рассчитано", "Дней с лотом 0", "Итоговый депозит 5 %",
                     "25 %", "50 %", "75 %", "95 %", "Первая ошибка", "Подбор"});
  for (size_t i = 0; i < points.size(); ++i) {
    const SweepFigures& f = points[i].figures;
    std::vector<std::string> row = {points[i].value,
                                    std::to_string(f.runs),
                                    std::to_string(f.drained),
                                    std::to_string(BadRuns(f, BadOutcome::kDrawdown, drawdown)),
                                    std::to_string(f.ended_below_start),
                                    std::to_string(f.failed),
                                    std::to_string(f.runaway),
                                    std::to_string(f.runs_without_trade),
                                    std::to_string(f.days_played),
                                    std::to_string(f.zero_lot_days)};
    // The percentiles lie in the headings' order, 5 % first; a point without a final deposit gets
    // five empty cells, so the two columns after them stay in place.
    for (size_t p = 0; p < 5; ++p) row.push_back(f.final_deposit ? CsvNumber((*f.final_deposit)[p]) : "");
    row.push_back(points[i].outlook.first_failure.value_or(""));
    // An empty pick equals no index, so without a pick the column stays blank.
    row.push_back(pick == i ? "да" : "");
    AppendCsvRow(out, row);
  }
  return out;
}

std::string SweepSettingsCsv(const SweepCsvSettings& settings) {
  std::string values;
  // One cell, the values parted by spaces: 1, 2 and 3 give "1 2 3".
  for (const std::string& value : settings.values) values += (values.empty() ? "" : " ") + value;
  const OutlookSettings& o = settings.outlook;
  std::string out;
  AppendCsvRow(out, {"Изменяемое поле", settings.caption});
  AppendCsvRow(out, {"Значения", values});
  AppendCsvRow(out, {"Прогонов", std::to_string(o.runs)});
  AppendCsvRow(out, {"Месяцев подряд", std::to_string(o.months)});
  AppendCsvRow(out, {"Начальное число", std::to_string(o.seed)});
  AppendCsvRow(out, {"Ежемесячное снятие", CsvNumber(o.withdrawal)});
  // A goal that is not set gives an empty cell, not a 0, which would read as a goal of nothing.
  AppendCsvRow(out, {"Финансовая цель", o.goal ? CsvNumber(*o.goal) : ""});
  AppendCsvRow(out, {"Плохой исход", settings.bad_outcome});
  AppendCsvRow(out, {"Просадка D, %", std::to_string(settings.drawdown)});
  AppendCsvRow(out, {"Предел L, %", settings.limit});
  AppendCsvRow(out, {});
  return out;
}

}  // namespace tarvela
