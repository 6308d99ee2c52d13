// The outlook window's two charts, drawn with Qt Charts: the fan of the
// deposit by slot (the 5–95 % and 25–75 % bands, the median, the worst and
// the best run, and the cap as a ceiling once a deposit reaches it) and the
// histogram of final deposits with the drained runs stacked apart and the
// runs at the cap in a bar of their own. Both can show the deposit on a
// logarithmic scale; their deposit axes write sums as the window does.
#pragma once

#include <QFont>
#include <QLocale>
#include <QString>
#include <QtCharts/QChart>
#include <cstdint>
#include <vector>

#include "calc/outlook/outlook.h"
#include "ui/deposit_scale.h"
#include "ui/outlook_job.h"

namespace tarvela {

// Where a logarithmic deposit axis begins: the power of ten at or below the
// smallest positive value, but not below a cent (1 when no value is
// positive). Smaller values, 0 and less included, are drawn there, at the
// bottom of the scale.
inline constexpr double kLowestLogFloor = 0.01;
double LogFloor(const std::vector<double>& values);

// Final deposits of the counted runs below the cap in equal bins (equal in
// the logarithm on a logarithmic scale, values at or below `floor` in the
// first bin); the runs at the cap apart.
struct DepositHistogram {
  std::vector<double> edges;        // bins + 1 bin edges, ascending, on the deposit scale
  std::vector<uint32_t> kept;       // runs per bin that did not drain
  std::vector<uint32_t> drained;    // runs per bin that drained
  uint32_t at_cap = 0;              // runs whose final deposit is at the cap
};
DepositHistogram BinFinalDeposits(const std::vector<OutlookRun>& runs, bool log_scale, double floor);

inline const QString kFanChartTitle = QStringLiteral("Депозит по торговым дням");
inline const QString kHistogramTitle = QStringLiteral("Итоговый депозит по прогонам");
inline const QString kCeilingName = QStringLiteral("Предел расчёта: 1000 трлн");
inline const QString kAtCapBarName = QStringLiteral("Депозит ≥ 1000 трлн (предел расчёта)");

// Both empty the chart first; `font` is the window's, `locale` writes the
// axis numbers in the program's number format.
void DrawFanChart(QChart& chart, const OutlookOutcome& outcome, bool log_scale, const QFont& font,
                  const QLocale& locale);
void DrawHistogram(QChart& chart, const OutlookOutcome& outcome, bool log_scale, const QFont& font,
                   const QLocale& locale);
// An empty chart with the title only, before the first outlook.
void DrawEmptyChart(QChart& chart, const QString& title, const QFont& font);

}  // namespace tarvela
