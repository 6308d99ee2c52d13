// The manual mode's week table: points, profit and loss of each week of the
// month walk, written as the walk goes, and the month totals summed from the
// texts the rows show.
#pragma once

#include <cstdint>
#include <string>

#include "calc/month/panel.h"
#include "calc/number/extended.h"

namespace tarvela {

// What one computed day of the manual mode hands to the week table.
struct DayOutcome {
  int32_t profit_points = 0;
  Extended profit_money = 0;
  Extended loss_money = 0;
  int32_t loss_points = 0;
};

class WeekTable {
 public:
  explicit WeekTable(Panel& panel) : panel_(panel) {}

  // Totals row ("Label70" points, "Label71" profit, "Label72" loss) to "0".
  void ResetTotals();
  // The week's three sums to 0.
  void BeginWeek();
  void AddDay(const DayOutcome& day);
  // Writes the sums into the row of the given week (1 to 4).
  void ShowWeek(int week);
  // Adds the four rows' texts into the totals, rounding to hundredths after
  // every week.
  void SumTotals();

 private:
  Panel& panel_;
  double points_ = 0;
  double profit_ = 0;
  double loss_ = 0;  // held negative: each loss is subtracted
};

// The columns of a week row.
enum class WeekColumn { kPoints, kProfit, kLoss };

// "w" + week (1 to 4) + "pp" (points), "m" (profit) or "mm" (loss): the name
// of a week row's label. Written for every day of an outlook's months, so
// made once.
const std::string& WeekLabel(int week, WeekColumn column);

}  // namespace tarvela
