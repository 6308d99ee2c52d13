/*
 * Turns a finished outlook into two CSV texts, one of summary figures and one of single runs. Both
 * builders collect a row as a vector of strings and pass it to AppendCsvRow, which sends each
 * field through CsvField, so callers hand over raw text and never quote it themselves. No state is
 * kept between calls: the text grows in a local string and is returned.
 */
#include "ui/outlook/outlook_csv.h"

#include <vector>

#include "ui/outlook/figure_texts.h"

namespace tarvela {

namespace {

std::string Count(uint64_t n) { return std::to_string(n); }

}  // namespace

// Delimiters go between fields, so empty fields at the end still hold their columns: the fields a,
// empty, empty give a;; and the line's end.
void AppendCsvRow(std::string& out, const std::vector<std::string>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += kCsvDelimiter;
    out += CsvField(fields[i]);
  }
  out += "\r\n";
}

std::string CsvNumber(double value) { return HundredthsText(value); }

// Inner quotes are doubled and the whole is wrapped in quotes: a;"b" becomes "a;""b""". Text
// without a special character, an empty one included, comes back unchanged.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(std::string{kCsvDelimiter, '"', '\r', '\n'}) == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string FiguresCsv(const OutlookResult& result) {
  std::string out;
  std::vector<std::string> header = {"Показатель", "Значение"};
  for (const char* column : kStatsColumns) header.emplace_back(column);
  AppendCsvRow(out, header);
  // These rows have two fields and end there, shorter than the header; the statistics columns are
  // not padded.
  const auto single = [&out](const char* name, const std::string& value) { AppendCsvRow(out, {name, value}); };
  const OutlookSettings& s = result.settings;
  single("Прогонов", Count(s.runs));
  single("Месяцев подряд", Count(s.months));
  single("Начальное число", Count(s.seed));
  single("Ежемесячное снятие", CsvNumber(s.withdrawal));
  // No goal gives an empty field, not a zero, so the two can be told apart.
  single("Финансовая цель", s.goal ? CsvNumber(*s.goal) : "");
  single("Слив депо", Count(result.drained));
  single(kAtCapCaption, Count(RunsAtCap(result)));
  single(kRunawayCaption, Count(result.runaway));
  single("Прогоны с ошибкой", Count(result.failed));
  single("Первая ошибка", result.first_failure.value_or(""));
  single(kDaysPlayedCaption, Count(result.days_played));
  single(kZeroLotDaysCaption, Count(result.zero_lot_days));
  single(kRunsWithoutTradeCaption, Count(result.runs_without_trade));
  single("Цель достигнута", result.goal_reached ? Count(*result.goal_reached) : "");
  single("Прибыль(%) от максимальной",
         result.profit_percent_of_lossless ? CsvNumber(*result.profit_percent_of_lossless) : "");
  single("Лучший вариант остатка", result.final_deposit ? CsvNumber(result.final_deposit->max) : "");
  single("ХУДШИЙ вариант остатка", result.final_deposit ? CsvNumber(result.final_deposit->min) : "");
  single("Прогонов в полосах графика", Count(result.by_slot.runs_used));
  for (const StatsFigure& figure : kStatsFigures) {
    // The empty second field keeps the values out of "Значение": the first one lands under the
    // first of kStatsColumns, so StatsValues has to follow that order.
    std::vector<std::string> row = {figure.name, ""};
    if (const std::optional<OutlookStats>& stats = result.*figure.stats) {
      for (double value : StatsValues(*stats)) row.push_back(CsvNumber(value));
    }
    AppendCsvRow(out, row);
  }
  return out;
}

std::string RunsCsv(const OutlookResult& result) {
  std::string out;
  AppendCsvRow(out, {"Прогон", "Итоговый депозит", "Максимальная просадка", "Количество дней для \"возврата\"",
                     "Общие потери", "Снято всего", "Торговых дней до цели", "Календарных дней до цели", "Слив депо",
                     kRunawayCaption, "Ошибка"});
  for (size_t i = 0; i < result.runs.size(); ++i) {
    const OutlookRun& run = result.runs[i];
    if (run.failed) {
      // A failed run keeps its row and number. Nine empty fields put "да" under the eleventh
      // column, so a new column means changing the header and both kinds of row.
      AppendCsvRow(out, {Count(i + 1), "", "", "", "", "", "", "", "", "", "да"});
      continue;
    }
    // Slot 0 counts as reached. The test also guards the casts below, where a negative slot would
    // become a huge unsigned count.
    const bool reached = run.goal_slot >= 0;
    AppendCsvRow(out, {Count(i + 1), CsvNumber(run.final_deposit), CsvNumber(run.max_drawdown_percent),
                       Count(static_cast<uint64_t>(run.longest_recovery_slots)), CsvNumber(run.total_losses),
                       CsvNumber(run.withdrawn), reached ? Count(static_cast<uint64_t>(run.goal_slot)) : "",
                       reached ? Count(static_cast<uint64_t>(CalendarDayOfSlot(run.goal_slot))) : "",
                       run.drained ? "да" : "нет", run.runaway ? "да" : "нет", "нет"});
  }
  return out;
}

}  // namespace tarvela
