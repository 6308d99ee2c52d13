// The charts module: the pane that the outlook window loads. It uses Qt and
// the outlook's data types only, nothing of the program's own libraries.
#include "ui/outlook/outlook_charts_pane.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QtCharts/QChartView>

#include "ui/outlook/embedded_document.h"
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

  bool SavePng(const QString& path, const QString& document) override {
    QImage image(size(), QImage::Format_ARGB32);
    {
      QPainter painter(&image);
      Paint(painter);
    }
    image.setText(QString::fromLatin1(kDocumentTextKey), document);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG")) return false;
    return file.commit();
  }

  bool SaveSvg(const QString& path, const QString& document) override {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size());
    svg.setViewBox(rect());
    svg.setTitle(QStringLiteral("Прогноз"));
    svg.setDescription(document);
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    Paint(painter);
    return painter.end();
  }

 private:
  // Both charts where the pane shows them, drawn from their scenes, so an
  // SVG keeps them as lines and text.
  void Paint(QPainter& painter) {
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    for (QChartView* view : {fan_, histogram_}) view->render(&painter, view->geometry());
  }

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
