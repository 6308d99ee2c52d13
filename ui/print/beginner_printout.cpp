/*
 * Turns the beginner's panel into a text document, top to bottom: the head, a table of questions,
 * the lot note, then the answer. The questions are read from the panel's controls at the moment of
 * printing, the answer from the result the panel holds, put into words by WordsOf. Without a
 * result the document ends after a line saying so; both ways out hand over what the writer has
 * built.
 */
#include "ui/print/beginner_printout.h"

#include <QLabel>
#include <vector>

#include "calc/number/decimal_separator.h"
#include "calc/outlook/beginner_words.h"
#include "ui/beginner/beginner_panel.h"
#include "ui/common/caption_text.h"
#include "ui/print/page_printer.h"
#include "ui/print/printout_writer.h"

namespace tarvela {

namespace {

// Sharp enough on paper, as the outlook's charts print.
constexpr int kPictureScale = 3;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The questions as the panel shows them: each caption with its answer as
// typed, the risk and the horizon as their controls read.
std::vector<QStringList> Questions(const Ui::BeginnerPanel& ui) {
  const auto row = [](const QLabel* caption, const QString& value) {
    return QStringList{CaptionText(caption->text()), value};
  };
  // The rows print in this order. The risk joins two labels: a value "5" with the word "high"
  // would print as "5 (high)".
  return {
      row(ui.bgnDepositLabel, ui.bgnDeposit->text()),
      row(ui.bgnTradesLabel, ui.bgnTrades->text()),
      row(ui.bgnWinLabel, ui.bgnWin->text()),
      row(ui.bgnLossLabel, ui.bgnLoss->text()),
      row(ui.bgnLosingLabel, ui.bgnLosing->text()),
      row(ui.bgnMonthsLabel, ui.bgnMonths->currentText()),
      row(ui.bgnRiskLabel, ui.bgnRiskValue->text() + QStringLiteral(" (") + ui.bgnRiskWord->text() + QLatin1Char(')')),
      row(ui.bgnPointValueLabel, ui.bgnPointValue->text()),
      row(ui.bgnMarginLabel, ui.bgnMargin->text()),
      row(ui.bgnWithdrawalLabel, ui.bgnWithdrawal->text()),
      row(ui.bgnSeedLabel, ui.bgnSeed->text())};
}

void Words(const BeginnerWords& words, PrintoutWriter& out) {
  out.Line(Text(words.headline), true);
  // Without figures the chances and the verdict are left out, while the lines below depend on
  // their own texts alone.
  if (words.has_figures) {
    std::vector<QStringList> chances;
    for (const ChanceLine& chance : words.chances) chances.push_back({Text(chance.what), Text(chance.count)});
    out.Table({QStringLiteral("Шансы"), QStringLiteral("Прогонов")}, chances);
    out.Line(Text(words.verdict_text), true);
    out.Line(Text(words.verdict_rule));
  }
  if (!words.one_more_loss.empty()) out.Line(Text(words.one_more_loss));
  if (!words.sensible.empty()) {
    // An empty text gets a sentence in its place, so the reader sees that something is absent.
    out.Line(Text(words.sensible), true);
  } else {
    out.Line(QStringLiteral("Строка «на одну убыточную больше» и разумный риск не рассчитаны."));
  }
  out.Line(Text(words.assumptions));
}

}  // namespace

std::unique_ptr<QTextDocument> BeginnerPrintout(const BeginnerPanel& panel, const QString& document_name,
                                                const QDateTime& when) {
  const Ui::BeginnerPanel& ui = panel.ui();
  PrintoutWriter out(ui.bgnDepositLabel->font());
  out.Head(QStringLiteral("Тарвельные расчёты: «Новичок на рынке»"), document_name, when);
  out.Heading(QStringLiteral("Вопросы"));
  out.Table({QStringLiteral("Вопрос"), QStringLiteral("Ответ")}, Questions(ui));
  out.Line(ui.bgnLotNote->text());
  out.Heading(QStringLiteral("Ответ"));
  // Must come before the result is dereferenced below.
  if (!panel.result()) {
    out.Line(QStringLiteral("Ответа ещё нет: нажмите «Рассчитать» на панели."));
    return out.Finish();
  }
  Words(WordsOf(*panel.result(), DecimalSeparator()), out);
  // The text is 180 mm wide, 180 / 25.4 * 96 = 680.3 pixels; the cast drops the fraction, so the
  // width asked for is 680 and stays within the text.
  const QImage fan = panel.FanPicture(static_cast<int>(kPrintTextWidth), kPictureScale);
  // The heading is written only along with a picture, so none stands over an empty space.
  if (!fan.isNull()) {
    out.Heading(QStringLiteral("График"));
    out.Picture(fan);
  }
  return out.Finish();
}

}  // namespace tarvela
