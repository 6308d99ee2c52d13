/*
 * Exercises the week table through a real panel: a day's outcome is added and shown as a row of
 * label texts, and the rows are read back from those texts to be summed into totals.
 */
#include "calc/month/week_table.h"

#include <gtest/gtest.h>

#include "calc/number/calc_error.h"
#include "document/table_panel.h"
#include "tests/separator_guard.h"

namespace tarvela {
namespace {

// The points are netted, 15 - 20 = -5, while money stays in separate profit and loss columns.
TEST(WeekTable, LossDayCountsItsPointsBothWaysAndOnlyItsLossMoney) {
  SeparatorGuard comma(",");
  TablePanel panel;
  WeekTable table(panel);
  table.BeginWeek();
  DayOutcome loss_day;
  loss_day.profit_points = 15;
  loss_day.loss_points = 20;
  loss_day.loss_money = Extended(5706) / 10;  // 570.6 to the nearest extended value
  table.AddDay(loss_day);
  table.ShowWeek(2);
  EXPECT_EQ(panel.LabelText("w2pp"), "-5");
  EXPECT_EQ(panel.LabelText("w2m"), "0");
  EXPECT_EQ(panel.LabelText("w2mm"), "-570,6");
  EXPECT_EQ(panel.LabelText("w1pp"), "1") << "other rows keep their texts";
}

TEST(WeekTable, TotalsThatLeaveTheRoundingRangeFailAndKeepWhatWasWritten) {
  SeparatorGuard comma(",");
  TablePanel panel;
  WeekTable table(panel);
  table.ResetTotals();
  for (int week = 1; week <= 4; ++week) {
    panel.SetLabel(WeekLabel(week, WeekColumn::kPoints), "1");
    // Week 2's profit reads as a number but is too large to round, so the sum stops there.
    panel.SetLabel(WeekLabel(week, WeekColumn::kProfit), week == 2 ? "1E17" : "2");
    panel.SetLabel(WeekLabel(week, WeekColumn::kLoss), "-3");
  }
  try {
    table.SumTotals();
    FAIL() << "no error";
  } catch (const CalcError& e) {
    EXPECT_EQ(std::string(e.message()), "Invalid floating point operation");
  }
  // Week 1 was added in full; week 2 failed at its profit.
  EXPECT_EQ(panel.LabelText("Label71"), "2");
  EXPECT_EQ(panel.LabelText("Label72"), "-3");
  // Week 2's points are not added either, so profit must be summed before points.
  EXPECT_EQ(panel.LabelText("Label70"), "1");
}

}  // namespace
}  // namespace tarvela
