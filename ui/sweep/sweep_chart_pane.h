// The sweep's chart, kept in the charts module with the outlook's charts
// (loaded when the first of their windows opens): the swept value across,
// the shares of runs with a bad outcome on the left axis, the median and
// the 5 % final deposit on a logarithmic axis on the right, the panel's
// value and the pick marked. A click on a point names it.
#pragma once

#include <QLocale>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace tarvela {

// One curve of shares, in percent of all the runs of each value.
struct SweepShareCurve {
  QString name;
  std::vector<double> percent;
};

// The points done so far, in the order of the values.
struct SweepChartData {
  QString value_title;  // the swept field's caption
  QString share_title;  // the shares' axis, naming what they are out of
  std::vector<double> values;
  std::vector<SweepShareCurve> shares;
  // Absent for a value with no counted run.
  std::vector<std::optional<double>> median, p5;
  std::optional<double> limit_percent;  // the limit L, drawn across
  QString limit_name;                   // its legend entry, "L = 5,00 %"
  std::optional<double> panel_value;    // the live panel's value
  std::optional<size_t> pick;           // the picked point
  QString pick_name;
};

class SweepChartPane : public QWidget {
 public:
  using QWidget::QWidget;

  // Draws the points, or an empty chart for nullptr.
  virtual void Draw(const SweepChartData* data) = 0;
  // The chart under `caption`, as a picture that carries `document` (the
  // case line of the sweep's panel); empty when it cannot be drawn.
  virtual QByteArray Png(const QString& caption, const QString& document) = 0;
  virtual QByteArray Svg(const QString& caption, const QString& document) = 0;
  // Called with the point's place when the user clicks a point.
  virtual void OnPointClicked(std::function<void(size_t)> clicked) = 0;
};

using CreateSweepChartPaneFunction = SweepChartPane* (*)(QWidget* parent, const QLocale& locale);
inline constexpr char kCreateSweepChartPane[] = "tarvela_create_sweep_chart_pane";
inline const QString kSweepChartTitle = QStringLiteral("Исходы прогонов по значениям");

// Loads the charts module (once) and makes the chart; nullptr, with the
// reason in `error`, when it cannot.
SweepChartPane* LoadSweepChartPane(QWidget* parent, const QLocale& locale, QString* error);

}  // namespace tarvela
