// The beginner's panel in the real main window, used from the keyboard: the
// questions filled in, the answer (the same object the runner gives for
// the same line), carried over to the manual panel, a run cancelled, and
// every wrong answer refused in a box that names its question.
#include "ui/beginner/beginner_panel.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <nlohmann/json.hpp>

#include "app/document_files.h"
#include "app/main_window.h"
#include "calc/month/beginner_answers.h"
#include "calc/number/decimal_separator.h"
#include "document/beginner_case.h"
#include "document/beginner_controls.h"
#include "document/case_line.h"
#include "document/document_line.h"
#include "document/saved_controls.h"
#include "document/table_panel.h"
#include "headless/case_runner.h"
#include "tests/gui/real_boxes.h"
#include "ui/common/caption_text.h"
#include "ui/outlook/outlook_window.h"
#include "ui/panels/manual_panel.h"

namespace tarvela {
namespace {

using Json = nlohmann::ordered_json;

// Alt and a letter of the panel's captions, as a user presses it.
void AccessKey(QWidget* window, QChar letter) {
  QTest::sendKeyEvent(QTest::Click, window, Qt::Key(letter.toUpper().unicode()), QString(letter), Qt::AltModifier);
}

// Selects what the box holds and types over it.
void TypeOver(QWidget* box, const QString& text) {
  QVERIFY(box != nullptr);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

// The same in the box that has the keyboard.
void TypeOver(const QString& text) { TypeOver(QApplication::focusWidget(), text); }

class BeginnerPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    SetDecimalSeparator(",");
    window_ = new MainWindow;
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    QTest::mouseClick(window_->ui().Button3, Qt::LeftButton);
    QVERIFY(window_->BeginnerInFront());
  }
  void cleanup() {
    delete window_;
    window_ = nullptr;
  }

