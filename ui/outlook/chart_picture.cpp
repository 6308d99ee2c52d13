/*
 * Draws a pane's charts under a wrapped caption into PNG or SVG bytes, and a single chart onto an
 * image of a given size. ViewsPng and ViewsSvg share PictureSize for the measure and Paint for the
 * drawing; both rest on CaptionRect, so the room reserved and the room used agree. ChartPicture
 * resizes the live chart through PaperLayout, which must last until the scene is drawn.
 */
#include "ui/outlook/chart_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "ui/outlook/embedded_document.h"

namespace tarvela {

namespace {

constexpr int kCaptionMargin = 8;

// Where the caption goes: the pane's width, as tall as its wrapped lines.
QRect CaptionRect(const QWidget& pane, const QString& caption) {
  // The height is only a bound large enough for the caption to wrap freely; the height used comes
  // from the measured text.
  const QRect width(kCaptionMargin, kCaptionMargin, pane.width() - 2 * kCaptionMargin, 1 << 20);
  const QRect used = pane.fontMetrics().boundingRect(width, Qt::TextWordWrap, caption);
  return {width.topLeft(), QSize(width.width(), used.height())};
}

// The whole picture: the caption's band and the pane below it.
QSize PictureSize(const QWidget& pane, const QString& caption) {
  // QRect's bottom() is the last row inside, hence the 1: a caption 30 high from row 8 ends at 37,
  // and the pane starts at 46. Paint shifts by the same sum.
  return {pane.width(), CaptionRect(pane, caption).bottom() + 1 + kCaptionMargin + pane.height()};
}

// The caption, then the charts where the pane shows them, drawn from their
// scenes.
void Paint(const QWidget& pane, const std::vector<QChartView*>& views, const QString& caption, QPainter& painter) {
  painter.fillRect(QRect(QPoint(0, 0), PictureSize(pane, caption)), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect text = CaptionRect(pane, caption);
  painter.setFont(pane.font());
  painter.setPen(Qt::black);
  painter.drawText(text, Qt::TextWordWrap, caption);
  painter.translate(0, text.bottom() + 1 + kCaptionMargin);
  // geometry() is relative to the view's parent, so the charts land in their places when the pane
  // is that parent.
  for (QChartView* view : views) view->render(&painter, view->geometry());
}

}  // namespace

QByteArray ViewsPng(const QWidget& pane, const std::vector<QChartView*>& views, const QString& caption,
                    const QString& document) {
  QImage image(PictureSize(pane, caption), QImage::Format_ARGB32);
  {
    QPainter painter(&image);
    Paint(pane, views, caption, painter);
  }
  image.setText(QStringLiteral("Description"), caption);
  // PngDocument reads the text back under this same key.
  if (!document.isEmpty()) image.setText(QString::fromLatin1(kDocumentTextKey), document);
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  if (!image.save(&bytes, "PNG")) return {};
  return bytes.data();
}

QByteArray ViewsSvg(const QWidget& pane, const std::vector<QChartView*>& views, const QString& title,
                    const QString& caption, const QString& document) {
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&bytes);
  const QSize size = PictureSize(pane, caption);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(title);
  if (!document.isEmpty()) svg.setDescription(document);
  QPainter painter;
  if (!painter.begin(&svg)) return {};
  Paint(pane, views, caption, painter);
  // The generator completes the SVG only when painting ends, so the bytes are taken after this.
  if (!painter.end()) return {};
  return bytes.data();
}

// chart_ is declared before shown_, so its size can be read here, before the resize.
PaperLayout::PaperLayout(QChartView& view, const QSize& size) : chart_(*view.chart()), shown_(chart_.size()) {
  chart_.resize(size);
}

PaperLayout::~PaperLayout() { chart_.resize(shown_); }

QImage ChartPicture(QChartView& view, const QSize& size, int scale) {
  const PaperLayout paper(view, size);
  QChart* chart = view.chart();
  QImage picture(size * scale, QImage::Format_ARGB32);
  // At size 400 × 300 and scale 2 the image has 800 × 600 pixels, while the painter still counts
  // in 400 × 300.
  picture.setDevicePixelRatio(scale);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The source begins at the chart's own position, which need not be the scene's origin.
    view.scene()->render(&painter, QRectF(QPointF(0, 0), size), QRectF(chart->pos(), size));
  }
  return picture;
}

}  // namespace tarvela
