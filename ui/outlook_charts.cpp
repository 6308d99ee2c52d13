/*
 * Draws an outlook into charts the caller owns: a fan of deposit bands over trading slots and a
 * histogram of final deposits, or an empty titled chart. Each drawing function first strips the
 * chart of its old series and axes, so the same chart can be redrawn at will. One mapping, chosen
 * from the values to be shown, then converts both the plotted points and the ends of the deposit
 * axis, which keeps the two in the same units. On a logarithmic scale the mapping also lifts
 * small, zero and negative deposits to a floor taken from the smallest positive value. Axes are
 * added to the chart before the series are attached to them.
 */
#include "ui/outlook_charts.h"

#include <QLocale>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "ui/deposit_scale.h"

namespace tarvela {

namespace {

// The bands are translucent, so the inner one shows as a darker strip over the outer one, with the
// grid visible through both.
const QColor kOuterBand(120, 160, 215, 90);
const QColor kInnerBand(55, 105, 185, 110);
const QColor kMedian(20, 50, 120);
const QColor kWorst(200, 30, 30);
const QColor kBest(20, 140, 50);
const QColor kKeptRuns(70, 120, 190);
const QColor kDrainedRuns(205, 45, 45);
constexpr double kMostLogLabels = 7;

// Leaves the chart with no series or axes and resets the look shared by all the charts. Legend
// visibility is left alone, so each caller must show or hide it afterwards.
void Clear(QChart& chart, const QString& title, const QFont& font, const QLocale& locale = QLocale::c()) {
  chart.removeAllSeries();
  for (QAbstractAxis* axis : chart.axes()) {
    // removeAxis hands the axis back to the caller, so without the delete every redraw would leak
    // the old axes.
    chart.removeAxis(axis);
    delete axis;
  }
  QFont title_font = font;
  title_font.setBold(true);
  chart.setTitle(title);
  chart.setTitleFont(title_font);
  chart.legend()->setFont(font);
  chart.legend()->setAlignment(Qt::AlignBottom);
  chart.setBackgroundRoundness(0);
  chart.setMargins(QMargins(2, 2, 2, 2));
  chart.setLocalizeNumbers(true);
  chart.setLocale(locale);
}

void StyleAxis(QAbstractAxis& axis, const QString& title, const QFont& font) {
  axis.setTitleText(title);
  axis.setTitleFont(font);
  axis.setLabelsFont(font);
}

// How deposits are put on their axis: from the floor of a logarithmic
// scale, or on a linear one in plain numbers, millions and so on.
struct DepositMapping {
  // With log_scale set only floor counts; otherwise only scale does.
  bool log_scale = false;
  double floor = 0;
  DepositScale scale;

