// A printout on paper or in a PDF file: A4 portrait with margins, the text
// laid out for the printer and cut into pages, each with "стр. N из M" at
// its foot.
#pragma once

#include <QPrinter>
#include <QString>
#include <QTextDocument>
#include <QTextFormat>

namespace tarvela {

// The width of a page's text in pixels of 96 per inch, the unit a printout
// gives its pictures' sizes in.
inline constexpr double kPrintTextWidth = (210.0 - 2 * 15.0) / 25.4 * 96.0;

// On a block, the number of blocks from it on that stay on one page: the
// group starts a new page when it would run over a page's end (a group
// longer than a page runs on).
inline constexpr int kKeepTogetherProperty = QTextFormat::UserProperty + 1;

// A4 portrait, 15 mm margins, the document's name for the print queue.
void SetUpPrinter(QPrinter& printer, const QString& document_name);

// Prints the printout on the printer set up; returns the number of pages
// (0 when the printer could not be painted on).
int PrintPages(const QTextDocument& printout, QPrinter& printer);

// The footer of page `page` (from 1) of `pages`.
QString PageFooter(int page, int pages);

}  // namespace tarvela
