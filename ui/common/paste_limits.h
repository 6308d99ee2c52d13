// How much a paste may bring into a multi-line text box. Qt lays out a line
// of text as a whole, in time that grows with the square of its length: a
// line of 10 000 characters takes a few hundredths of a second, one of
// 100 000 two seconds and one of a million (a megabyte of digits) many
// seconds, while the window answers nothing. Many short lines cost little
// each, a million characters of them about a tenth of a second.
#pragma once

#include <QString>

class QTextCursor;

namespace tarvela {

// The longest line a paste may leave in a box, the characters of the line
// it lands in counted.
inline constexpr qsizetype kLongestPastedLine = 10000;
// The most characters one paste may bring.
inline constexpr qsizetype kLargestPaste = 1000000;

// Why `text` pasted in place of `at`'s selection is refused, in Russian for
// the error box; empty when it may go in.
QString PasteRefusal(const QTextCursor& at, const QString& text);

}  // namespace tarvela