  // A logarithm has no place for zero or less, so with a floor of 10 a deposit of 0 is drawn at
  // 10. On a linear scale with a divisor of 1,000,000, a deposit of 2,500,000 becomes 2.5.
  double operator()(double v) const { return log_scale ? std::max(v, floor) : v / scale.divisor; }
};

// `low` and `high`: the deposits the axis must show (a linear axis shows
// them all; a logarithmic one from its floor on).
DepositMapping MappingFor(double low, double high, bool log_scale, double floor) {
  DepositMapping mapping;
  mapping.log_scale = log_scale;
  mapping.floor = floor;
  // The larger magnitude of the two ends picks the unit, so a deeply negative low end counts as
  // much as a high top.
  if (!log_scale) mapping.scale = ScaleFor(std::max(std::fabs(low), std::fabs(high)));
  return mapping;
}

// The deposit axis over [low, high] as mapped: linear, or logarithmic from
// the floor to the decade above the largest value.
QAbstractAxis* DepositAxis(const DepositMapping& mapping, double low, double high, QString title,
                           const QFont& font) {
  QAbstractAxis* axis;
  if (mapping.log_scale) {
    const double floor = mapping.floor;
    auto* log_axis = new QLogValueAxis;
    // Rounds up to a whole decade: a high of 2,500 gives 10,000. Taking at least ten times the
    // floor keeps the range from collapsing when the high equals the floor.
    const double top = std::max(std::pow(10.0, std::ceil(std::log10(std::max(high, floor)))), floor * 10);
    // A label every decade, or every few decades when there are many.
    const double decades = std::round(std::log10(top / floor));
    // Keeps the labels to about seven: 5 decades give one decade a label, 9 give ceil(9 / 7) = 2,
    // so the axis base becomes 100.
    const double decades_a_label = std::ceil(decades / kMostLogLabels);
    log_axis->setBase(std::pow(10.0, decades_a_label));
    log_axis->setMinorTickCount(decades_a_label == 1 ? -1 : 0);  // -1: as many as fit
    log_axis->setRange(floor, top);
    // Decades below 1 need their decimals; from 1 on, whole numbers, from
    // a million on powers of ten.
    log_axis->setLabelFormat(top >= 1e7    ? QStringLiteral("%.0e")
                             : floor >= 1  ? QStringLiteral("%.0f")
                             : floor >= .1 ? QStringLiteral("%.1f")
                                           : QStringLiteral("%.2f"));
    axis = log_axis;
  } else {
    auto* value_axis = new QValueAxis;
    // low and high arrive already mapped. When they practically coincide the axis would have no
    // width, so it is widened on both sides: 1,000 alone becomes 950 to 1,050, and 10 alone
    // becomes 9 to 11.
    if (high - low < 1e-9 * std::max(1.0, std::fabs(high))) {
      const double spread = std::max(1.0, std::fabs(high) * 0.05);
      low -= spread;
      high += spread;
    }
    value_axis->setRange(low, high);
    // Moves the ends to round values and may change the tick count, so the step below has to be
    // read after it.
    value_axis->applyNiceNumbers();
    // Whole numbers unless the scale is finer than that.
    const double step = (value_axis->max() - value_axis->min()) / std::max(1, value_axis->tickCount() - 1);
    if (mapping.scale.exponent) {
      value_axis->setLabelFormat(QStringLiteral("%.1e"));
    } else if (step >= 1) {
      value_axis->setLabelFormat(QStringLiteral("%.0f"));
    }
    if (*mapping.scale.unit != '\0') title += QStringLiteral(", ") + QString::fromUtf8(mapping.scale.unit);
    axis = value_axis;
  }
  StyleAxis(*axis, title, font);
  return axis;
}

QLineSeries* Line(const QList<QPointF>& points, QObject* parent = nullptr) {
  auto* line = new QLineSeries(parent);
  line->replace(points);
  return line;
}

// Fills the space between two lines of already mapped points. The colour's transparency carries
// over to the border, which is a darker shade of it.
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

// The series must be in the chart before attachAxis can bind it, and both axes must have been
// added to the chart earlier.
void Attach(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  chart.addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

}  // namespace

// The power of ten at or below the smallest positive value, but never under kLowestLogFloor: 350
// and 4,000 give 100. Zero and negative values are skipped, and with no positive value the floor
// is 1.
double LogFloor(const std::vector<double>& values) {
  double smallest = 0;
  for (double v : values) {
    if (v > 0 && (smallest == 0 || v < smallest)) smallest = v;
  }
  if (smallest == 0) return 1;
  return std::max(kLowestLogFloor, std::pow(10.0, std::floor(std::log10(smallest))));
}

// Counts the finished runs by final deposit, drained and kept apart. Failed runs are left out, and
// if no others exist the histogram comes back without bins.
DepositHistogram BinFinalDeposits(const std::vector<OutlookRun>& runs, bool log_scale, double floor) {
  // Binning is done on the logarithm when the scale is logarithmic, so bins are equally wide on
  // the axis as drawn.
  const auto position = [&](double v) { return log_scale ? std::log10(std::max(v, floor)) : v; };
  std::vector<double> xs;
  for (const OutlookRun& run : runs) {
    if (!run.failed) xs.push_back(position(run.final_deposit));
  }
  DepositHistogram histogram;
  if (xs.empty()) return histogram;
  const auto [min_it, max_it] = std::minmax_element(xs.begin(), xs.end());
  double low = *min_it, high = *max_it;
  // Equal results would make the division by high - low below fail. On a logarithmic scale half a
  // decade is added on each side, so 1,000 spreads from about 316 to 3,162.
  if (high - low < 1e-9 * std::max(1.0, std::fabs(high))) {
    const double spread = log_scale ? 0.5 : std::max(1.0, std::fabs(high) * 0.05);
    low -= spread;
    high += spread;
  }
  // The square root of the run count, rounded up and held between 5 and 40: 1,000 runs give 32
  // bins, 10 runs give 5.
  const size_t bins = std::clamp<size_t>(static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(xs.size())))), 5, 40);
  histogram.kept.assign(bins, 0);
  histogram.drained.assign(bins, 0);
  // One more edge than bins, turned back from logarithms into plain deposits.
  for (size_t b = 0; b <= bins; ++b) {
    const double edge = low + (high - low) * static_cast<double>(b) / static_cast<double>(bins);
    histogram.edges.push_back(log_scale ? std::pow(10.0, edge) : edge);
  }
  size_t counted = 0;
  for (const OutlookRun& run : runs) {
    if (run.failed) continue;
    // xs holds only the runs that did not fail, in their order, so this loop must skip exactly the
    // same runs as the first one.
    const double x = xs[counted++];
    // Deposits a rounding apart (equal but for the last bits) on either side
    // of an edge fall in the same bin, the upper one.
    const double place = (x - low) / (high - low) * static_cast<double>(bins) + 1e-9;
    // The largest deposit lands on the last edge, one past the end: with 5 bins its place is 5,
    // which is brought back to bin 4.
    const size_t bin = std::min(bins - 1, static_cast<size_t>(std::max(0.0, place)));
    ++(run.drained ? histogram.drained : histogram.kept)[bin];
  }
  return histogram;
}

