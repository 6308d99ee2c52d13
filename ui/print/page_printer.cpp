#include "ui/print/page_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QTextFrame>
#include <memory>

namespace tarvela {

namespace {

constexpr double kMarginMillimetres = 15;

}  // namespace

void SetUpPrinter(QPrinter& printer, const QString& document_name) {
  printer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                  QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                  QPageLayout::Millimeter));
  printer.setDocName(document_name);
}

QString PageFooter(int page, int pages) { return QStringLiteral("стр. %1 из %2").arg(page).arg(pages); }

int PrintPages(const QTextDocument& printout, QPrinter& printer) {
  // Laid out on a copy for the printer's resolution, as Qt's own printing
  // does: fonts, pictures and table lines keep their sizes on paper.
  const std::unique_ptr<QTextDocument> document(printout.clone());
  document->documentLayout()->setPaintDevice(&printer);
  QTextFrameFormat root = document->rootFrame()->frameFormat();
  root.setMargin(0);
  document->rootFrame()->setFrameFormat(root);

  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
  QFont footer_font = document->defaultFont();
  footer_font.setPointSizeF(footer_font.pointSizeF() * 0.9);
  const QFontMetricsF footer_metrics(footer_font, &printer);
  const double footer_height = footer_metrics.height() * 2;
  const QSizeF body(area.width(), area.height() - footer_height);
  document->setPageSize(body);
  const int pages = document->pageCount();

  for (int page = 0; page < pages; ++page) {
    if (page > 0) printer.newPage();
    painter.save();
    painter.translate(0, -page * body.height());
    const QRectF sheet(0, page * body.height(), body.width(), body.height());
    painter.setClipRect(sheet);
    // A line pushed onto the next page starts at or just before this page's
    // end (no line that fits here starts so low): the layout passes it over
    // here, rather than writing it where the clip hides it, and its text
    // is in the PDF once.
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = sheet.adjusted(0, 0, 0, -footer_metrics.height() / 3);
    document->documentLayout()->draw(&painter, context);
    painter.restore();
    painter.setFont(footer_font);
    painter.drawText(QRectF(0, body.height(), body.width(), footer_height), Qt::AlignHCenter | Qt::AlignBottom,
                     PageFooter(page + 1, pages));
  }
  painter.end();
  return pages;
}

}  // namespace tarvela
