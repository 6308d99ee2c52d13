#include "ui/outlook/chart_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "ui/outlook/embedded_document.h"

namespace tarvela {

namespace {

// The charts where the pane shows them, drawn from their scenes.
void Paint(const QWidget& pane, const std::vector<QChartView*>& views, QPainter& painter) {
  painter.fillRect(pane.rect(), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  for (QChartView* view : views) view->render(&painter, view->geometry());
}

}  // namespace

QByteArray ViewsPng(const QWidget& pane, const std::vector<QChartView*>& views, const QString& document) {
  QImage image(pane.size(), QImage::Format_ARGB32);
  {
    QPainter painter(&image);
    Paint(pane, views, painter);
  }
  if (!document.isEmpty()) image.setText(QString::fromLatin1(kDocumentTextKey), document);
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  if (!image.save(&bytes, "PNG")) return {};
  return bytes.data();
}

QByteArray ViewsSvg(const QWidget& pane, const std::vector<QChartView*>& views, const QString& title,
                    const QString& document) {
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&bytes);
  svg.setSize(pane.size());
  svg.setViewBox(pane.rect());
  svg.setTitle(title);
  if (!document.isEmpty()) svg.setDescription(document);
  QPainter painter;
  if (!painter.begin(&svg)) return {};
  Paint(pane, views, painter);
  if (!painter.end()) return {};
  return bytes.data();
}

QImage ChartPicture(QChartView& view, const QSize& size, int scale) {
  QChart* chart = view.chart();
  const QSizeF shown = chart->size();
  chart->resize(size);
  QImage picture(size * scale, QImage::Format_ARGB32);
  picture.setDevicePixelRatio(scale);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    view.scene()->render(&painter, QRectF(QPointF(0, 0), size), QRectF(chart->pos(), size));
  }
  chart->resize(shown);
  return picture;
}

}  // namespace tarvela
