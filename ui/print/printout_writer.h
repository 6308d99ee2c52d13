// Writes a printout as a text document: headings, lines, tables whose
// heading row comes again on every page they run onto, pictures and the
// log's lines, all in the fonts of the window printed.
#pragma once

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <vector>

namespace tarvela {

class PrintoutWriter {
 public:
  // A new printout in the family of `window_font`, sized for paper.
  explicit PrintoutWriter(const QFont& window_font);

  // The printout's head: its title, the document's name and when it was
  // printed.
  void Head(const QString& title, const QString& document_name, const QDateTime& when);
  // A section's heading; `new_page`: the section starts a page. It stays on
  // one page with the start of what follows it.
  void Heading(const QString& text, bool new_page = false);
  void Line(const QString& text, bool bold = false);
  // A table of texts; `heading` is its first row, repeated on each page.
  // `widths`: each column's share of the page in percent (none: as the
  // texts need); `point_size`: 0 for the printout's own.
  void Table(const QStringList& heading, const std::vector<QStringList>& rows, const std::vector<double>& widths = {},
             double point_size = 0);
  // A picture across the page's width, its proportions kept.
  void Picture(const QImage& picture);
  // Lines as they are, each its own paragraph wrapped at the page's edge,
  // in the family of `font`.
  void PlainLines(const QStringList& lines, const QFont& font);
  // The same for groups of lines, each kept on one page when it fits.
  void PlainLineGroups(const std::vector<QStringList>& groups, const QFont& font);

  std::unique_ptr<QTextDocument> Finish() { return std::move(document_); }

 private:
  QTextCharFormat Text(double point_size, bool bold = false) const;
  // Keeps the heading just written, if any, on one page with the next
  // `blocks` blocks.
  void KeepHeadingWith(int blocks);

  std::unique_ptr<QTextDocument> document_;
  QTextCursor cursor_;
  QFont font_;
  int pictures_ = 0;
  QTextBlock heading_;  // a heading that nothing follows yet
};

// The date and time a printout names.
QString PrintedAt(const QDateTime& when);
// The name a printout gives a document: its file's name, or "Без названия".
QString DocumentName(const QString& path);

}  // namespace tarvela