  // The questions by keyboard alone; the answer is the runner's for the
  // same line; the inputs go over to the manual panel as typed.
  void keyboardAnswerAndManualPanel() {
    BeginnerPanel& panel = window_->beginner_panel();
    const Ui::BeginnerPanel& ui = panel.ui();
    AccessKey(window_, QChar(0x41D));  // Н: Начальный депозит
    QCOMPARE(QApplication::focusWidget(), ui.bgnDeposit);
    TypeOver(QStringLiteral("2500,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Количество сделок в день
    QCOMPARE(QApplication::focusWidget(), ui.bgnTrades);
    TypeOver(QStringLiteral("4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TypeOver(QStringLiteral("12"));  // Прибыль
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TypeOver(QStringLiteral("36"));  // Убыток, beyond the manual slider's 30
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.bgnLosing);
    TypeOver(QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.bgnMonths);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // 12 → 6
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // → 3
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // → 1 месяц
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.bgnRisk);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // 5 → 6 %
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // → 7 %
    QCOMPARE(ui.bgnRiskWord->text(), QStringLiteral("рискованно"));
    AccessKey(window_, QChar(0x414));  // Д: Дополнительно opens (an access key clicks a moment later)
    QTRY_VERIFY(ui.bgnMoreFrame->isVisible());
    AccessKey(window_, QChar(0x42F).toLower());  // я: Снятие в месяц
    QCOMPARE(QApplication::focusWidget(), ui.bgnWithdrawal);
    TypeOver(QStringLiteral("25"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.bgnSeed);
    TypeOver(QStringLiteral("77"));

    BeginnerAnswers expected;
    expected.deposit = 2500.5;
    expected.trades_a_day = 4;
    expected.win_points = 12;
    expected.loss_points = 36;
    expected.losing_in_ten = 2;
    expected.months = 1;
    expected.risk_percent = 7;
    expected.withdrawal = 25;
    expected.seed = 77;
    QCOMPARE(panel.Answers(), expected);

    QSignalSpy headline(&panel, &BeginnerPanel::headlineShown);
    QSignalSpy finished(&panel, &BeginnerPanel::answerFinished);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Enter in a question answers
    QVERIFY(panel.running());
    QVERIFY(finished.wait(120000));
    QCOMPARE(headline.count(), 1);
    QVERIFY(!panel.running());
    QVERIFY(panel.result() && panel.result()->sensible);
    QVERIFY(ui.bgnAnswerText->toPlainText().startsWith(QStringLiteral("Через 1 месяц в половине случаев")));

    CaseRunner runner(",");
    const CaseOutcome outcome = runner.Run(BeginnerLine(expected).dump());
    QCOMPARE(outcome.kind, CaseOutcome::Kind::kResult);
    QCOMPARE(Json::parse(outcome.text)["beginner"].dump(), BeginnerJson(*panel.result(), ",").dump());

    // A question changed: the answer no longer stands beside it.
    AccessKey(window_, QChar(0x41D));
    TypeOver(QStringLiteral("2600"));
    QVERIFY(!panel.result());
    QVERIFY(ui.bgnAnswerText->toPlainText().isEmpty());
    AccessKey(window_, QChar(0x41D));
    TypeOver(QStringLiteral("2500,5"));

    AccessKey(window_, QChar(0x447));  // ч: Показать на ручной панели
    QTRY_VERIFY(!window_->BeginnerInFront());
    QVERIFY(window_->ui().pnl4->isVisible());
    const Ui::ManualPanel& manual = window_->manual_panel().ui();
    const PanelModel mapped = ManualPanelFor(ManualStartModel(), expected);
    for (const SavedControl& saved : SavedControls(CalculationMode::kManual)) {
      const ControlState& state = mapped.Control(saved.name);
      auto* control = window_->ui().pnl4->findChild<QWidget*>(QString::fromStdString(state.name));
      QVERIFY2(control != nullptr, state.name.c_str());
      if (auto* box = qobject_cast<QLineEdit*>(control)) QCOMPARE(box->text(), QString::fromStdString(state.text));
      if (auto* slider = qobject_cast<QSlider*>(control)) QCOMPARE(slider->value(), state.position);
      if (auto* button = qobject_cast<QAbstractButton*>(control)) QCOMPARE(button->isChecked(), state.checked);
      QCOMPARE(control->isEnabled(), state.enabled);
    }
    // As typed: the loss beyond its slider stays in the box.
    QCOMPARE(manual.edt4->text(), QStringLiteral("36"));
    QCOMPARE(manual.TrackBar3->value(), 30);
    QCOMPARE(manual.edt5->text(), QStringLiteral("20"));
    QVERIFY(manual.rb3->isChecked());
  }

  // Every question, changed, takes the answer away, and Enter in it starts
  // the answer for what it now holds.
  void everyQuestionTakesTheAnswerAwayAndEnterStartsIt() {
    BeginnerPanel& panel = window_->beginner_panel();
    const Ui::BeginnerPanel& ui = panel.ui();
    QTest::mouseClick(ui.bgnMore, Qt::LeftButton);
    QVERIFY(ui.bgnMoreFrame->isVisible());
    ui.bgnMonths->setCurrentIndex(0);  // 1 месяц: quick answers
    const struct {
      QWidget* question;
      const char* typed;  // typed over a box's text; otherwise the key
      Qt::Key key;
    } rows[] = {
        {ui.bgnDeposit, "2000", Qt::Key_unknown}, {ui.bgnTrades, "4", Qt::Key_unknown},
        {ui.bgnWin, "6", Qt::Key_unknown},        {ui.bgnLoss, "14", Qt::Key_unknown},
        {ui.bgnLosing, "2", Qt::Key_unknown},     {ui.bgnPointValue, "3,2", Qt::Key_unknown},
        {ui.bgnMargin, "81", Qt::Key_unknown},    {ui.bgnWithdrawal, "10", Qt::Key_unknown},
        {ui.bgnSeed, "5", Qt::Key_unknown},       {ui.bgnRisk, nullptr, Qt::Key_Right},
        {ui.bgnMonths, nullptr, Qt::Key_Down},
    };
    // The table holds every question of the panel.
    QCOMPARE(std::size(rows), static_cast<size_t>(window_->beginner_frame()->findChildren<QLineEdit*>().size() + 2));

    QSignalSpy headline(&panel, &BeginnerPanel::headlineShown);
    panel.AnswerClick();
    QVERIFY(headline.wait(120000));
    for (const auto& row : rows) {
      const QString name = row.question->objectName();
      QVERIFY2(panel.result(), qPrintable(name));
      QVERIFY(ui.bgnOutlook->isEnabled());
      row.question->setFocus();
      if (row.typed != nullptr) {
        TypeOver(row.question, QString::fromUtf8(row.typed));
      } else {
        QTest::keyClick(row.question, row.key);
      }
      QVERIFY2(!panel.result(), qPrintable(name + " left the answer"));
      QVERIFY2(ui.bgnAnswerText->toPlainText().isEmpty(), qPrintable(name));
      QVERIFY2(!ui.bgnOutlook->isEnabled(), qPrintable(name));
      QTest::keyClick(row.question, Qt::Key_Return);
      QVERIFY2(panel.running(), qPrintable(name + ": Enter started nothing"));
      QVERIFY(headline.wait(120000));
      QCOMPARE(panel.result()->answers, panel.Answers());
    }
  }

  // The steps: an answer, a question changed and answered again,
  // "Подробный прогноз…", closed; the manual panel, a file of it whose
  // outlook settings are the answers', "Прогноз по текущим параметрам…".
  // The outlook of the answers changed no file, and the manual panel's
  // outlook shows no figures of the answers, or shows them marked.
  void theAnswersOutlookIsNoOtherPanelsOrFile() {
    QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("ручная.tarvela"));
    const QString matching = folder.filePath(QStringLiteral("с прогнозом.tarvela"));
    BeginnerPanel& panel = window_->beginner_panel();
    const Ui::BeginnerPanel& ui = panel.ui();
    window_->Button5Click();
    window_->documents().Save(plain);
    window_->Button3Click();
    QVERIFY(window_->BeginnerInFront());

    ui.bgnMonths->setCurrentIndex(0);  // 1 месяц: quick answers
    QSignalSpy headline(&panel, &BeginnerPanel::headlineShown);
    QTest::keyClick(ui.bgnDeposit, Qt::Key_Return);
    QVERIFY(headline.wait(120000));
    TypeOver(ui.bgnTrades, QStringLiteral("4"));
    QTest::keyClick(ui.bgnTrades, Qt::Key_Return);
    QVERIFY(headline.wait(120000));
    QTest::mouseClick(ui.bgnOutlook, Qt::LeftButton);
    OutlookWindow* answers_outlook = window_->beginner_outlook_window();
    QVERIFY(answers_outlook != nullptr && answers_outlook->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return !answers_outlook->running(); }, 120000));
    QVERIFY(answers_outlook->outcome() != nullptr);
    QVERIFY(!answers_outlook->ui().previous_label->isVisible());
    const QString answers_median = answers_outlook->ui().figures_table->item(0, 3)->text();
    QVERIFY(!answers_median.isEmpty());
    const QString source =
        QStringLiteral("Панель: «Вручную указать все параметры», по ответам панели «Новичок на рынке»");
    QCOMPARE(answers_outlook->ui().source_label->text(), source);
    // Played again in that window: still the answers'.
    answers_outlook->StartClick();
    QVERIFY(QTest::qWaitFor([&] { return !answers_outlook->running(); }, 120000));
    QCOMPARE(answers_outlook->ui().source_label->text(), source);
    QCOMPARE(answers_outlook->ui().figures_table->item(0, 3)->text(), answers_median);
    // No file changed, the manual panel's least of all.
    QVERIFY(!window_->documents().Changed(PanelKind::kManual));
    QVERIFY(!window_->documents().Changed(PanelKind::kBeginner));
    // A question changed: the outlook of the answers says it is earlier.
    TypeOver(ui.bgnLosing, QStringLiteral("3"));
    QVERIFY(answers_outlook->ui().previous_label->isVisible());
    TypeOver(ui.bgnLosing, QStringLiteral("1"));
    QVERIFY(!answers_outlook->ui().previous_label->isVisible());
    answers_outlook->close();

    window_->Button5Click();
    QVERIFY(!window_->windowTitle().endsWith(QLatin1Char('*')));
    const BeginnerAnswers answers = panel.Answers();
    {
      QFile file(matching);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray::fromStdString(DocumentLine(window_->manual_panel().controls(), CalculationMode::kManual,
                                                        DecimalSeparator(), BeginnerSettings(answers)) +
                                           "\n"));
    }
    QCOMPARE(CloseBoxesOf([&] { window_->documents().Open(matching); }, CloseBy::kEnter).size(), 0);
    window_->OutlookClick();
    OutlookWindow* outlook = window_->outlook_window();
    QVERIFY(outlook != nullptr && outlook->isVisible());
    QVERIFY(outlook->outcome() == nullptr || outlook->ui().previous_label->isVisible());
    QVERIFY(outlook->ui().figures_table->item(0, 3)->text().isEmpty() || outlook->ui().previous_label->isVisible());
  }

