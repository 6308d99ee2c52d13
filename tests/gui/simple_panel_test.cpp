// The simple-mode panel, used end to end through its controls.
#include "ui/panels/simple_panel.h"

#include <QComboBox>
#include <QtTest>

#include "tests/gui/panel_window.h"
#include "tests/gui/start_state_check.h"

using namespace tarvela;

// Drives the simple panel with real clicks and keys and checks what its labels and the main
// window's log then show. Qt Test calls init before each case and cleanup after it, so window_
// holds an open window only while a case runs. Cases set fields, run Calculate and read the
// results back through Weeks and Log. Numbers are compared as displayed text, decimal comma
// included, so a change of formatting fails a case just as a change of arithmetic does.
class SimplePanelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PanelWindow::SetUpProgram(); }
  // When this check fails, Qt Test skips the case, so no case goes on to use a form that did not
  // open.
  void init() { QVERIFY(window_.Open(PanelWindow::Panel::kSimple)); }
  void cleanup() { window_.Close(); }

  void startStateEqualsTheRunnersTable() {
    const QStringList differences = StartStateDifferences(window_.form->ui().pnl2, SimplePanelStartState());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    QCOMPARE(ui().cbb2->parentWidget(), window_.form->ui().pnl2);  // over pnl1, not inside it
  }

  // The comparison is exact: an added, dropped or moved control fails it. cbb2 comes last, after
  // the tick boxes.
  void tabOrder() {
    QCOMPARE(TabOrder(window_.form->ui().pnl2, ui().LabeledEdit1),
             (QStringList{"LabeledEdit1", "LabeledEdit2", "Button1", "LabeledEdit5", "btn1", "cbb1", "chk1", "chk2",
                          "chk3", "chk4", "chk5", "chk6", "chk7", "chk8", "chk9", "edt1", "chk10", "chk11", "cbb2"}));
  }

  void lossControlsFollowTheTickAndTheList() {
    // One digit per control, 1 for enabled. The first five follow chk9 alone; the pair after the
    // space, Label11 and edt1, also follows the choice in cbb2.
    auto state = [&] {
      return QString("%1%2%3%4%5 %6%7")
          .arg(ui().Label10->isEnabled())
          .arg(ui().cbb2->isEnabled())
          .arg(ui().Label12->isEnabled())
          .arg(ui().chk10->isEnabled())
          .arg(ui().chk11->isEnabled())
          .arg(ui().Label11->isEnabled())
          .arg(ui().edt1->isEnabled());
    };
    QCOMPARE(state(), QStringLiteral("11111 11"));
    Pick(2);
    QCOMPARE(state(), QStringLiteral("11111 00"));
    Pick(0);
    QCOMPARE(state(), QStringLiteral("11111 11"));
    Pick(2);
    // Unticks chk9 while the list stands at 2, so that ticking it again shows which of the two
    // rules wins for edt1.
    QTest::mouseClick(ui().chk9, Qt::LeftButton);
    QCOMPARE(state(), QStringLiteral("00000 00"));
    QTest::mouseClick(ui().chk9, Qt::LeftButton);
    QCOMPARE(state(), QStringLiteral("11111 11"));  // edt1 enabled although cbb2 shows "2"
    QCOMPARE(ui().cbb2->currentText(), QStringLiteral("2"));
    QVERIFY(ui().Label3->isEnabled() && ui().Label9->isEnabled() && ui().Label1->isEnabled());
    // The percentage then counts, not the list: 5 % of 20 trades, no random draw.
    QTest::mouseClick(ui().chk11, Qt::LeftButton);
    Calculate();
    QCOMPARE(ui().Label23->text(), QStringLiteral("1"));
  }

  void defaultRunThroughClicks() {
    for (QCheckBox* box : {ui().chk6, ui().chk1, ui().chk2, ui().chk3, ui().chk4, ui().chk5, ui().chk8, ui().chk7}) {
      QVERIFY(!box->isChecked());
    }
    Calculate();
    QCOMPARE(Weeks(), (QStringList{"469,45", "1151", "2799,4", "6888,7"}));
    QCOMPARE(ui().Label23->text(), QStringLiteral("0"));
    // With the eight boxes unticked, a trade leaves just its separator line, 20 in all.
    QCOMPARE(Log(), QStringList(20, "-----"));
    QCOMPARE(ui().la4->width(), ui().la4->sizeHint().width());  // the label sized itself to its text
  }

  void everyLogLineOnDayOne() {
    for (QCheckBox* box : {ui().chk6, ui().chk1, ui().chk2, ui().chk3, ui().chk4, ui().chk5, ui().chk8, ui().chk7}) {
      QTest::mouseClick(box, Qt::LeftButton);
    }
    Calculate();
    // The eight ticked boxes add eight lines ahead of the separator, hence nine entries for the
    // first day. The figures agree with each other: 31,7 is 5 times 6,34, 95,1 is 15 times 6,34,
    // and 200 + 31,7 = 231,7.
    QCOMPARE(Log().mid(0, 9),
             (QStringList{"    День    1", "Текущий депозит           = 200", "Максимальный лот          = 0,02",
                          "Цена пункта будет         = 6,34", "Цена сделки               = 31,7",
                          "Прибыль дня соответсвенно = 31,7", "РИСК ПОТЕРИ таким лотом   = 95,1",
                          "Итоговый депозит          = 231,7", "-----"}));
  }

  void badPointValueShowsTheErrorAndLeavesTheLabels() {
    RecordingPresenter& boxes = *window_.boxes;
    Calculate();
    // The reset puts the week labels at 0 and empties the log, so anything the refused calculation
    // wrote would show up below.
    QTest::mouseClick(ui().btn1, Qt::LeftButton);
    ui().LabeledEdit1->selectAll();
    QTest::keyClicks(ui().LabeledEdit1, "3.1x");
    Calculate();
    // The message quotes the text with a comma although a point was typed.
    QCOMPARE(boxes.errors, QStringList{"'3,1x' is not a valid floating point value."});
    QCOMPARE(Weeks(), QStringList(4, "0"));
    QCOMPARE(ui().Label23->text(), QStringLiteral("0"));
    QVERIFY(Log().isEmpty());
  }

  void smallDepositShowsOneNotice() {
    RecordingPresenter& boxes = *window_.boxes;
    ui().LabeledEdit5->setText(QStringLiteral("0,5"));
    Calculate();
    QCOMPARE(boxes.notices, QStringList{"Слишком маленький депозит"});
    // The refusal is logged 19 times but the notice comes up once, and the deposit stays at 0,5 in
    // all four weeks.
    QCOMPARE(Log(), QStringList(19, "Депозита не достаточно"));
    QCOMPARE(Weeks(), QStringList(4, "0,5"));
  }

  void resetClearsTheLogAndTheWeeksOnly() {
    ui().edt1->setText(QStringLiteral("40"));
    QTest::mouseClick(ui().chk11, Qt::LeftButton);
    Calculate();
    // 40 % of 20 trades is 8; with chk11 unticked the number is exact and not drawn.
    QCOMPARE(ui().Label23->text(), QStringLiteral("8"));
    // A line the calculation did not write, to show that the reset empties the whole log.
    window_.form->ui().mmo1->appendPlainText(QStringLiteral("строка ручного режима"));
    QTest::mouseClick(ui().btn1, Qt::LeftButton);
    QVERIFY(window_.form->ui().mmo1->toPlainText().isEmpty());
    QCOMPARE(Weeks(), QStringList(4, "0"));
    QCOMPARE(ui().Label23->text(), QStringLiteral("8"));
    QCOMPARE(ui().edt1->text(), QStringLiteral("40"));
    QVERIFY(!ui().chk11->isChecked());
    for (QLabel* off :
         {ui().Label16, ui().Label17, ui().Label19, ui().Label21, ui().Label25, ui().Label27, ui().Label29}) {
      QVERIFY(!off->isEnabled());
    }
    QCOMPARE(ui().Label17->text(), QStringLiteral("0"));
    QVERIFY(!ui().btn1->icon().isNull());
  }

  // The lines a calculation writes hold nothing for undo (memory that grew
  // with every month until "reset"); what the user typed stays undoable.
  void calculatedLinesAreNoTypingToUndo() {
    QPlainTextEdit* log = window_.form->ui().mmo1;
    Calculate();
    QVERIFY(!log->document()->isUndoAvailable());
    const QString month = log->toPlainText();
    log->setFocus();
    log->moveCursor(QTextCursor::End);
    QTest::keyClicks(log, "ab");
    QVERIFY(log->document()->isUndoAvailable());
    // Consecutive typing merges into one undo step, so a single Ctrl+Z removes both letters.
    QTest::keyClick(log, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(log->toPlainText(), month);
    // A second undo finds nothing left and must not eat into the calculated lines.
    QTest::keyClick(log, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(log->toPlainText(), month);
  }

  void switchingPanelsKeepsEverything() {
    ui().LabeledEdit5->setText(QStringLiteral("1000"));
    Pick(3);
    QTest::mouseClick(ui().chk7, Qt::LeftButton);
    Calculate();
    // Taken from this run instead of fixed figures, as only staying the same matters here.
    const QStringList weeks = Weeks();
    const QString log = window_.form->ui().mmo1->toPlainText();
    // N8 leads back to the start panel, where Button5 opens the manual panel and Button4 the
    // simple one.
    window_.form->ui().N8->trigger();
    QTest::mouseClick(window_.form->ui().Button5, Qt::LeftButton);
    window_.form->ui().N8->trigger();
    QTest::mouseClick(window_.form->ui().Button4, Qt::LeftButton);
    QCOMPARE(ui().LabeledEdit5->text(), QStringLiteral("1000"));
    QCOMPARE(ui().cbb2->currentText(), QStringLiteral("3"));
    QVERIFY(!ui().edt1->isEnabled());
    QVERIFY(ui().chk7->isChecked());
    QCOMPARE(Weeks(), weeks);
    QCOMPARE(window_.form->ui().mmo1->toPlainText(), log);
  }

 private:
  // Looked up through the current form on each call, so it needs an open window; a reference kept
  // past cleanup would outlive its panel.
  const Ui::SimplePanel& ui() { return window_.form->simple_panel().ui(); }

  // The cases read the results right after the click, without waiting, so the calculation has to
  // finish inside it.
  void Calculate() { QTest::mouseClick(ui().Button1, Qt::LeftButton); }

  // Picks an item of cbb2 with the keyboard, as a user would.
  void Pick(int index) {
    // The index must exist in the list and cbb2 must be enabled: the loops end only when the keys
    // bring the selection there. An index already current sends no key.
    ui().cbb2->setFocus();
    while (ui().cbb2->currentIndex() < index) QTest::keyClick(ui().cbb2, Qt::Key_Down);
    while (ui().cbb2->currentIndex() > index) QTest::keyClick(ui().cbb2, Qt::Key_Up);
  }

  QStringList Weeks() { return {ui().la1->text(), ui().la2->text(), ui().la3->text(), ui().la4->text()}; }

  QStringList Log() { return window_.Log(); }

  PanelWindow window_;
};

// Supplies main with a QApplication. The moc include has to follow the class, because Q_OBJECT is
// used in a .cpp file.
QTEST_MAIN(SimplePanelTest)
#include "simple_panel_test.moc"
