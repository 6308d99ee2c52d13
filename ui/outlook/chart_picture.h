// Chart views saved as one picture, as the pane that holds them shows them:
// a PNG, or an SVG that keeps the charts as lines and text.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <QtCharts/QChartView>
#include <vector>

namespace tarvela {

// The picture's bytes, empty when it cannot be drawn; the caller writes
// the file. The `caption` (what the charts show: the panel and the settings
// they were played from) is drawn above the charts, so that the picture on
// its own says what it is; the PNG keeps it as its description too. A
// `document` (the case line of the calculation drawn) goes into the PNG's
// text chunk or the SVG's description.
QByteArray ViewsPng(const QWidget& pane, const std::vector<QChartView*>& views, const QString& caption,
                    const QString& document = {});
QByteArray ViewsSvg(const QWidget& pane, const std::vector<QChartView*>& views, const QString& title,
                    const QString& caption, const QString& document = {});

// The view's chart laid out at `size` for paper while this lives (see
// ChartPicture); then as the view shows it again.
class PaperLayout {
 public:
  PaperLayout(QChartView& view, const QSize& size);
  ~PaperLayout();
  PaperLayout(const PaperLayout&) = delete;
  PaperLayout& operator=(const PaperLayout&) = delete;

 private:
  QChart& chart_;
  QSizeF shown_;
};

// The view's chart laid out at `size` and drawn at `scale` times its pixels
// on white; the view shows it as before.
QImage ChartPicture(QChartView& view, const QSize& size, int scale);

}  // namespace tarvela
