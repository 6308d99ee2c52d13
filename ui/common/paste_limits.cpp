/*
 * Decides whether a paste may go into a text box and words the refusal. The size of the pasted
 * text is checked first, so the walk over its characters covers kLargestPaste of them at most.
 * Then the longest line the paste would leave is worked out from the text and the document around
 * the selection, without changing either.
 */
#include "ui/common/paste_limits.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "calc/number/grouped_count.h"
#include "calc/number/plural_text.h"

namespace tarvela {

namespace {

constexpr NounForms kCharactersNoun{"знак", "знака", "знаков"};

QString Grouped(qsizetype count) { return QString::fromStdString(GroupedCount(static_cast<uint64_t>(count))); }
QString Characters(qsizetype count) {
  return QString::fromStdString(CountedNoun(static_cast<uint64_t>(count), kCharactersNoun));
}

// A "\r\n" pair ends two lines, the second of them empty, which cannot raise the maximum.
bool EndsLine(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator; }

// The longest line `text` leaves where it replaces `at`'s selection: its
// first line joins what stands before the selection on its line, its last
// line what stands after it.
qsizetype LongestLineAfter(const QTextCursor& at, const QString& text) {
  const QTextDocument* document = at.document();
  const int start = at.selectionStart(), end = at.selectionEnd();
  const QTextBlock first = document->findBlock(start), last = document->findBlock(end);
  qsizetype line = start - first.position();  // before the selection
  qsizetype longest = 0;
  for (const QChar c : text) {
    if (EndsLine(c)) {
      longest = std::max(longest, line);
      line = 0;
    } else {
      ++line;
    }
  }
  // A block's length counts its separator, hence the 1 taken off. With "cd" selected in "abcdef",
  // pasting "x\ny" gives 2 + 1 = 3 for the first line and 1 + 2 = 3 for the last.
  line += last.position() + last.length() - 1 - end;  // after the selection
  return std::max(longest, line);
}

}  // namespace

QString PasteRefusal(const QTextCursor& at, const QString& text) {
  if (text.size() > kLargestPaste) {
    return QStringLiteral(
               "Текст не вставлен: в нём %1, а вставить за один раз можно не больше %2. "
               "Прежний текст не изменился.")
        .arg(Characters(text.size()), Grouped(kLargestPaste));
  }
  if (const qsizetype longest = LongestLineAfter(at, text); longest > kLongestPastedLine) {
    return QStringLiteral(
               "Текст не вставлен: после вставки в строке было бы %1, а строка может быть не длиннее "
               "%2. Прежний текст не изменился.")
        .arg(Characters(longest), Characters(kLongestPastedLine));
  }
  return {};
}

}  // namespace tarvela
