// The sweep's table as a CSV text, written as the outlook's files are
// (';' between fields, numbers to hundredths in the program's format).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/outlook/sweep.h"

namespace tarvela {

// A header and one row a value: the value, the runs, the counts of drained
// runs, of falls of at least `drawdown` % and of finals below the start,
// the failed, runaway and trade-less runs, the days played and those with
// a lot of 0, the final deposit's percentiles, whether the value is the
// pick.
std::string SweepCsv(const std::string& caption, const std::vector<SweepPoint>& points, unsigned drawdown,
                     std::optional<size_t> pick);

// What the table was played with, a row each ("name;value"), and an empty
// row after them: the field swept and its values, the outlook's settings,
// the bad outcome, D and L.
struct SweepCsvSettings {
  std::string caption;
  std::vector<std::string> values;
  OutlookSettings outlook;
  std::string bad_outcome;
  unsigned drawdown = 50;
  std::string limit;  // as typed
};
std::string SweepSettingsCsv(const SweepCsvSettings& settings);

}  // namespace tarvela
