#include "ui/outlook/outlook_charts.h"

#include <QFontMetrics>
#include <QLocale>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "ui/outlook/deposit_scale.h"

namespace tarvela {

namespace {

const QColor kOuterBand(120, 160, 215, 90);
const QColor kInnerBand(55, 105, 185, 110);
const QColor kMedian(20, 50, 120);
const QColor kWorst(200, 30, 30);
const QColor kBest(20, 140, 50);
const QColor kKeptRuns(70, 120, 190);
const QColor kDrainedRuns(205, 45, 45);
const QColor kAtCapRuns(230, 150, 20);
const QColor kCeiling(60, 60, 60);
constexpr double kMostLogLabels = 7;
constexpr double kMostLinearLabels = 8;

}  // namespace

void ClearChart(QChart& chart, const QString& title, const QFont& font, const QLocale& locale) {
  chart.removeAllSeries();
  for (QAbstractAxis* axis : chart.axes()) {
    chart.removeAxis(axis);
    delete axis;
  }
  StyleChart(chart, title, font, locale);
}

void StyleChart(QChart& chart, const QString& title, const QFont& font, const QLocale& locale) {
  QFont title_font = font;
  title_font.setBold(true);
  chart.setTitle(title);
  chart.setTitleFont(title_font);
  chart.legend()->setFont(font);
  chart.legend()->setAlignment(Qt::AlignBottom);
  chart.setBackgroundRoundness(0);
  // Room on the right for half the last label of an axis along the bottom.
  chart.setMargins(QMargins(2, 2, QFontMetrics(font).horizontalAdvance(QString::fromUtf8(kAtCapText)) / 2 + 2, 2));
  chart.setLocalizeNumbers(true);
  chart.setLocale(locale);
}

void StyleAxis(QAbstractAxis& axis, const QString& title, const QFont& font) {
  axis.setTitleText(title);
  axis.setTitleFont(font);
  axis.setLabelsFont(font);
}

namespace {

// Deposits at an axis's ticks as the windows write money, in the chart's
// decimal separator.
std::vector<QString> DepositLabels(const std::vector<double>& values, const QLocale& locale) {
  const std::string separator = locale.decimalPoint().toStdString();
  std::vector<QString> labels;
  for (const std::string& text :
       TickTexts(values, [&separator](double value, int digits) { return MoneyText(value, separator, digits); })) {
    labels.push_back(QString::fromStdString(text));
  }
  return labels;
}

struct AxisLabel {
  double at;
  QString text;
};

// The axis over [min, max] with the labels given (ascending), each at its
// value, a grid line through it; the labels it had are dropped.
void FillLabelledAxis(QCategoryAxis& axis, double min, double max, const std::vector<AxisLabel>& labels) {
  for (const QString& label : axis.categoriesLabels()) axis.remove(label);
  axis.setRange(min, max);
  axis.setStartValue(min);
  axis.setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  for (const AxisLabel& label : labels) {
    if (label.at >= min && label.at <= max) axis.append(label.text, label.at);  // a repeated text is left out
  }
}

QCategoryAxis* LabelledAxis(double min, double max, const std::vector<AxisLabel>& labels) {
  auto* axis = new QCategoryAxis;
  FillLabelledAxis(*axis, min, max, labels);
  return axis;
}

// Steps of 1, 2, 2.5 or 5 times a power of ten over [low, high], the
// smallest that need no more than kMostLinearLabels of them, from a multiple
// of the step at or below `low` to one at or above `high`. (Qt Charts' own
// round numbers may leave a third of a chart to a range nothing lies in.)
std::vector<double> NiceTicks(double low, double high) {
  if (high - low < 1e-9 * std::max(1.0, std::fabs(high))) {
    const double spread = std::max(1.0, std::fabs(high) * 0.05);
    low -= spread;
    high += spread;
  }
  const double decade = std::pow(10.0, std::floor(std::log10((high - low) / kMostLinearLabels)));
  double step = decade * 10;
  for (double factor : {1.0, 2.0, 2.5, 5.0}) {
    if (std::ceil(high / (decade * factor)) - std::floor(low / (decade * factor)) <= kMostLinearLabels) {
      step = decade * factor;
      break;
    }
  }
  std::vector<double> ticks;
  for (double k = std::floor(low / step); k <= std::ceil(high / step); ++k) ticks.push_back(k * step);
  return ticks;
}

// The labels of a linear deposit axis at `ticks`.
std::vector<AxisLabel> LinearLabels(const std::vector<double>& ticks, const QLocale& locale) {
  const std::vector<QString> texts = DepositLabels(ticks, locale);
  std::vector<AxisLabel> labels;
  for (size_t i = 0; i < ticks.size(); ++i) labels.push_back({ticks[i], texts[i]});
  return labels;
}

// The decade at or above `high`, and at least one above the floor.
double LogTop(double high, double floor) {
  return std::max(std::pow(10.0, std::ceil(std::log10(std::max(high, floor)))), floor * 10);
}

// The labels of a logarithmic deposit axis from the floor to `top` (powers
// of ten): every decade, or every few counted down from the top when there
// are many ("100 000,00", "1,00 млн", "10,0 млн").
std::vector<AxisLabel> LogLabels(double floor, double top, const QLocale& locale) {
  const double low = std::log10(floor), high = std::log10(top);
  const double every = std::ceil(std::round(high - low) / kMostLogLabels);
  std::vector<double> places, values;
  for (double at = high; at >= low - 1e-9; at -= every) {
    places.insert(places.begin(), at);
    values.insert(values.begin(), std::pow(10.0, std::round(at)));
  }
  const std::vector<QString> texts = DepositLabels(values, locale);
  std::vector<AxisLabel> labels;
  for (size_t i = 0; i < places.size(); ++i) labels.push_back({places[i], texts[i]});
  return labels;
}
}  // namespace

void FillDepositAxis(QCategoryAxis& axis, const DepositMapping& mapping, double low, double high,
                     const QLocale& locale) {
  if (mapping.log_scale) {
    const double top = LogTop(high, mapping.floor);
    FillLabelledAxis(axis, mapping(mapping.floor), mapping(top), LogLabels(mapping.floor, top, locale));
  } else {
    const std::vector<double> ticks = NiceTicks(low, high);
    FillLabelledAxis(axis, ticks.front(), ticks.back(), LinearLabels(ticks, locale));
  }
}

QAbstractAxis* DepositAxis(const DepositMapping& mapping, double low, double high, const QString& title,
                           const QFont& font, const QLocale& locale) {
  auto* axis = new QCategoryAxis;
  FillDepositAxis(*axis, mapping, low, high, locale);
  StyleAxis(*axis, title, font);
  return axis;
}

QLineSeries* Line(const QList<QPointF>& points, QObject* parent) {
  auto* line = new QLineSeries(parent);
  line->replace(points);
  return line;
}

namespace {

QAreaSeries* Area(const QString& name, const QList<QPointF>& upper, const QList<QPointF>& lower, const QColor& colour) {
  QLineSeries* upper_line = Line(upper);
  QLineSeries* lower_line = Line(lower);
  auto* area = new QAreaSeries(upper_line, lower_line);
  // The lines belong to the area and go with it.
  upper_line->setParent(area);
  lower_line->setParent(area);
  area->setName(name);
  area->setColor(colour);
  area->setBorderColor(colour.darker(130));
  QPen border = area->pen();
  border.setWidthF(0.5);
  area->setPen(border);
  return area;
}

}  // namespace

void Attach(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  chart.addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

void DrawEmptyChart(QChart& chart, const QString& title, const QFont& font) {
  ClearChart(chart, title, font, QLocale::c());
  chart.legend()->hide();
}

void DrawFanChart(QChart& chart, const OutlookOutcome& outcome, bool log_scale, const QFont& font,
                  const QLocale& locale) {
  ClearChart(chart, kFanChartTitle, font, locale);
  const OutlookResult& result = outcome.result;
  const OutlookBands& bands = result.by_slot;
  if (outcome.worst_deposits.empty() || bands.p50.empty()) {
    chart.legend()->hide();
    return;
  }
  chart.legend()->show();
  const double start = outcome.worst_deposits.front();
  std::vector<double> all = {start};
  for (const std::vector<double>* series :
       {&bands.p5, &bands.p25, &bands.p50, &bands.p75, &bands.p95, &outcome.worst_deposits, &outcome.best_deposits}) {
    all.insert(all.end(), series->begin(), series->end());
  }
  // A linear scale shows the bands and the worst run whole; a best run far
  // above them is cut off at three times the bands' top (the logarithmic
  // scale shows it whole).
  const auto [lowest, highest] = std::minmax_element(all.begin(), all.end());
  double top = *highest;
  if (!log_scale) {
    const double bands_top = std::max(start, *std::max_element(bands.p95.begin(), bands.p95.end()));
    top = std::max(bands_top, *std::max_element(outcome.worst_deposits.begin(), outcome.worst_deposits.end()));
    if (!outcome.best_deposits.empty()) {
      top = std::max(
          top, std::min(3 * bands_top, *std::max_element(outcome.best_deposits.begin(), outcome.best_deposits.end())));
    }
  }
  const DepositMapping shown{log_scale, log_scale ? LogFloor(all) : 0};
  // The bands begin after the first slot; every run starts from d_0.
  const auto band = [&](const std::vector<double>& values) {
    QList<QPointF> points{QPointF(0, shown(start))};
    for (size_t t = 0; t < values.size(); ++t) points.append(QPointF(static_cast<double>(t + 1), shown(values[t])));
    return points;
  };
  const auto run = [&](const std::vector<double>& deposits) {
    QList<QPointF> points;
    for (size_t t = 0; t < deposits.size(); ++t) points.append(QPointF(static_cast<double>(t), shown(deposits[t])));
    return points;
  };

  const int slot_count = static_cast<int>(bands.p50.size());
  const uint32_t months = result.settings.months;
  auto* x = new QValueAxis;
  x->setRange(0, slot_count);
  x->setTickType(QValueAxis::TicksDynamic);
  x->setTickAnchor(0);
  x->setTickInterval(months == 1 ? 5 : 20.0 * std::ceil(months / 12.0));
  x->setLabelFormat(QStringLiteral("%.0f"));
  StyleAxis(*x, months == 1 ? QStringLiteral("Торговый день") : QStringLiteral("Торговый день (20 в месяце)"), font);
  QAbstractAxis* y = DepositAxis(shown, *lowest, top, QStringLiteral("Депозит"), font, locale);
  chart.addAxis(x, Qt::AlignBottom);
  chart.addAxis(y, Qt::AlignLeft);

  Attach(chart, Area(QStringLiteral("5–95 %"), band(bands.p95), band(bands.p5), kOuterBand), x, y);
  Attach(chart, Area(QStringLiteral("25–75 %"), band(bands.p75), band(bands.p25), kInnerBand), x, y);
  const auto line = [&](const QString& name, const QList<QPointF>& points, const QColor& colour, qreal width,
                        Qt::PenStyle style = Qt::SolidLine) {
    QLineSeries* series = Line(points);
    series->setName(name);
    QPen pen(colour);
    pen.setWidthF(width);
    pen.setStyle(style);
    series->setPen(pen);
    Attach(chart, series, x, y);
  };
  line(QStringLiteral("Медиана"), band(bands.p50), kMedian, 2);
  if (outcome.worst_run) {
    // People count runs from 1: run i is № i + 1.
    line(QStringLiteral("Худший прогон, № %1").arg(*outcome.worst_run + 1), run(outcome.worst_deposits), kWorst, 1.2);
  }
  if (outcome.best_run) {
    line(QStringLiteral("Лучший прогон, № %1").arg(*outcome.best_run + 1), run(outcome.best_deposits), kBest, 1.2);
  }
  // Deposits that reach the cap are held there: the ceiling says so.
  if (top >= kDepositCap) {
    line(kCeilingName, {QPointF(0, shown(kDepositCap)), QPointF(slot_count, shown(kDepositCap))}, kCeiling, 1.5,
         Qt::DashLine);
  }
}

void DrawHistogram(QChart& chart, const OutlookOutcome& outcome, bool log_scale, const QFont& font,
                   const QLocale& locale) {
  ClearChart(chart, kHistogramTitle, font, locale);
  const std::vector<OutlookRun>& runs = outcome.result.runs;
  std::vector<double> finals;
  for (const OutlookRun& run : runs) {
    if (!run.failed && run.final_deposit < kDepositCap) finals.push_back(run.final_deposit);
  }
  const double floor = log_scale ? LogFloor(finals) : 0;
  const DepositHistogram histogram = BinFinalDeposits(runs, log_scale, floor);
  if (histogram.kept.empty() && histogram.at_cap == 0) {
    chart.legend()->hide();
    return;
  }
  chart.legend()->show();

  // Steps: each bin a flat top from its left edge to its right edge; the
  // drained runs at the bottom of their bin, the others stacked on them.
  const DepositMapping shown{log_scale, floor};
  QList<QPointF> zero, drained, total;
  uint32_t highest = std::max<uint32_t>(1, histogram.at_cap);
  for (size_t b = 0; b < histogram.kept.size(); ++b) {
    const uint32_t sum = histogram.kept[b] + histogram.drained[b];
    highest = std::max(highest, sum);
    for (double edge : {shown(histogram.edges[b]), shown(histogram.edges[b + 1])}) {
      zero.append(QPointF(edge, 0));
      drained.append(QPointF(edge, histogram.drained[b]));
      total.append(QPointF(edge, sum));
    }
  }
  // The deposit axis: round numbers over the binned runs, then, a bin apart,
  // the runs at the cap in a bar of their own, whose deposits are not known
  // beyond it and so have no place further along the scale.
  double axis_low = 0, axis_high = 0, bin_width = 0;
  std::vector<AxisLabel> labels;
  if (!histogram.kept.empty()) {
    const double low = shown(histogram.edges.front()), high = shown(histogram.edges.back());
    bin_width = (high - low) / static_cast<double>(histogram.kept.size());
    if (log_scale) {
      const double top = LogTop(histogram.edges.back(), floor);
      labels = LogLabels(floor, top, locale);
      axis_low = shown(floor);
      axis_high = std::max(shown(top), high);
    } else {
      const std::vector<double> ticks = NiceTicks(low, high);
      labels = LinearLabels(ticks, locale);
      axis_low = ticks.front();
      axis_high = ticks.back();
    }
  }
  // Placed by shares of the scale, so that its label stands clear of the
  // scale's last one.
  QList<QPointF> cap_zero, cap_bar;
  if (histogram.at_cap > 0) {
    // Alone, the bar stands in the middle of a scale of its own.
    const double span = histogram.kept.empty() ? 1 : axis_high - axis_low;
    const double width = histogram.kept.empty() ? 0.3 : std::max(bin_width, 0.03 * span);
    const double centre = histogram.kept.empty() ? 0.5 : axis_high + 0.12 * span;
    for (double edge : {centre - width / 2, centre + width / 2}) {
      cap_zero.append(QPointF(edge, 0));
      cap_bar.append(QPointF(edge, histogram.at_cap));
    }
    // The scale's last label gives way to the cap's: a share of the scale
    // apart, the two would run into each other on a narrow chart (paper),
    // and its grid line still marks the scale's end.
    if (!labels.empty()) labels.pop_back();
    labels.push_back({centre, QString::fromUtf8(kAtCapText)});
    axis_high = histogram.kept.empty() ? 1 : centre + 0.12 * span;
  }
  QCategoryAxis* x = LabelledAxis(axis_low, axis_high, labels);
  StyleAxis(*x, QStringLiteral("Итоговый депозит"), font);
  auto* y = new QValueAxis;
  y->setRange(0, highest);
  y->applyNiceNumbers();
  // Run counts are whole: with a few runs a tick a run, never two ticks
  // that read alike.
  if (y->max() < 4) {
    y->setRange(0, std::max(1.0, std::ceil(y->max())));
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(1);
  }
  y->setLabelFormat(QStringLiteral("%.0f"));
  StyleAxis(*y, QStringLiteral("Прогонов"), font);
  chart.addAxis(x, Qt::AlignBottom);
  chart.addAxis(y, Qt::AlignLeft);
  if (!histogram.kept.empty()) {
    Attach(chart, Area(QStringLiteral("Прогоны"), total, drained, kKeptRuns), x, y);
    Attach(chart, Area(QStringLiteral("Слив депо"), drained, zero, kDrainedRuns), x, y);
  }
  if (histogram.at_cap > 0) Attach(chart, Area(kAtCapBarName, cap_bar, cap_zero, kAtCapRuns), x, y);
}

}  // namespace tarvela
