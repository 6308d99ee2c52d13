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
#include "ui/outlook/deposit_scale.h"
#include "ui/outlook/outlook_job.h"

namespace tarvela {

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
