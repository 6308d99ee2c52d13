/*
 * Keeps one week's running sums and writes them to that week's row of labels. The month totals are
 * read back from the label texts, not from the sums, so the rows must be written before SumTotals
 * runs. ResetTotals has to come earlier still, since SumTotals adds to whatever the totals already
 * show.
 */
#include "calc/month/week_table.h"

#include <array>

#include "calc/month/loss_schedule.h"
#include "calc/number/number_text.h"
#include "calc/number/rounding.h"

namespace tarvela {

const std::string& WeekLabel(int week, WeekColumn column) {
  using Row = std::array<std::string, 3>;  // by WeekColumn
  // Built on the first call and kept until the program ends, so returned references stay valid.
  // Week 2 with kProfit picks row 1, column 1: "w2m".
  static const std::array<Row, kWeeks> kNames = [] {
    std::array<Row, kWeeks> names;
    for (int w = 1; w <= kWeeks; ++w) {
      names[static_cast<size_t>(w - 1)] = {"w" + FormatInt(w) + "pp", "w" + FormatInt(w) + "m",
                                           "w" + FormatInt(w) + "mm"};
    }
    return names;
  }();
  return kNames[static_cast<size_t>(week - 1)][static_cast<size_t>(column)];
}

void WeekTable::ResetTotals() {
  panel_.SetLabel("Label70", "0");
  panel_.SetLabel("Label71", "0");
  panel_.SetLabel("Label72", "0");
}

void WeekTable::BeginWeek() {
  points_ = 0;
  profit_ = 0;
  loss_ = 0;
}

// Points are net while money is kept apart: 50 points won and 15 lost add 35, but the lost money
// lowers only loss_.
void WeekTable::AddDay(const DayOutcome& day) {
  points_ = ToDouble(Add(points_, day.profit_points));
  points_ = ToDouble(Sub(points_, day.loss_points));
  profit_ = ToDouble(Add(day.profit_money, profit_));
  loss_ = ToDouble(Sub(loss_, day.loss_money));
}

void WeekTable::ShowWeek(int week) {
  panel_.SetLabelNumber(WeekLabel(week, WeekColumn::kPoints), points_);
  panel_.SetLabelNumber(WeekLabel(week, WeekColumn::kProfit), profit_);
  panel_.SetLabelNumber(WeekLabel(week, WeekColumn::kLoss), loss_);
}

namespace {

// total := Round2(total's text + row's text), both read back as numbers.
void AddRowToTotal(Panel& panel, const char* total, const std::string& row) {
  const Extended sum = Add(ParseReal(panel.LabelText(total)), ParseReal(panel.LabelText(row)));
  panel.SetLabel(total, FormatReal(Round2(ToDouble(sum))));
}

}  // namespace

void WeekTable::SumTotals() {
  for (int week = 1; week <= kWeeks; ++week) {
    AddRowToTotal(panel_, "Label71", WeekLabel(week, WeekColumn::kProfit));
    AddRowToTotal(panel_, "Label72", WeekLabel(week, WeekColumn::kLoss));
    AddRowToTotal(panel_, "Label70", WeekLabel(week, WeekColumn::kPoints));
  }
}

}  // namespace tarvela
