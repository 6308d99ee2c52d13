/*
 * Lays a sweep's JSON out as fixed-width text: a summary, a legend, a header and one row per
 * point. The summary takes the run count, months and seed from the first point alone, while each
 * row reads its own point. Headings and cells are built as separate lists that are matched by
 * position, so whether the goal columns appear is settled for the whole table before either list
 * is built.
 */
#include "headless/sweep_text.h"

#include <algorithm>
#include <vector>

#include "calc/number/percent_text.h"
#include "headless/text_columns.h"

namespace tarvela {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kLeastValueWidth = 12;
constexpr int kCountWidth = 22;  // "1000000 (> 99,99 %)" and room
constexpr int kShareWidth = 11;
constexpr int kDepositWidth = 14;

// The width includes the gap to the column on the left: PadLeft adds no space of its own, so a
// text as long as the width touches its neighbour.
struct Column {
  const char* heading;
  int width;
};

// A count's share of all the value's runs, as the window writes it.
std::string Percent(const Json& count, const Json& figures, const std::string& separator) {
  return ShareText(count.get<uint64_t>(), figures["runs"].get<uint64_t>(), separator);
}

}  // namespace

std::string SweepTable(const Json& sweep, const std::string& separator) {
  // Needs at least one point, as front() on an empty array is undefined.
  const Json& points = sweep["points"];
  const Json& first = points.front()["outlook"];
  const auto months = first["months"].get<int64_t>();
  std::string text = "Sweep of " + sweep["control"].get<std::string>() + " over " +
                     Plural(static_cast<int64_t>(points.size()), "value", "values") + ", each " +
                     Plural(first["runs"].get<int64_t>(), "run", "runs") + " of " + Plural(months, "month", "months") +
                     ", seed " + std::to_string(first["seed"].get<int64_t>()) + "\n";
  // Without a goal, or when every run failed, no point counts a goal.
  bool goal = false;
  // One point that counts a goal gives every row the goal columns.
  for (const Json& point : points) goal = goal || !point["figures"]["goal_reached"].is_null();
  text +=
      "Runs counted, and in % of all the runs of a value; no trade: runs that neither failed nor drained and"
      " traded on no day (a lot of 0); the final deposit over the runs that did not fail;"
      " dd: the largest fall below an earlier high.\n";

  // Same order as the cells pushed below: cell i is padded to columns[i].width, so a column added
  // here needs its cell at the same place there.
  std::vector<Column> columns = {{"drained", kCountWidth},  {"ran away", kCountWidth}, {"failed", kCountWidth},
                                 {"no trade", kCountWidth}, {"below start", 14},       {"dd>=25", kShareWidth},
                                 {"dd>=50", kShareWidth},   {"dd>=75", kShareWidth},   {"final p5", kDepositWidth},
                                 {"p25", kDepositWidth},    {"p50", kDepositWidth},    {"p75", kDepositWidth},
                                 {"p95", kDepositWidth}};
  if (goal) {
    columns.push_back({"goal", kShareWidth});
    columns.push_back({"goal day", kShareWidth});  // the median calendar day of those that reach it
  }
  // Stays last in both lists: index 13 without the goal columns, 15 with them.
  columns.push_back({"% of lossless", 15});
  // Room for the longest value and two spaces.
  int value_width = kLeastValueWidth;
  for (const Json& point : points) {
    // A value of 4 bytes needs 6 and keeps the least width of 12; one of 11 bytes widens the
    // column to 13.
    value_width = std::max(value_width, static_cast<int>(point["value"].get<std::string>().size()) + 2);
  }
  std::string header = PadRight("value", value_width);
  for (const Column& column : columns) header += PadLeft(column.heading, column.width);
  text += header + "\n";

  // Null has to be caught first, since get<double>() throws on it.
  const auto number_or_dash = [&separator](const Json& value) {
    return value.is_null() ? std::string("-") : ColumnNumber(value.get<double>(), separator);
  };
  for (const Json& point : points) {
    std::string row = PadRight(point["value"].get<std::string>(), value_width);
    // A point with an error keeps its row but shows the message in place of the cells, and the
    // rows after it still follow.
    if (!point["error"].is_null()) {
      text += row + "[error] " + point["error"].get<std::string>() + "\n";
      continue;
    }
    const Json& figures = point["figures"];
    std::vector<std::string> cells;
    // Keys in the order of the headings, though not always in their words: "runaway" fills "ran
    // away".
    for (const char* key : {"drained", "runaway", "failed", "runs_without_trade"}) {
      cells.push_back(std::to_string(figures[key].get<int64_t>()) + " (" + Percent(figures[key], figures, separator) +
                      ")");
    }
    for (const char* key :
         {"ended_below_start", "drawdown_at_least_25", "drawdown_at_least_50", "drawdown_at_least_75"}) {
      cells.push_back(Percent(figures[key], figures, separator));
    }
    for (const char* p : {"p5", "p25", "p50", "p75", "p95"}) {
      cells.push_back(number_or_dash(figures["final_deposit"][p]));
    }
    if (goal) {
      cells.push_back(Percent(figures["goal_reached"], figures, separator));
      cells.push_back(number_or_dash(figures["goal_median_calendar_day"]));
    }
    cells.push_back(number_or_dash(figures["profit_percent_of_lossless"]));
    for (size_t i = 0; i < cells.size(); ++i) row += PadLeft(cells[i], columns[i].width);
    text += row + "\n";
  }
  return text;
}

}  // namespace tarvela