  // The figures of a copy of the panel (one value changed, as a point of
  // the risk sweep or the beginner's answers) stand beside the panel only
  // as asked: once its own outlook is asked for, they are marked.
  void figuresOfACopyAreMarkedWhenThePanelsOwnAreAskedFor() {
    window_->Button5Click();
    const Panel& live = window_->manual_panel().controls();
    BeginnerAnswers answers;
    answers.months = 1;
    const OutlookSettings settings = BeginnerSettings(answers);
    TablePanel copy;
    ReadCaseLine(ManualLineFor(answers), copy);
    OutlookWindow& outlook = window_->EnsureOutlookWindow();
    outlook.ShowOutlookOf(live, CalculationMode::kManual, BeginnerSnapshot(ManualStartModel(), answers), settings,
                          QStringLiteral("копия"),
                          DocumentLine(copy, CalculationMode::kManual, DecimalSeparator(), settings));
    QVERIFY(QTest::qWaitFor([&] { return !outlook.running(); }, 120000));
    QVERIFY(outlook.outcome() != nullptr);
    QVERIFY(!outlook.ui().previous_label->isVisible());  // as asked
    window_->OutlookClick();
    QVERIFY(outlook.ui().previous_label->isVisible());
    QVERIFY(outlook.inputs_changed());
    QVERIFY(outlook.ui().previous_label->text().startsWith(QStringLiteral("Показан прогноз по прежним данным")));
  }

