// The sweep's chart in the charts module: Qt and the outlook charts' parts
// only, nothing of the program's own libraries.
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/outlook/chart_picture.h"
#include "ui/outlook/deposit_scale.h"
#include "ui/outlook/outlook_charts.h"
#include "ui/sweep/sweep_chart_pane.h"

namespace tarvela {

namespace {

const QColor kShareColours[] = {QColor(205, 45, 45), QColor(230, 130, 20), QColor(150, 60, 160)};
const QColor kMedian(20, 50, 120);
const QColor kLowFinal(70, 140, 210);
const QColor kLimit(120, 120, 120);
const QColor kPanelValue(60, 60, 60);
const QColor kPick(20, 140, 50);

// [low, high] with room around it; a single value gets a span of its own.
std::pair<double, double> Padded(double low, double high) {
  const double span = high - low;
  if (span <= 0) return {low - std::max(1.0, std::fabs(low) * 0.1), high + std::max(1.0, std::fabs(high) * 0.1)};
  return {low - span * 0.04, high + span * 0.04};
}

// The smallest of 1, 2, 5 or 10 × 10^k that is at least `span`; 1 for a
// span of 0 (a single value).
double NiceStep(double span) {
  if (!(span > 0)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(span)));
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= span) return factor * power;
  }
  return 10 * power;
}

// Its series and axes are made once and given the new points as the values
// finish: replacing them would take away the item the user holds a button
// on (the press lost, the point never clicked) and change the scene's items
// under Qt's mouse dispatch.
class SweepChart final : public SweepChartPane {
 public:
  SweepChart(QWidget* parent, const QLocale& locale) : SweepChartPane(parent), locale_(locale) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QChartView(this);
    view_->setObjectName(QStringLiteral("sweep_chart_view"));
    view_->setMinimumSize(420, 260);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFocusPolicy(Qt::NoFocus);  // a picture: Tab passes it by
    layout->addWidget(view_);

