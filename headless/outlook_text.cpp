/*
 * Turns the outlook JSON object into plain text, appended to one string from top to bottom: the
 * run counts, the failures and days played, a table of statistics, then the deposit bands by week
 * or month. Nulls in the object decide which parts appear. Two early returns end the text sooner,
 * one when there are no final-deposit figures and one when the bands are empty, so whatever must
 * be printed in those cases has to be added before them.
 */
#include "headless/outlook_text.h"

#include <string_view>

#include "calc/number/percent_text.h"
#include "headless/text_columns.h"

namespace tarvela {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kColumnWidth = 14;
// The longest row name, "goal reached, calendar day", is exactly 26 characters, so a longer one
// needs a wider column to keep the figures aligned.
constexpr int kNameWidth = 26;

}  // namespace

std::string OutlookTable(const Json& outlook, const std::string& separator) {
  const auto runs = outlook["runs"].get<int64_t>();
  const auto months = outlook["months"].get<int64_t>();
  std::string text = "Outlook: " + Plural(runs, "run", "runs") + " of " + Plural(months, "month", "months") +
                     ", seed " + std::to_string(outlook["seed"].get<int64_t>()) + "\n";
  text += "Drained: " + Plural(outlook["drained"].get<int64_t>(), "run", "runs") +
          "; ran away (failed after the deposit had reached 1e15): " +
          Plural(outlook["runaway"].get<int64_t>(), "run", "runs") +
          "; failed: " + Plural(outlook["failed"].get<int64_t>(), "run", "runs");
  if (!outlook["first_failure"].is_null()) text += " (first: " + outlook["first_failure"].get<std::string>() + ")";
  text += "\n";
  // Days with a lot of 0 traded nothing; a run that never traded shows the
  // panel's figures, not a trader's.
  const auto days = outlook["days_played"].get<uint64_t>();
  const auto zero_lot_days = outlook["zero_lot_days"].get<uint64_t>();
  text += "Days played by the runs that did not fail: " + std::to_string(days) +
          "; with a lot of 0 (no trade): " + std::to_string(zero_lot_days);
  if (days > 0) text += " (" + ShareText(zero_lot_days, days, separator) + ")";
  text += "; runs without a trade: " + Plural(outlook["runs_without_trade"].get<int64_t>(), "run", "runs") + "\n";
  // Null leaves the line out, while a count of 0 still prints.
  if (!outlook["goal_reached"].is_null()) {
    text += "Goal reached: " + Plural(outlook["goal_reached"].get<int64_t>(), "run", "runs") + "\n";
  }

  // No figures at all when every run failed.
  if (outlook["final_deposit"].is_null()) return text;
  // Each entry is both the printed heading and the key read from the statistics object, so it must
  // match what StatsJson writes.
  static const char* const kColumns[] = {"min", "p5", "p25", "p50", "p75", "p95", "max", "mean"};
  std::string header = PadRight("", kNameWidth);
  for (const char* column : kColumns) header += PadLeft(column, kColumnWidth);
  text += header + "\n";
  static const std::pair<const char*, const char*> kRows[] = {
      {"final_deposit", "final deposit"},
      {"max_drawdown_percent", "max drawdown"},
      {"longest_recovery_slots", "longest recovery, days"},
      {"total_losses", "total losses"},
      {"withdrawn", "withdrawn"},
      {"goal_slots", "goal reached, trading day"},
      {"goal_calendar_days", "goal reached, calendar day"},
  };
  for (const auto& [key, name] : kRows) {
    const Json& stats = outlook[key];
    if (stats.is_null()) continue;
    std::string row = PadRight(name, kNameWidth);
    // A fall in per cent never rounds into a claim: 99,9999 % is not 100.
    const bool percent = std::string_view(key) == "max_drawdown_percent";
    for (const char* column : kColumns) {
      const double value = stats[column].get<double>();
      row += PadLeft(percent ? PercentText(value, separator) : ColumnNumber(value, separator), kColumnWidth);
    }
    text += row + "\n";
  }
  if (!outlook["profit_percent_of_lossless"].is_null()) {
    text += "Median profit, % of the same horizon without losses: " +
            PercentText(outlook["profit_percent_of_lossless"].get<double>(), separator) + "\n";
  }

  // The deposit at each week's end over a short horizon, else at each
  // month's end.
  const Json& bands = outlook["by_slot"];
  // The length of p50 stands for all five bands: the loop below indexes each of them with the same
  // slot, so they must be equally long.
  const auto slots = static_cast<int64_t>(bands["p50"].size());
  if (slots == 0) return text;
  const bool by_week = months <= 3;
  // A week is 5 slots and a month 20: 60 slots over three months give 12 weekly rows, 80 over four
  // months give 4 monthly ones.
  const int64_t step = by_week ? 5 : 20;
  text += "Deposit at the end of each " + std::string(by_week ? "week" : "month") + ", over the first " +
          Plural(bands["runs_used"].get<int64_t>(), "run", "runs") + ":\n";
  std::string band_header = PadRight("", kNameWidth);
  for (const char* column : {"p5", "p25", "p50", "p75", "p95"}) band_header += PadLeft(column, kColumnWidth);
  text += band_header + "\n";
  // Slots count from 1 and the arrays from 0, so week 1 reads index 4. A last period that is not
  // complete gets no row: 23 slots by week stop at slot 20.
  for (int64_t slot = step; slot <= slots; slot += step) {
    std::string row = PadRight(std::string(by_week ? "week " : "month ") + std::to_string(slot / step), kNameWidth);
    for (const char* column : {"p5", "p25", "p50", "p75", "p95"}) {
      row += PadLeft(ColumnNumber(bands[column][static_cast<size_t>(slot - 1)].get<double>(), separator), kColumnWidth);
    }
    text += row + "\n";
  }
  return text;
}

}  // namespace tarvela
