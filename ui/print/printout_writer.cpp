/*
 * Builds a text document from top to bottom through one cursor, so the printout reads in the order
 * of the calls. A heading leaves its block in heading_; the content written next calls
 * KeepHeadingWith first, which notes on that block how many blocks belong with it and then forgets
 * it. A null picture or an empty list of lines skips that call, and the heading goes on waiting.
 * Finish moves the document out, so it comes last.
 */
#include "ui/print/printout_writer.h"

#include <QFileInfo>
#include <QTextBlockFormat>
#include <QTextTable>
#include <QUrl>

#include "ui/print/page_printer.h"

namespace tarvela {

namespace {

// Sizes on paper, in points.
constexpr double kTextSize = 10;
constexpr double kTitleSize = 15;
constexpr double kHeadingSize = 12;
constexpr double kLogSize = 9;

// The log's size in the family of `font`.
QTextCharFormat LineText(const QFont& font) {
  QTextCharFormat format;
  QFont line_font = font;
  line_font.setPointSizeF(kLogSize);
  format.setFont(line_font);
  return format;
}

}  // namespace

PrintoutWriter::PrintoutWriter(const QFont& window_font)
    : document_(std::make_unique<QTextDocument>()), cursor_(document_.get()), font_(window_font) {
  font_.setPointSizeF(kTextSize);
  font_.setBold(false);
  font_.setItalic(false);
  document_->setDefaultFont(font_);
  document_->setDocumentMargin(0);
  cursor_.setCharFormat(Text(kTextSize));
}

QTextCharFormat PrintoutWriter::Text(double point_size, bool bold) const {
  QTextCharFormat format;
  QFont font = font_;
  font.setPointSizeF(point_size);
  font.setBold(bold);
  format.setFont(font);
  return format;
}

// A new document already has one empty block, and the title goes into it: a block inserted first
// would leave an empty line on top. Hence Head comes before all other content.
void PrintoutWriter::Head(const QString& title, const QString& document_name, const QDateTime& when) {
  cursor_.setBlockCharFormat(Text(kTitleSize, true));
  cursor_.insertText(title, Text(kTitleSize, true));
  Line(QStringLiteral("Документ: %1").arg(document_name));
  Line(QStringLiteral("Напечатано: %1").arg(PrintedAt(when)));
}

void PrintoutWriter::Heading(const QString& text, bool new_page) {
  QTextBlockFormat block;
  block.setTopMargin(14);
  block.setBottomMargin(4);
  if (new_page) block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  cursor_.insertBlock(block, Text(kHeadingSize, true));
  cursor_.insertText(text, Text(kHeadingSize, true));
  heading_ = cursor_.block();
}

// The count takes in the heading itself: Line passes 1 and the property becomes 2. With heading_
// cleared, later calls do nothing until the next Heading, so only the first content after a
// heading sets its count.
void PrintoutWriter::KeepHeadingWith(int blocks) {
  if (!heading_.isValid()) return;
  // Starts from the block's own format, since setBlockFormat replaces the whole of it: the margins
  // and the page break would be lost.
  QTextBlockFormat format = heading_.blockFormat();
  format.setProperty(kKeepTogetherProperty, 1 + blocks);
  QTextCursor(heading_).setBlockFormat(format);
  heading_ = QTextBlock();
}

void PrintoutWriter::Line(const QString& text, bool bold) {
  KeepHeadingWith(1);
  cursor_.insertBlock(QTextBlockFormat(), Text(kTextSize, bold));
  cursor_.insertText(text, Text(kTextSize, bold));
}

void PrintoutWriter::Table(const QStringList& heading, const std::vector<QStringList>& rows,
                           const std::vector<double>& widths, double point_size) {
  // Cells are blocks too: two columns with rows keep the heading with 1 + 2 × 2 = 5 blocks,
  // without rows with 3.
  if (point_size == 0) point_size = kTextSize;
  // The heading with the block before the table, its heading row and its
  // first row.
  KeepHeadingWith(1 + static_cast<int>(heading.size()) * (rows.empty() ? 1 : 2));
  QTextTableFormat format;
  format.setHeaderRowCount(1);
  format.setBorder(1);
  format.setBorderBrush(QColor(0x80, 0x80, 0x80));
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  format.setBorderCollapse(true);
  format.setCellPadding(3);
  format.setCellSpacing(0);
  format.setTopMargin(2);
  format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  QList<QTextLength> constraints;
  for (double width : widths) constraints << QTextLength(QTextLength::PercentageLength, width);
  format.setColumnWidthConstraints(constraints);
  cursor_.insertBlock(QTextBlockFormat(), Text(kTextSize));
  QTextTable* table = cursor_.insertTable(static_cast<int>(rows.size()) + 1, static_cast<int>(heading.size()), format);
  const auto fill = [&](int row, const QStringList& cells, bool bold) {
    // A row shorter than the heading leaves its last cells empty; texts beyond the heading's
    // columns are dropped.
    for (int column = 0; column < cells.size() && column < heading.size(); ++column) {
      QTextTableCell place = table->cellAt(row, column);
      if (bold) {
        QTextTableCellFormat shaded = place.format().toTableCellFormat();
        shaded.setBackground(QColor(0xe8, 0xe8, 0xe8));
        place.setFormat(shaded);
      }
      QTextCursor cell = place.firstCursorPosition();
      cell.insertText(cells[column], Text(point_size, bold));
    }
  };
  fill(0, heading, true);
  for (size_t row = 0; row < rows.size(); ++row) fill(static_cast<int>(row) + 1, rows[row], false);
  // insertTable leaves the cursor in the first cell; without this move the next block would land
  // inside the table.
  cursor_.movePosition(QTextCursor::End);
}

void PrintoutWriter::Picture(const QImage& picture) {
  if (picture.isNull()) return;
  KeepHeadingWith(1);
  // The image format refers to the picture by this name, so the counter keeps a second picture
  // from taking the first one's place.
  const QString name = QStringLiteral("printout-picture:%1").arg(++pictures_);
  document_->addResource(QTextDocument::ImageResource, QUrl(name), picture);
  QTextImageFormat image;
  image.setName(name);
  const QSizeF size = picture.deviceIndependentSize();
  image.setWidth(kPrintTextWidth);
  // A picture of 800 × 400 comes out half as high as the text is wide.
  image.setHeight(kPrintTextWidth * size.height() / size.width());
  QTextBlockFormat block;
  block.setTopMargin(6);
  cursor_.insertBlock(block, Text(kTextSize));
  cursor_.insertImage(image);
}

void PrintoutWriter::PlainLines(const QStringList& lines, const QFont& font) {
  const QTextCharFormat format = LineText(font);
  if (!lines.isEmpty()) KeepHeadingWith(1);
  for (const QString& line : lines) {
    cursor_.insertBlock(QTextBlockFormat(), format);
    cursor_.insertText(line, format);
  }
}

void PrintoutWriter::PlainLineGroups(const std::vector<QStringList>& groups, const QFont& font) {
  const QTextCharFormat format = LineText(font);
  // For a group of three lines after a heading, the heading's property becomes 4 and the first
  // line's 3. The PlainLines call for the other two then finds no heading waiting and changes
  // neither.
  for (const QStringList& lines : groups) {
    if (lines.isEmpty()) continue;
    KeepHeadingWith(static_cast<int>(lines.size()));
    QTextBlockFormat first;
    first.setProperty(kKeepTogetherProperty, static_cast<int>(lines.size()));
    cursor_.insertBlock(first, format);
    cursor_.insertText(lines.first(), format);
    PlainLines(lines.mid(1), font);
  }
}

QString PrintedAt(const QDateTime& when) { return when.toString(QStringLiteral("dd.MM.yyyy HH:mm")); }

QString DocumentName(const QString& path) {
  return path.isEmpty() ? QStringLiteral("Без названия") : QFileInfo(path).fileName();
}

}  // namespace tarvela