    QChart& chart = *view_->chart();
    x_ = new QValueAxis;
    shares_ = new QValueAxis;
    money_ = new QCategoryAxis;
    chart.addAxis(x_, Qt::AlignBottom);
    chart.addAxis(shares_, Qt::AlignLeft);
    chart.addAxis(money_, Qt::AlignRight);
    const auto curve = [&](const QColor& colour, QAbstractAxis* y, Qt::PenStyle style) {
      Curve made{Line({}), new QScatterSeries};
      QPen pen(colour);
      pen.setWidthF(1.6);
      pen.setStyle(style);
      made.line->setPen(pen);
      Attach(chart, made.line, x_, y);
      made.dots->setColor(colour);
      made.dots->setBorderColor(colour);
      made.dots->setMarkerSize(7);
      Attach(chart, made.dots, x_, y);
      chart.legend()->markers(made.dots).front()->setVisible(false);
      connect(made.dots, &QScatterSeries::clicked, this, &SweepChart::Clicked);
      connect(made.line, &QLineSeries::clicked, this, &SweepChart::Clicked);
      return made;
    };
    for (const QColor& colour : kShareColours) share_curves_.push_back(curve(colour, shares_, Qt::SolidLine));
    median_ = curve(kMedian, money_, Qt::DashLine);
    p5_ = curve(kLowFinal, money_, Qt::DashLine);
    const auto across = [&](const QColor& colour, qreal width) {
      QLineSeries* line = Line({});
      QPen pen(colour);
      pen.setWidthF(width);
      pen.setStyle(Qt::DotLine);
      line->setPen(pen);
      Attach(chart, line, x_, shares_);
      return line;
    };
    limit_ = across(kLimit, 1.2);
    panel_value_ = across(kPanelValue, 1.5);
    pick_ = across(kPick, 2.5);
  }

  void Draw(const SweepChartData* sweep) override {
    QChart& chart = *view_->chart();
    StyleChart(chart, kSweepChartTitle, font(), locale_);
    values_.clear();
    const QList<QAbstractAxis*> axes = chart.axes();
    if (sweep == nullptr || sweep->values.empty()) {
      for (QAbstractAxis* axis : axes) axis->setVisible(false);
      for (QAbstractSeries* series : chart.series()) series->setVisible(false);
      chart.legend()->hide();
      return;
    }
    chart.legend()->show();
    // Up to nine entries: in a column beside the plot none is cut short.
    chart.legend()->setAlignment(Qt::AlignRight);
    values_ = sweep->values;

    const auto [lowest, highest] = std::minmax_element(values_.begin(), values_.end());
    double low = *lowest, high = *highest;
    if (sweep->panel_value) {
      low = std::min(low, *sweep->panel_value);
      high = std::max(high, *sweep->panel_value);
    }
    const auto [x_low, x_high] = Padded(low, high);
    x_->setRange(x_low, x_high);
    // Ticks at 1, 2 or 5 × 10^k through the values (whole values: a whole
    // step at least), labelled with the decimals the step needs; the range's
    // own padded ends would be odd fractions.
    const bool whole = std::all_of(values_.begin(), values_.end(), [](double v) { return v == std::floor(v); });
    double interval = NiceStep((high - low) / 10);
    if (whole) interval = std::max(interval, 1.0);
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(interval) + 1e-9)));
    x_->setTickType(QValueAxis::TicksDynamic);
    x_->setTickAnchor(std::ceil(x_low / interval) * interval);
    x_->setTickInterval(interval);
    x_->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    StyleAxis(*x_, sweep->value_title, font());

    double top = sweep->limit_percent.value_or(0);
    for (const SweepShareCurve& curve : sweep->shares) {
      for (double percent : curve.percent) top = std::max(top, percent);
    }
    shares_->setRange(0, std::max(1.0, std::min(100.0, top * 1.1)));
    shares_->applyNiceNumbers();
    shares_->setLabelFormat(shares_->max() < 5 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    StyleAxis(*shares_, sweep->share_title, font());

    std::vector<double> deposits;
    for (const auto* curve : {&sweep->median, &sweep->p5}) {
      for (const std::optional<double>& value : *curve) {
        if (value) deposits.push_back(std::min(*value, kDepositCap));
      }
    }
    const DepositMapping mapping{true, LogFloor(deposits)};
    double deposit_high = mapping.floor;
    for (double value : deposits) deposit_high = std::max(deposit_high, value);
    FillDepositAxis(*money_, mapping, mapping.floor, deposit_high, locale_);
    StyleAxis(*money_, QStringLiteral("Итоговый депозит (лог. шкала)"), font());
    // Shown once they have their labels: an axis shown empty keeps none.
    for (QAbstractAxis* axis : axes) axis->setVisible(true);

    const auto show = [&chart](const Curve& curve, const QString& name, const QList<QPointF>& points) {
      curve.line->setName(name);
      curve.line->replace(points);
      curve.dots->replace(points);
      curve.line->setVisible(true);
      curve.dots->setVisible(true);
      // A shown series brings its legend entry back: the line's entry stands for both.
      chart.legend()->markers(curve.dots).front()->setVisible(false);
    };
    for (size_t c = 0; c < share_curves_.size(); ++c) {
      const Curve& curve = share_curves_[c];
      if (c >= sweep->shares.size()) {
        curve.line->setVisible(false);
        curve.dots->setVisible(false);
        continue;
      }
      QList<QPointF> points;
      for (size_t i = 0; i < values_.size(); ++i) points.append(QPointF(values_[i], sweep->shares[c].percent[i]));
      show(curve, sweep->shares[c].name, points);
    }
    const auto deposit_points = [&](const std::vector<std::optional<double>>& finals) {
      QList<QPointF> points;
      for (size_t i = 0; i < values_.size(); ++i) {
        if (finals[i]) points.append(QPointF(values_[i], mapping(std::min(*finals[i], kDepositCap))));
      }
      return points;
    };
    show(median_, QStringLiteral("Итог: медиана"), deposit_points(sweep->median));
    show(p5_, QStringLiteral("Итог: 5 %"), deposit_points(sweep->p5));

    const auto across = [](QLineSeries* line, const std::optional<QString>& name, const QList<QPointF>& points) {
      line->setVisible(name.has_value());
      if (!name) return;
      line->setName(*name);
      line->replace(points);
    };
    across(limit_, sweep->limit_percent ? std::optional(sweep->limit_name) : std::nullopt,
           {QPointF(x_low, sweep->limit_percent.value_or(0)), QPointF(x_high, sweep->limit_percent.value_or(0))});
    const double panel_at = sweep->panel_value.value_or(0);
    across(panel_value_, sweep->panel_value ? std::optional(QStringLiteral("На панели")) : std::nullopt,
           {QPointF(panel_at, 0), QPointF(panel_at, shares_->max())});
    const bool picked = sweep->pick && *sweep->pick < values_.size();
    const double pick_at = picked ? values_[*sweep->pick] : 0;
    across(pick_, picked ? std::optional(sweep->pick_name) : std::nullopt,
           {QPointF(pick_at, 0), QPointF(pick_at, shares_->max())});
  }

  QByteArray Png(const QString& caption, const QString& document) override {
    return ViewsPng(*this, {view_}, caption, document);
  }
  QByteArray Svg(const QString& caption, const QString& document) override {
    return ViewsSvg(*this, {view_}, QStringLiteral("Подбор риска"), caption, document);
  }
  void OnPointClicked(std::function<void(size_t)> clicked) override { clicked_ = std::move(clicked); }

 private:
  // The point nearest across to where the user clicked.
  void Clicked(const QPointF& at) {
    if (!clicked_ || values_.empty()) return;
    size_t nearest = 0;
    double distance = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < values_.size(); ++i) {
      if (std::fabs(values_[i] - at.x()) < distance) {
        distance = std::fabs(values_[i] - at.x());
        nearest = i;
      }
    }
    clicked_(nearest);
  }

  // A curve drawn as a line through dots; the dots take the clicks.
  struct Curve {
    QLineSeries* line;
    QScatterSeries* dots;
  };

  QLocale locale_;
  QChartView* view_;
  QValueAxis* x_;
  QValueAxis* shares_;
  QCategoryAxis* money_;
  std::vector<Curve> share_curves_;
  Curve median_{}, p5_{};
  QLineSeries* limit_;
  QLineSeries* panel_value_;
  QLineSeries* pick_;
  std::vector<double> values_;
  std::function<void(size_t)> clicked_;
};

}  // namespace

}  // namespace tarvela

extern "C" Q_DECL_EXPORT tarvela::SweepChartPane* tarvela_create_sweep_chart_pane(QWidget* parent,
                                                                                  const QLocale& locale) {
  return new tarvela::SweepChart(parent, locale);
}
