// The outlook's figures and its per-run results as CSV texts: fields
// separated by ';', numbers exact to hundredths in the program's number
// format, without units or grouping, so a spreadsheet set to the same
// regional format reads them as numbers. Capped deposits are written
// as they are, 1E15 at the cap.
#pragma once

#include <string>
#include <vector>

#include "calc/outlook/outlook.h"

namespace tarvela {

inline constexpr char kCsvDelimiter = ';';

// One row per figure: "Показатель;Значение;Мин.;…;Среднее". The settings
// and the single figures fill "Значение", the distributions the other
// columns; a figure that covers no run is left empty.
std::string FiguresCsv(const OutlookResult& result);

// A header and one row per run, in run order (run numbers from 0, as the
// seed of a run's months counts them); failed runs have no figures.
std::string RunsCsv(const OutlookResult& result);

// A number as the CSV files write it: HundredthsText.
std::string CsvNumber(double value);

// One row of fields, each quoted as CsvField quotes it, and the line's end.
void AppendCsvRow(std::string& out, const std::vector<std::string>& fields);

// A field quoted when it holds the delimiter, a quote or a line break.
std::string CsvField(const std::string& text);

}  // namespace tarvela
