#include "ui/print/page_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace tarvela {

namespace {

constexpr double kMarginMillimetres = 15;

// Breaks the page before each group (kKeepTogetherProperty) that runs over a
// page's end and fits on a page, from the first on: each break moves what
// follows it.
void KeepGroupsTogether(QTextDocument& document, double page_height) {
  const QAbstractTextDocumentLayout& layout = *document.documentLayout();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int count = block.blockFormat().intProperty(kKeepTogetherProperty);
    if (count < 2 || block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) continue;
    QTextBlock last = block;
    for (int i = 1; i < count && last.next().isValid(); ++i) last = last.next();
    const double top = layout.blockBoundingRect(block).top();
    const double bottom = layout.blockBoundingRect(last).bottom();
    const double page_end = (std::floor(top / page_height) + 1) * page_height;
    if (bottom <= page_end || bottom - top > page_height) continue;
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(format);
    document.markContentsDirty(block.position(), document.characterCount() - block.position());
  }
}

// Pictures wider than the page's text (paper narrower than A4) shrink to
// its width, their proportions kept: cut at the page's edge, a chart would
// lose its right side, its legend's end among it.
void FitPictures(QTextDocument& document, double text_width, double device_scale) {
  const double widest = text_width / device_scale;
  std::vector<std::pair<QTextFragment, QTextImageFormat>> wide;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextImageFormat image = fragment.fragment().charFormat().toImageFormat();
      if (image.isValid() && image.width() > widest + 0.5) wide.emplace_back(fragment.fragment(), image);
    }
  }
  for (auto& [fragment, image] : wide) {
    image.setHeight(image.height() * widest / image.width());
    image.setWidth(widest);
    QTextCursor cursor(&document);
    cursor.setPosition(fragment.position());
    cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
    cursor.setCharFormat(image);
  }
}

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
  // A picture's size is in pixels of 96 per inch, laid out at the printer's.
  FitPictures(*document, body.width(), printer.logicalDpiY() / 96.0);
  document->setPageSize(body);
  KeepGroupsTogether(*document, body.height());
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
