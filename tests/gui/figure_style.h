// The one style of the outlook's and the sweep's figures, as patterns a
// shown text is checked against: money below a million with cents and
// thousands grouped by a no-break space, from a million on with at least
// three significant digits and a unit; percentages with two decimals.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace tarvela {

// "255 630,25", "-6,05", "0,00".
inline const QRegularExpression kMoneyBelowAMillion(QStringLiteral("^-?\\d{1,3}(\\x{a0}\\d{3})*,\\d\\d$"));
// "2,75 млн", "14,5 трлн", "100 млрд", "1,0047 млн", "1000 трлн".
inline const QRegularExpression kMoneyInMillions(
    QStringLiteral("^-?(\\d,\\d{2,}|\\d\\d,\\d+|\\d{3}(,\\d+)?|1000) (млн|млрд|трлн)$"));
// "12,50 %", "< 0,01 %", "> 99,99 %".
inline const QRegularExpression kPercentForm(QStringLiteral("^(< |> )?-?\\d+,\\d\\d %$"));

// A money figure in the one style: either form, the cap, or a lower bound.
inline bool IsMoneyText(QString text) {
  if (text == QStringLiteral("≥ 1000 трлн")) return true;
  if (text.startsWith(QStringLiteral("≥ "))) text = text.mid(2);
  return kMoneyBelowAMillion.match(text).hasMatch() || kMoneyInMillions.match(text).hasMatch();
}

// The numbers of a running text (a printout, a sentence) that break the
// style: sums in millions with fewer than three digits ("2,5 млн",
// "10 млн"), and ungrouped sums with a fraction ("255630,25", "48930,4").
inline QStringList OffStyleNumbers(const QString& text) {
  static const QRegularExpression off(
      QStringLiteral("(?<![\\d,\\x{a0}])-?(\\d(,\\d)?|\\d\\d) (млн|млрд|трлн)|(?<![\\d\\x{a0}])\\d{4,}[,.]\\d"));
  QStringList found;
  for (auto it = off.globalMatch(text); it.hasNext();) found << it.next().captured(0);
  return found;
}

}  // namespace tarvela
