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
  }

  void Draw(const SweepChartData* sweep) override {
    QChart& chart = *view_->chart();
    ClearChart(chart, kSweepChartTitle, font(), locale_);
    values_.clear();
    if (sweep == nullptr || sweep->values.empty()) {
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
    auto* x = new QValueAxis;
    x->setRange(x_low, x_high);
    // Ticks at 1, 2 or 5 × 10^k through the values (whole values: a whole
    // step at least), labelled with the decimals the step needs; the range's
    // own padded ends would be odd fractions.
    const bool whole = std::all_of(values_.begin(), values_.end(), [](double v) { return v == std::floor(v); });
    double interval = NiceStep((high - low) / 10);
    if (whole) interval = std::max(interval, 1.0);
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(interval) + 1e-9)));
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(std::ceil(x_low / interval) * interval);
    x->setTickInterval(interval);
    x->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    StyleAxis(*x, sweep->value_title, font());

    double top = sweep->limit_percent.value_or(0);
    for (const SweepShareCurve& curve : sweep->shares) {
      for (double percent : curve.percent) top = std::max(top, percent);
    }
    auto* shares = new QValueAxis;
    shares->setRange(0, std::max(1.0, std::min(100.0, top * 1.1)));
    shares->applyNiceNumbers();
    shares->setLabelFormat(shares->max() < 5 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    StyleAxis(*shares, sweep->share_title, font());

    std::vector<double> deposits;
    for (const auto* curve : {&sweep->median, &sweep->p5}) {
      for (const std::optional<double>& value : *curve) {
        if (value) deposits.push_back(std::min(*value, kDepositCap));
      }
    }
    const DepositMapping shown{true, LogFloor(deposits)};
    double deposit_high = shown.floor;
    for (double value : deposits) deposit_high = std::max(deposit_high, value);
    QAbstractAxis* money =
        DepositAxis(shown, shown.floor, deposit_high, QStringLiteral("Итоговый депозит (лог. шкала)"), font(), locale_);
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(shares, Qt::AlignLeft);
    chart.addAxis(money, Qt::AlignRight);

    const auto curve = [&](const QString& name, const QList<QPointF>& points, const QColor& colour, QAbstractAxis* y,
                           Qt::PenStyle style) {
      QLineSeries* line = Line(points);
      line->setName(name);
      QPen pen(colour);
      pen.setWidthF(1.6);
      pen.setStyle(style);
      line->setPen(pen);
      Attach(chart, line, x, y);
      auto* dots = new QScatterSeries;
      dots->replace(points);
      dots->setColor(colour);
      dots->setBorderColor(colour);
      dots->setMarkerSize(7);
      Attach(chart, dots, x, y);
      chart.legend()->markers(dots).front()->setVisible(false);
      connect(dots, &QScatterSeries::clicked, this, &SweepChart::Clicked);
      connect(line, &QLineSeries::clicked, this, &SweepChart::Clicked);
    };
    for (size_t c = 0; c < sweep->shares.size(); ++c) {
      QList<QPointF> points;
      for (size_t i = 0; i < values_.size(); ++i) points.append(QPointF(values_[i], sweep->shares[c].percent[i]));
      curve(sweep->shares[c].name, points, kShareColours[c % std::size(kShareColours)], shares, Qt::SolidLine);
    }
    const auto deposit_points = [&](const std::vector<std::optional<double>>& finals) {
      QList<QPointF> points;
      for (size_t i = 0; i < values_.size(); ++i) {
        if (finals[i]) points.append(QPointF(values_[i], shown(std::min(*finals[i], kDepositCap))));
      }
      return points;
    };
    curve(QStringLiteral("Итог: медиана"), deposit_points(sweep->median), kMedian, money, Qt::DashLine);
    curve(QStringLiteral("Итог: 5 %"), deposit_points(sweep->p5), kLowFinal, money, Qt::DashLine);

    const auto across = [&](const QString& name, const QList<QPointF>& points, const QColor& colour, qreal width,
                            QAbstractAxis* y) {
      QLineSeries* line = Line(points);
      line->setName(name);
      QPen pen(colour);
      pen.setWidthF(width);
      pen.setStyle(Qt::DotLine);
      line->setPen(pen);
      Attach(chart, line, x, y);
    };
    if (sweep->limit_percent) {
      across(QStringLiteral("L = %1 %").arg(locale_.toString(*sweep->limit_percent, 'g', 6)),
             {QPointF(x_low, *sweep->limit_percent), QPointF(x_high, *sweep->limit_percent)}, kLimit, 1.2, shares);
    }
    if (sweep->panel_value) {
      across(QStringLiteral("На панели"),
             {QPointF(*sweep->panel_value, 0), QPointF(*sweep->panel_value, shares->max())}, kPanelValue, 1.5, shares);
    }
    if (sweep->pick && *sweep->pick < values_.size()) {
      const double at = values_[*sweep->pick];
      across(sweep->pick_name, {QPointF(at, 0), QPointF(at, shares->max())}, kPick, 2.5, shares);
    }
  }

  bool SavePng(const QString& path) override { return SaveViewsPng(*this, {view_}, path); }
  bool SaveSvg(const QString& path) override {
    return SaveViewsSvg(*this, {view_}, path, QStringLiteral("Подбор риска"));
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

  QLocale locale_;
  QChartView* view_;
  std::vector<double> values_;
  std::function<void(size_t)> clicked_;
};

}  // namespace

}  // namespace tarvela

extern "C" Q_DECL_EXPORT tarvela::SweepChartPane* tarvela_create_sweep_chart_pane(QWidget* parent,
                                                                                  const QLocale& locale) {
  return new tarvela::SweepChart(parent, locale);
}
