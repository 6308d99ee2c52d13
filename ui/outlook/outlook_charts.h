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
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <cmath>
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

// The parts the sweep's chart draws with too.
// How deposits are put on their axis: as they are on a linear scale, as
// their logarithm, from the floor up, on a logarithmic one. Both axes are
// labelled by the window's own rules (DepositLabel), not Qt Charts' number
// formats: "64,05 трлн" on an axis as in the table.
struct DepositMapping {
  bool log_scale = false;
  double floor = 0;

  double operator()(double v) const { return log_scale ? std::log10(std::max(v, floor)) : v; }
};

// Empties the chart and sets its title, fonts, margins and number format.
void ClearChart(QChart& chart, const QString& title, const QFont& font, const QLocale& locale);
// The same without emptying it.
void StyleChart(QChart& chart, const QString& title, const QFont& font, const QLocale& locale);
void StyleAxis(QAbstractAxis& axis, const QString& title, const QFont& font);
// The deposit axis over the deposits [low, high], as mapped.
QAbstractAxis* DepositAxis(const DepositMapping& mapping, double low, double high, const QString& title,
                           const QFont& font, const QLocale& locale);
// Gives an existing deposit axis the range and labels for [low, high].
void FillDepositAxis(QCategoryAxis& axis, const DepositMapping& mapping, double low, double high,
                     const QLocale& locale);
QLineSeries* Line(const QList<QPointF>& points, QObject* parent = nullptr);
// Adds the series to the chart on those axes.
void Attach(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y);

}  // namespace tarvela