void DrawEmptyChart(QChart& chart, const QString& title, const QFont& font) {
  Clear(chart, title, font);
  chart.legend()->hide();
}

void DrawFanChart(QChart& chart, const OutlookOutcome& outcome, bool log_scale, const QFont& font,
                  const QLocale& locale) {
  Clear(chart, kFanChartTitle, font, locale);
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
    // With a bands' top of 3,000, a best run reaching 20,000 gives an axis top of 9,000, while one
    // reaching 5,000 is shown whole.
    const double bands_top = std::max(start, *std::max_element(bands.p95.begin(), bands.p95.end()));
    top = std::max(bands_top, *std::max_element(outcome.worst_deposits.begin(), outcome.worst_deposits.end()));
    if (!outcome.best_deposits.empty()) {
      top = std::max(top, std::min(3 * bands_top,
                                   *std::max_element(outcome.best_deposits.begin(), outcome.best_deposits.end())));
    }
  }
  const DepositMapping shown = MappingFor(*lowest, top, log_scale, log_scale ? LogFloor(all) : 0);
  // The bands begin after the first slot; every run starts from d_0.
  const auto band = [&](const std::vector<double>& values) {
    // Band value t is the deposit after slot t + 1, so the start is put in at 0. The runs' own
    // lists already begin with it and are plotted from 0 unshifted.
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
  // Ticks fall on whole months beyond a single month: every 20 days up to 12 months, every 40 for
  // 13 to 24.
  x->setTickInterval(months == 1 ? 5 : 20.0 * std::ceil(months / 12.0));
  x->setLabelFormat(QStringLiteral("%.0f"));
  StyleAxis(*x, months == 1 ? QStringLiteral("Торговый день") : QStringLiteral("Торговый день (20 в месяце)"), font);
  QAbstractAxis* y = DepositAxis(shown, shown(*lowest), shown(top), QStringLiteral("Депозит"), font);
  chart.addAxis(x, Qt::AlignBottom);
  chart.addAxis(y, Qt::AlignLeft);

  Attach(chart, Area(QStringLiteral("5–95 %"), band(bands.p95), band(bands.p5), kOuterBand), x, y);
  Attach(chart, Area(QStringLiteral("25–75 %"), band(bands.p75), band(bands.p25), kInnerBand), x, y);
  const auto line = [&](const QString& name, const QList<QPointF>& points, const QColor& colour, qreal width) {
    QLineSeries* series = Line(points);
    series->setName(name);
    QPen pen(colour);
    pen.setWidthF(width);
    series->setPen(pen);
    Attach(chart, series, x, y);
  };
  line(QStringLiteral("Медиана"), band(bands.p50), kMedian, 2);
  // Without a run number the line is left out, though its deposits have still counted towards the
  // axis range.
  if (outcome.worst_run) {
    line(QStringLiteral("Худший прогон, № %1").arg(*outcome.worst_run), run(outcome.worst_deposits), kWorst, 1.2);
  }
  if (outcome.best_run) {
    line(QStringLiteral("Лучший прогон, № %1").arg(*outcome.best_run), run(outcome.best_deposits), kBest, 1.2);
  }
}

