/*
 * Reads the help pages from the program's resources, turns section names into their URLs and back,
 * and readies a loaded page for display. A section is a page's name, followed by "#" and an anchor
 * when it means a place within the page. The table of contents is not kept apart but taken from
 * the links in the index page's lists. Preparing a page edits its document in place: decimal
 * commas first, then the headings, whose "{#name}" markers become real anchors.
 */
#include "ui/help/help_pages.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <utility>
#include <vector>

#include "calc/number/decimal_separator.h"

// Outside the namespace, as Qt's resource initialiser asks.
static void LoadHelpResources() { Q_INIT_RESOURCE(help); }

namespace tarvela {

namespace {

void EnsureHelpResources() {
  // The initialiser of a local static runs once, at the first call; the comma expression gives the
  // void call a value to store.
  static const bool loaded = (LoadHelpResources(), true);
  (void)loaded;
}

}  // namespace

QUrl HelpHomeUrl() { return HelpUrl(QStringLiteral("index")); }

QUrl HelpUrl(const QString& section) {
  const qsizetype hash = section.indexOf(QLatin1Char('#'));
  // "saving#csv" becomes "qrc:/help/saving.md#csv"; HelpSectionOf turns that back into
  // "saving#csv".
  QUrl url(QStringLiteral("qrc:/help/") + (hash < 0 ? section : section.left(hash)) + QStringLiteral(".md"));
  if (hash >= 0) url.setFragment(section.mid(hash + 1));
  return url;
}

QString HelpSectionOf(const QUrl& url) {
  QString name = url.path().section(QLatin1Char('/'), -1);
  if (name.endsWith(QStringLiteral(".md"))) name.chop(3);
  if (url.hasFragment()) name += QLatin1Char('#') + url.fragment();
  return name;
}

QString HelpPageText(const QUrl& url) {
  EnsureHelpResources();
  // QFile knows resources by a leading colon: the path "/help/index.md" of the URL is opened as
  // ":/help/index.md".
  QFile file(QLatin1Char(':') + url.path());
  // A page that cannot be opened reads as empty text, and an index like that gives empty contents.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QVector<HelpEntry> HelpContents() {
  QTextDocument page;
  page.setMarkdown(HelpPageText(HelpHomeUrl()));
  QVector<HelpEntry> entries;
  for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
    // Links outside lists make no entries. An outermost list has indent 1 and so gets no spaces,
    // the next level 3.
    if (block.textList() == nullptr) continue;
    // A nested item is a part of the page above it: indented.
    const QString indent(3 * (block.textList()->format().indent() - 1), QLatin1Char(' '));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
      // Links in the index are relative to it: "saving.md" becomes "qrc:/help/saving.md".
      entries.push_back({indent + it.fragment().text(), HelpHomeUrl().resolved(QUrl(format.anchorHref()))});
    }
  }
  return entries;
}

namespace {

// A decimal comma as the separator in force: "6888,7" reads "6888.7" with
// the point, in the text and in the quoted log lines alike, as the program
// writes them.
void ShowSeparatorInForce(QTextDocument& document) {
  if (DecimalSeparator() == ",") return;
  // The digits are looked at but not matched, so both commas of "1,2,3" are found, while the one
  // in "1, 2" is left.
  static const QRegularExpression comma(QStringLiteral("(?<=\\d),(?=\\d)"));
  // Places are gathered first and changed afterwards, as an edit during the walk could upset the
  // fragments being walked.
  std::vector<std::pair<int, QTextCharFormat>> commas;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QRegularExpressionMatchIterator found = comma.globalMatch(fragment.text());
      while (found.hasNext()) {
        commas.emplace_back(fragment.position() + static_cast<int>(found.next().capturedStart()),
                            fragment.charFormat());
      }
    }
  }
  const QString point = QString::fromStdString(DecimalSeparator());
  // The stored positions stay right only while the separator is one character long, like the comma
  // it replaces.
  for (const auto& [position, format] : commas) {
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cursor.insertText(point, format);
  }
}

}  // namespace

void PrepareHelpPage(QTextDocument& document) {
  ShowSeparatorInForce(document);
  static const QRegularExpression marker(QStringLiteral("\\s*\\{#([A-Za-z0-9_-]+)\\}\\s*$"));
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level == 0) continue;
    QTextCursor cursor(block);
    // The margin is tested so that a heading which already has room above it keeps its own; the
    // page's first block needs none.
    if (block.blockFormat().topMargin() == 0 && block != document.begin()) {
      QTextBlockFormat room;
      room.setTopMargin(level <= 2 ? 14 : 8);
      room.setBottomMargin(4);
      // Merging changes the two margins and keeps the rest, the heading level included.
      cursor.mergeBlockFormat(room);
    }
    const QRegularExpressionMatch match = marker.match(block.text());
    if (!match.hasMatch()) continue;
    const int start = block.position();
    // The match begins at the spaces before the marker, so "Saving {#save}" leaves "Saving" and
    // the name "save".
    cursor.setPosition(start + static_cast<int>(match.capturedStart()));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // The anchor is set after the marker is gone and covers the whole heading that remains.
    cursor.setPosition(start);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorNames({match.captured(1)});
    cursor.mergeCharFormat(anchor);
  }
}

// A title still carries its marker until PrepareHelpPage has run on the document. A page without a
// level 1 heading gives an empty title.
QString HelpPageTitle(const QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 1) return block.text();
  }
  return {};
}

}  // namespace tarvela
