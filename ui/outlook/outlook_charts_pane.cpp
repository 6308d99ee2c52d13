// The charts module: the pane that the outlook window loads. It uses Qt and
// the outlook's data types only, nothing of the program's own libraries.
#include "ui/outlook/outlook_charts_pane.h"

#include <QVBoxLayout>
#include <QtCharts/QChartView>

#include "ui/outlook/chart_picture.h"
#include "ui/outlook/outlook_charts.h"

namespace tarvela {

namespace {

class ChartsPane final : public OutlookChartsPane {
 public:
  ChartsPane(QWidget* parent, const QLocale& locale) : OutlookChartsPane(parent), locale_(locale) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fan_ = new QChartView(this);
    fan_->setObjectName(QStringLiteral("fan_chart_view"));
    histogram_ = new QChartView(this);
    histogram_->setObjectName(QStringLiteral("histogram_view"));
    fan_->setMinimumSize(400, 240);
    histogram_->setMinimumSize(400, 180);
    layout->addWidget(fan_, 3);
    layout->addWidget(histogram_, 2);
    for (QChartView* view : {fan_, histogram_}) {
      view->setRenderHint(QPainter::Antialiasing);
      view->setFocusPolicy(Qt::NoFocus);  // pictures only: Tab passes them by
    }
  }

  void Draw(const OutlookOutcome* outcome, bool log_scale) override {
    if (outcome != nullptr) {
      DrawFanChart(*fan_->chart(), *outcome, log_scale, font(), locale_);
      DrawHistogram(*histogram_->chart(), *outcome, log_scale, font(), locale_);
    } else {
      DrawEmptyChart(*fan_->chart(), kFanChartTitle, font());
      DrawEmptyChart(*histogram_->chart(), kHistogramTitle, font());
    }
  }

  QByteArray Png(const QString& caption, const QString& document) override {
    return ViewsPng(*this, {fan_, histogram_}, caption, document);
  }

  QByteArray Svg(const QString& caption, const QString& document) override {
    return ViewsSvg(*this, {fan_, histogram_}, QStringLiteral("Прогноз"), caption, document);
  }

  std::vector<QImage> Pictures(int width, int scale) override {
    // The fan chart as tall as the histogram and half again, as the pane
    // shares them.
    return {ChartPicture(*fan_, QSize(width, width * 3 / 5), scale),
            ChartPicture(*histogram_, QSize(width, width * 2 / 5), scale)};
  }

 private:
  QLocale locale_;
  QChartView* fan_;
  QChartView* histogram_;
};

}  // namespace

}  // namespace tarvela

extern "C" Q_DECL_EXPORT tarvela::OutlookChartsPane* tarvela_create_outlook_charts_pane(QWidget* parent,
                                                                                        const QLocale& locale) {
  return new tarvela::ChartsPane(parent, locale);
}