void DrawHistogram(QChart& chart, const OutlookOutcome& outcome, bool log_scale, const QFont& font,
                   const QLocale& locale) {
  Clear(chart, kHistogramTitle, font, locale);
  const std::vector<OutlookRun>& runs = outcome.result.runs;
  std::vector<double> finals;
  for (const OutlookRun& run : runs) {
    if (!run.failed) finals.push_back(run.final_deposit);
  }
  if (finals.empty()) {
    chart.legend()->hide();
    return;
  }
  chart.legend()->show();
  // The floor used for binning must also be the one used for mapping, or the bars would not match
  // the axis.
  const double floor = log_scale ? LogFloor(finals) : 0;
  const DepositHistogram histogram = BinFinalDeposits(runs, log_scale, floor);

  // Steps: each bin a flat top from its left edge to its right edge; the
  // drained runs at the bottom of their bin, the others stacked on them.
  const DepositMapping shown = MappingFor(histogram.edges.front(), histogram.edges.back(), log_scale, floor);
  QList<QPointF> zero, drained, total;
  uint32_t highest = 1;
  for (size_t b = 0; b < histogram.kept.size(); ++b) {
    const uint32_t sum = histogram.kept[b] + histogram.drained[b];
    highest = std::max(highest, sum);
    // Two points a bin, at the same height, make the flat top; the next bin starts at the same
    // edge, which draws the vertical step. With 3 drained and 7 kept runs, drained is at 3 and
    // total at 10.
    for (double edge : {shown(histogram.edges[b]), shown(histogram.edges[b + 1])}) {
      zero.append(QPointF(edge, 0));
      drained.append(QPointF(edge, histogram.drained[b]));
      total.append(QPointF(edge, sum));
    }
  }
  QAbstractAxis* x = DepositAxis(shown, shown(histogram.edges.front()), shown(histogram.edges.back()),
                                 QStringLiteral("Итоговый депозит"), font);
  auto* y = new QValueAxis;
  y->setRange(0, highest);
  y->applyNiceNumbers();
  y->setLabelFormat(QStringLiteral("%.0f"));
  StyleAxis(*y, QStringLiteral("Прогонов"), font);
  chart.addAxis(x, Qt::AlignBottom);
  chart.addAxis(y, Qt::AlignLeft);
  // The area between total and drained is the kept runs alone, so its thickness, not its top, is
  // their count.
  Attach(chart, Area(QStringLiteral("Прогоны"), total, drained, kKeptRuns), x, y);
  Attach(chart, Area(QStringLiteral("Слив депо"), drained, zero, kDrainedRuns), x, y);
}

}  // namespace tarvela