  // The answer in one scroll area with the chart and the buttons, however
  // long: the text never scrolls by itself; the panel grows with the window.
  void theAnswerScrollsAsOneAndGrowsWithTheWindow() {
    BeginnerPanel& panel = window_->beginner_panel();
    const Ui::BeginnerPanel& ui = panel.ui();
    QTest::mouseClick(ui.bgnMore, Qt::LeftButton);
    ui.bgnMonths->setCurrentIndex(0);
    QSignalSpy finished(&panel, &BeginnerPanel::answerFinished);
    panel.AnswerClick();
    QVERIFY(finished.wait(300000));
    QVERIFY(ui.bgnChart->isVisible());
    QCOMPARE(ui.bgnAnswerText->verticalScrollBar()->maximum(), 0);
    QFrame* frame = window_->beginner_frame();
    QWidget* place = frame->parentWidget();
    // Down to its place's foot, never shorter than the form lays it out.
    QVERIFY(frame->height() >= 657);
    QVERIFY(frame->height() == 657 || place->height() - frame->geometry().bottom() - 1 <= 5);
    const int height = frame->height();
    QCOMPARE(ui.bgnAnswerArea->geometry().bottom(), frame->height() - 5);
    // Scrolled, the buttons come into sight.
    ui.bgnAnswerArea->ensureWidgetVisible(ui.bgnToManual);
    const QRect seen = ui.bgnAnswerArea->viewport()->rect();
    QVERIFY(seen.contains(
        QRect(ui.bgnToManual->mapTo(ui.bgnAnswerArea->viewport(), QPoint(0, 0)), ui.bgnToManual->size())));

    // A window tall enough (its panels' place) shows the whole answer
    // without scrolling; back as it was, the panel is as the form has it.
    const int place_height = place->height();
    place->resize(place->width(), 1400);
    QCOMPARE(frame->geometry().bottom(), 1400 - 1 - 5);
    QCOMPARE(ui.bgnAnswerArea->geometry().bottom(), frame->height() - 5);
    QTRY_COMPARE(ui.bgnAnswerArea->verticalScrollBar()->maximum(), 0);
    QVERIFY(ui.bgnToManual->isVisible());
    place->resize(place->width(), place_height);
    QCOMPARE(frame->height(), height);
  }

