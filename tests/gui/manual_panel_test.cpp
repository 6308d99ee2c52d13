// The manual-mode panel: slider coupling, the risk option, runs and reset.
#include "ui/panels/manual_panel.h"

#include <QSignalSpy>
#include <QtTest>

#include "tests/gui/panel_window.h"
#include "tests/gui/start_state_check.h"

using namespace tarvela;

// Works the manual panel by clicks and single keys, so the coupling between boxes and sliders runs
// as it does for a user. PanelWindow opens the main window on this panel before each test and
// closes it after; errors and notices are read from its recorded boxes, and the log through it.
// Type() sends one key at a time and the coupling reacts to each, so a test that counts errors or
// follows a slider has to reckon with the texts in between. Calculate() starts a run, and Row(),
// Totals() and Log() read what it left.
class ManualPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PanelWindow::SetUpProgram(); }
  void init() { QVERIFY(window_.Open(PanelWindow::Panel::kManual)); }
  void cleanup() { window_.Close(); }

  void startStateEqualsTheRunnersTable() {
    const QStringList differences = StartStateDifferences(window_.form->ui().pnl4, ManualPanelStartState());
    // The differences come as a list and are printed together, so one run shows all the widgets
    // that are off.
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    QCOMPARE(ui().TrackBar2->tickPosition(), QSlider::TicksBelow);
    QCOMPARE(ui().TrackBar2->tickInterval(), 1);
  }

  void tabOrder() {
    QCOMPARE(TabOrder(window_.form->ui().pnl4, ui().LabeledEdit3),
             (QStringList{"LabeledEdit3", "LabeledEdit4", "LabeledEdit6", "TrackBar2", "edt3",      "TrackBar3", "edt4",
                          "rb1",          "rb2",          "rb3",          "edt5",      "chk13",     "TrackBar4", "edt6",
                          "chk14",        "edt7",         "chk15",        "edt8",      "chk16",     "TrackBar5", "edt9",
                          "Button6",      "Button7",      "Button8",      "btn2",      "TrackBar6", "edt10"}));
  }

  void typingDigitsMovesTheSliderWithoutRewritingTheBox() {
    // textChanged, unlike textEdited, is also emitted when code puts another text in the box, so a
    // write-back from the slider would raise the count.
    QSignalSpy changes(ui().edt3, &QLineEdit::textChanged);
    Type(ui().edt3, "1");
    QCOMPARE(ui().TrackBar2->value(), 1);
    QCOMPARE(ui().edt3->text(), QStringLiteral("1"));
    // Typed without selecting, so it is added to the "1" and makes 12.
    QTest::keyClick(ui().edt3, Qt::Key_2);
    QCOMPARE(ui().TrackBar2->value(), 12);
    QCOMPARE(ui().edt3->text(), QStringLiteral("12"));
    QCOMPARE(changes.count(), 2);  // the user's two edits, nothing written back
    QVERIFY(window_.boxes->errors.isEmpty());
  }

  void valuesOutsideTheRangeAreClamped() {
    // The slider follows at once; the box is rewritten when its edit ends.
    Type(ui().edt3, "30");
    // "3" moves the slider to 3, then "30" is past its maximum and leaves it at 25.
    QCOMPARE(ui().TrackBar2->value(), 25);
    QCOMPARE(ui().edt3->text(), QStringLiteral("30"));
    QTest::keyClick(ui().edt3, Qt::Key_Return);
    QCOMPARE(ui().edt3->text(), QStringLiteral("25"));
    Type(ui().edt4, "1");  // slider at 15: moves to 5
    QCOMPARE(ui().TrackBar3->value(), 5);
    QCOMPARE(ui().edt4->text(), QStringLiteral("1"));
    QTest::keyClick(ui().edt4, Qt::Key_Tab);  // left: the box is rewritten
    QCOMPARE(ui().edt4->text(), QStringLiteral("5"));
    Type(ui().edt4, "1");  // slider already at 5: the box keeps "1"
    // Leaving the box writes the slider's value back if the typing moved the slider: 15 to 5 above
    // gave "5", while here it stays at 5 and the "1" is left standing.
    QTest::keyClick(ui().edt4, Qt::Key_Tab);
    QCOMPARE(ui().TrackBar3->value(), 5);
    QCOMPARE(ui().edt4->text(), QStringLiteral("1"));
    ui().TrackBar6->setFocus();
    // Puts the slider at its minimum, so that the "0" typed next cannot move it and the box keeps
    // that text.
    QTest::keyClick(ui().TrackBar6, Qt::Key_Home);
    QCOMPARE(ui().edt10->text(), QStringLiteral("1"));
    Type(ui().edt10, "0");
    QCOMPARE(ui().edt10->text(), QStringLiteral("0"));
    QCOMPARE(ui().TrackBar6->value(), 1);
    // The end of a key movement reports once more, though the slider stays.
    ui().TrackBar6->setFocus();
    QTest::keyClick(ui().TrackBar6, Qt::Key_Left);
    // Polled for, since the box need not be rewritten by the time keyClick() returns.
    QTRY_COMPARE(ui().edt10->text(), QStringLiteral("1"));
  }

  // A number being typed is never rewritten midway: with the slider at 10,
  // "2" alone would be rewritten as its minimum 5, and "20" would end as
  // "50" (any of 10 to 39 likewise).
  void typedRiskIsNeverRewrittenMidway() {
    QTest::mouseClick(ui().chk13, Qt::LeftButton);
    // Each number passes through one digit that is below the minimum: for "39" the slider goes to
    // 5 at "3", then to 39.
    for (const char* risk : {"20", "10", "39", "17"}) {
      Type(ui().edt6, risk);
      QCOMPARE(ui().edt6->text(), QString::fromLatin1(risk));
      QCOMPARE(ui().TrackBar4->value(), QString::fromLatin1(risk).toInt());
      // The write-back happens on leaving the box, so both checks are made again after it: what is
      // written must be the number typed.
      QTest::keyClick(ui().edt6, Qt::Key_Tab);
      QCOMPARE(ui().edt6->text(), QString::fromLatin1(risk));
      QCOMPARE(ui().TrackBar4->value(), QString::fromLatin1(risk).toInt());
    }
    // "07" in the entries' box ends written plainly, once the box is left.
    Type(ui().edt10, "07");
    QCOMPARE(ui().edt10->text(), QStringLiteral("07"));
    QCOMPARE(ui().TrackBar6->value(), 7);
    // Focus taken away by code ends the edit just as Tab does.
    ui().Button8->setFocus();
    QCOMPARE(ui().edt10->text(), QStringLiteral("7"));
    QVERIFY(window_.boxes->errors.isEmpty());
  }

  void slidersWriteTheirEnds() {
    ui().TrackBar6->setFocus();
    QTest::keyClick(ui().TrackBar6, Qt::Key_End);
    QCOMPARE(ui().edt10->text(), QStringLiteral("20"));
    QTest::keyClick(ui().TrackBar6, Qt::Key_Home);
    QCOMPARE(ui().edt10->text(), QStringLiteral("1"));
    // The page step is 2, so from 1 the slider goes to 3.
    QTest::keyClick(ui().TrackBar6, Qt::Key_PageUp);
    QCOMPARE(ui().edt10->text(), QStringLiteral("3"));
  }

  void textsThatAreNotNumbersShowTheErrorAtEveryKeystroke() {
    ui().edt3->setFocus();
    ui().edt3->selectAll();
    // Emptying the box is a change like any other, so the empty text gives the first of the three
    // errors.
    QTest::keyClick(ui().edt3, Qt::Key_Delete);
    QCOMPARE(window_.boxes->errors, QStringList{"'' is not a valid integer value."});
    QTest::keyClick(ui().edt3, Qt::Key_Minus);
    QCOMPARE(window_.boxes->errors.last(), QStringLiteral("'-' is not a valid integer value."));
    // A text that cannot be read leaves the slider at its starting value.
    QCOMPARE(ui().TrackBar2->value(), 5);
    QCOMPARE(ui().edt3->text(), QStringLiteral("-"));
    QTest::keyClick(ui().edt3, Qt::Key_A);
    QCOMPARE(window_.boxes->errors.size(), 3);
    QCOMPARE(window_.boxes->errors.last(), QStringLiteral("'-a' is not a valid integer value."));
  }

  void riskOptionEnabling() {
    // The start state differs from the rule that holds later: the option is off, yet its slider
    // and box are enabled. From the first click on they follow the check box.
    QVERIFY(ui().TrackBar4->isEnabled() && ui().edt6->isEnabled() && !ui().chk13->isChecked());
    QTest::mouseClick(ui().chk13, Qt::LeftButton);
    QVERIFY(ui().TrackBar4->isEnabled() && ui().edt6->isEnabled());
    QTest::mouseClick(ui().chk13, Qt::LeftButton);
    QVERIFY(!ui().TrackBar4->isEnabled() && !ui().edt6->isEnabled());
    QTest::mouseClick(ui().chk13, Qt::LeftButton);
    QVERIFY(ui().TrackBar4->isEnabled() && ui().edt6->isEnabled());
    // The list's type is spelled out because these are pointers to different widget classes, from
    // which no common type can be deduced. Switching the risk option on must not enable any of
    // them.
    for (QWidget* goal : std::initializer_list<QWidget*>{ui().chk14, ui().chk15, ui().chk16, ui().edt7, ui().edt8,
                                                         ui().edt9, ui().TrackBar5, ui().Label77}) {
      QVERIFY(!goal->isEnabled());
    }
  }

  void monthWithoutLossesFillsTheTable() {
    QTest::mouseClick(ui().rb1, Qt::LeftButton);
    // Choosing rb1 has to release rb3, as the three form one exclusive group.
    QVERIFY(!ui().rb3->isChecked());
    Type(ui().edt5, "0");
    Calculate();
    QCOMPARE(Row(1), (QStringList{"75", "8986,95", "0"}));
    QCOMPARE(Row(4), (QStringList{"75", "9341720,55", "0"}));
    QCOMPARE(Totals(), (QStringList{"300", "10365424,5", "0"}));
    QCOMPARE(Log().size(), 180);
    // Neither button may change the results already on show.
    QTest::mouseClick(ui().Button6, Qt::LeftButton);
    QTest::mouseClick(ui().Button7, Qt::LeftButton);
    QCOMPARE(Totals(), (QStringList{"300", "10365424,5", "0"}));
  }

  void badTextStopsInTheMiddleOfDayOne() {
    QTest::mouseClick(ui().rb1, Qt::LeftButton);
    Type(ui().edt5, "0");
    Type(ui().edt3, "x");  // the coupling already complains
    // Typing the letter gave one error through the coupling; the run must add exactly one of its
    // own.
    QCOMPARE(window_.boxes->errors.size(), 1);
    Calculate();
    QCOMPARE(window_.boxes->errors.size(), 2);
    QCOMPARE(window_.boxes->errors.last(), QStringLiteral("'x' is not a valid integer value."));
    // The lines written before the run reaches the bad box stay in the log, but the run ends
    // before it fills in the week's row or the totals.
    QCOMPARE(Log(), (QStringList{"    День    1", "Текущий депозит           = 1000", "лот = 0,12",
                                 "При таком лоте стоимость 1 пп =38,04"}));
    QCOMPARE(Totals(), (QStringList{"0", "0", "0"}));
    QCOMPARE(Row(1), (QStringList{"1", "1", "1"}));
  }

  void drainedMonthShowsItsNotices() {
    ui().LabeledEdit4->setText(QStringLiteral("40"));
    Calculate();
    // The list holds 19 equal texts, so both the wording and the number of notices are checked.
    QCOMPARE(window_.boxes->notices, QStringList(19, "слив депо"));
    QVERIFY(Log().isEmpty());
    QCOMPARE(Totals(), (QStringList{"0", "0", "0"}));
  }

  void resetClearsOnlyTheLog() {
    QTest::mouseClick(ui().rb1, Qt::LeftButton);
    Type(ui().edt5, "0");
    Calculate();
    // The full run before this gives the button something to clear; its totals are those of
    // monthWithoutLossesFillsTheTable(), from the same input.
    QTest::mouseClick(ui().btn2, Qt::LeftButton);
    QVERIFY(Log().isEmpty());
    QCOMPARE(Totals(), (QStringList{"300", "10365424,5", "0"}));
    QCOMPARE(ui().edt5->text(), QStringLiteral("0"));
    QVERIFY(!ui().btn2->icon().isNull());
  }

  void switchingPanelsKeepsEverything() {
    // On and off again: the option then looks as at the start, but its box is disabled. A panel
    // rebuilt on switching would show it enabled, which the last check would catch.
    QTest::mouseClick(ui().chk13, Qt::LeftButton);
    QTest::mouseClick(ui().chk13, Qt::LeftButton);
    Type(ui().edt3, "7");
    window_.form->ui().N8->trigger();
    QTest::mouseClick(window_.form->ui().Button4, Qt::LeftButton);
    window_.form->ui().N8->trigger();
    QTest::mouseClick(window_.form->ui().Button5, Qt::LeftButton);
    QCOMPARE(ui().edt3->text(), QStringLiteral("7"));
    QCOMPARE(ui().TrackBar2->value(), 7);
    QVERIFY(!ui().edt6->isEnabled());
  }

 private:
  // Looked up on each call, because init() opens the window anew and a reference kept from an
  // earlier test would be stale.
  const Ui::ManualPanel& ui() { return window_.form->manual_panel().ui(); }

  // Selects the whole text of a box and types over it, key by key.
  void Type(QLineEdit* box, const QString& text) {
    // Taking the focus also ends the edit in the box that had it, which may rewrite that box.
    box->setFocus();
    // With the old text selected, the first key replaces it in a single change. Clearing the box
    // first would raise the error for an empty text.
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  void Calculate() { QTest::mouseClick(ui().Button8, Qt::LeftButton); }

  // Finds the labels by name, for week 1 "w1pp", "w1m" and "w1mm". findChild() gives null for a
  // name that does not exist, so the week must be one the panel has a row for.
  QStringList Row(int week) {
    auto* pnl4 = window_.form->ui().pnl4;
    const QString n = QString::number(week);
    return {pnl4->findChild<QLabel*>("w" + n + "pp")->text(), pnl4->findChild<QLabel*>("w" + n + "m")->text(),
            pnl4->findChild<QLabel*>("w" + n + "mm")->text()};
  }
  // The month's figures, in the same order of columns as Row().
  QStringList Totals() { return {ui().Label70->text(), ui().Label71->text(), ui().Label72->text()}; }
  QStringList Log() { return window_.Log(); }

  PanelWindow window_;
};

QTEST_MAIN(ManualPanelTest)
#include "manual_panel_test.moc"