  // "Отмена" (and Escape) stop the background part; the headline stays.
  void cancelKeepsTheHeadline() {
    BeginnerPanel& panel = window_->beginner_panel();
    const Ui::BeginnerPanel& ui = panel.ui();
    QSignalSpy headline(&panel, &BeginnerPanel::headlineShown);
    QSignalSpy finished(&panel, &BeginnerPanel::answerFinished);
    AccessKey(window_, QChar(0x430));  // а: Рассчитать (12 months)
    QTRY_VERIFY(panel.running());
    QVERIFY(ui.bgnCancel->isVisible());
    QVERIFY(headline.wait(120000));
    QVERIFY(panel.running());
    AccessKey(window_, QChar(0x41E));  // О: Отмена
    QVERIFY(finished.wait(60000));
    QVERIFY(!panel.running());
    QVERIFY(!ui.bgnCancel->isVisible());
    QVERIFY(panel.result());
    QVERIFY(!panel.result()->sensible);
    const QString text = ui.bgnAnswerText->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Через 12 месяцев")));
    QVERIFY2(text.contains(QStringLiteral("расчёт отменён")), qPrintable(text));
  }

  // Each question refuses what it cannot take, in the error box, named by
  // its caption; nothing runs.
  void wrongAnswersAreRefusedByName() {
    BeginnerPanel& panel = window_->beginner_panel();
    const Ui::BeginnerPanel& ui = panel.ui();
    QTest::mouseClick(ui.bgnMore, Qt::LeftButton);
    QVERIFY(ui.bgnMoreFrame->isVisible());
    const struct {
      QLineEdit* box;
      QLabel* label;
      const char* text;
    } rows[] = {
        {ui.bgnDeposit, ui.bgnDepositLabel, "0"},    {ui.bgnWin, ui.bgnWinLabel, "1,5"},
        {ui.bgnLoss, ui.bgnLossLabel, "abc"},        {ui.bgnPointValue, ui.bgnPointValueLabel, "-3"},
        {ui.bgnMargin, ui.bgnMarginLabel, ""},       {ui.bgnWithdrawal, ui.bgnWithdrawalLabel, "-1"},
        {ui.bgnSeed, ui.bgnSeedLabel, "4294967296"}, {ui.bgnTrades, ui.bgnTradesLabel, "11"},
        {ui.bgnLosing, ui.bgnLosingLabel, "10"},     {ui.bgnTrades, ui.bgnTradesLabel, "abc"},
    };
    for (const auto& row : rows) {
      const QString before = row.box->text();
      TypeOver(row.box, QString::fromUtf8(row.text));
      QCOMPARE(row.box->text(), QString::fromUtf8(row.text));
      const QList<SeenBox> boxes =
          CloseBoxesOf([&] { QTest::mouseClick(ui.bgnAnswerButton, Qt::LeftButton); }, CloseBy::kEnter);
      QCOMPARE(boxes.size(), 1);
      const QString caption = CaptionText(row.label->text()).remove('*');  // the lot's footnote mark
      QVERIFY2(boxes.front().text.startsWith("«" + caption + "»: "), qPrintable(boxes.front().text));
      QVERIFY(boxes.front().critical_icon);
      QVERIFY(!panel.running());
      row.box->setText(before);
    }
  }

 private:
  MainWindow* window_ = nullptr;
};

}  // namespace
}  // namespace tarvela

QTEST_MAIN(tarvela::BeginnerPanelTest)
#include "beginner_panel_test.moc"
