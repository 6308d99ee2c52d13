// Every error path of both calculations reached from the window: each shows
// its message, leaves exactly what was written before it, and the window
// goes on working.
#include <QtTest>
#include <nlohmann/json.hpp>
#include <utility>

#include "headless/case_runner.h"
#include "tests/gui/panel_window.h"
#include "tests/gui/real_boxes.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/simple_panel.h"

using namespace tarvela;

namespace {

// Feeds faulty field texts to the two calculation panels and checks which error box comes up and
// how much was written before it. simpleMode and manualMode walk tables of Case rows: open a
// window, type the row's texts with TypeInto, click the calculate button, compare errors, log and
// labels, then use the window again. longTextIsCutOnlyInTheBox sends one text down three paths:
// the recorded errors, the real message box and CaseRunner. A new window is opened for each row,
// so rows do not share an error list.
struct Case {
  const char* name;
  std::vector<std::pair<const char*, const char*>> texts;  // typed in this order
  bool tick;                                               // chk13 in the manual panel
  const char* error;                                       // the error box's text after "Расчитать"
  int lines;                                               // log lines written before the error
  const char* last;                                        // the last of them
};

// findChild returns null when no line edit has this name. QVERIFY2 then fails the test but returns
// from this helper alone, so the caller's loop carries on with its next statement. setText
// replaces the whole content, so typing twice into one field leaves the last text.
void TypeInto(QWidget* panel, const char* name, const char* text) {
  auto* box = panel->findChild<QLineEdit*>(QString::fromLatin1(name));
  QVERIFY2(box != nullptr, name);
  box->setText(QString::fromUtf8(text));
}

}  // namespace

class ErrorPathsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PanelWindow::SetUpProgram(); }

  void simpleMode() {
    // The last two rows differ in the dividend: a nonzero value over 0 is expected to report
    // division by zero, 0 over 0 an invalid operation. "1e999" is past the largest double, about
    // 1.8e308, hence overflow and not a message about syntax. In the first row the point typed in
    // "3.1x" comes back as a comma.
    const std::vector<Case> cases = {
        {"point value", {{"LabeledEdit1", "3.1x"}}, false, "'3,1x' is not a valid floating point value.", 0, ""},
        {"margin", {{"LabeledEdit2", ""}}, false, "'' is not a valid floating point value.", 0, ""},
        {"deposit", {{"LabeledEdit5", "1e999"}}, false, "Floating point overflow.", 0, ""},
        {"percentage", {{"edt1", "5%"}}, false, "'5%' is not a valid integer value.", 0, ""},
        {"zero margin", {{"LabeledEdit2", "0"}}, false, "Floating point division by zero.", 0, ""},
        {"zero margin and deposit",
         {{"LabeledEdit2", "0"}, {"LabeledEdit5", "0"}},
         false,
         "Invalid floating point operation.",
         0,
         ""},
    };
    for (const Case& c : cases) {
      PanelWindow window;
      QVERIFY(window.Open(PanelWindow::Panel::kSimple));
      const Ui::SimplePanel& ui = window.form->simple_panel().ui();
      // A marker value: 7 still standing after the click shows that the run stopped before it
      // reached this label, 0 that it got there.
      ui.Label23->setText(QStringLiteral("7"));
      for (const auto& [field, text] : c.texts) TypeInto(window.form->ui().pnl2, field, text);
      QTest::mouseClick(ui.Button1, Qt::LeftButton);
      // The whole list is compared, so typing must raise no box here and the click exactly one.
      QCOMPARE(window.boxes->errors, QStringList{QString::fromUtf8(c.error)});
      QCOMPARE(window.Log().size(), c.lines);
      QCOMPARE(ui.la1->text(), QStringLiteral("0"));
      // Only a failure in the first day's lot comes after the count of losses.
      const bool after_count = QString::fromUtf8(c.name).startsWith("zero margin");
      // The expectation hangs on the row's name: the two names that begin with "zero margin"
      // expect 0, while the plain "margin" row fails on reading its text and expects 7. Renaming a
      // row can change what is checked.
      QCOMPARE(ui.Label23->text(), after_count ? QStringLiteral("0") : QStringLiteral("7"));
      // The window goes on: the defaults run again.
      ui.LabeledEdit1->setText(QStringLiteral("3,17"));
      // These four fields are the ones the rows change. A row that types into another field needs
      // that field put back here too, before the figure below is compared.
      ui.LabeledEdit2->setText(QStringLiteral("80,79"));
      ui.LabeledEdit5->setText(QStringLiteral("200"));
      ui.edt1->setText(QStringLiteral("5"));
      QTest::mouseClick(ui.Button1, Qt::LeftButton);
      QCOMPARE(ui.la4->text(), QStringLiteral("6888,7"));
      // Still the one error from the faulty run: the second click added none.
      QCOMPARE(window.boxes->errors.size(), 1);
    }
  }

  void manualMode() {
    // The texts decide how far a run gets. A bad edt10 stops it with nothing logged while edt5 is
    // untouched, but after 5 lines once edt5 is 0. A zero point value fails after 7 lines, one
    // further than the zero loss rows, because 100\15=6,67 is logged before it. The last row
    // expects 14 * 9 = 126 lines before the growth ends in an invalid operation.
    const std::vector<Case> cases = {
        {"point value", {{"LabeledEdit3", "abc"}}, false, "'abc' is not a valid floating point value.", 0, ""},
        {"margin", {{"LabeledEdit6", "?"}}, false, "'?' is not a valid floating point value.", 0, ""},
        {"deposit", {{"LabeledEdit4", "1 000"}}, false, "'1 000' is not a valid floating point value.", 0, ""},
        {"loss count", {{"edt5", ""}}, false, "'' is not a valid integer value.", 0, ""},
        {"entries in the scheduling", {{"edt10", "3,5"}}, false, "'3,5' is not a valid integer value.", 0, ""},
        {"entries on day 1",
         {{"edt5", "0"}, {"edt10", "x"}},
         false,
         "'x' is not a valid integer value.",
         5,
         "Цена сделки               = 190,2"},
        {"profit",
         {{"edt5", "0"}, {"edt3", "-"}},
         false,
         "'-' is not a valid integer value.",
         4,
         "При таком лоте стоимость 1 пп =38,04"},
        {"risk",
         {{"edt5", "0"}, {"edt6", "10%"}},
         true,
         "'10%' is not a valid integer value.",
         4,
         "Исходя из того что депозит = 1000"},
        {"loss as a real",
         {{"edt5", "0"}, {"edt4", "15.5"}},
         true,
         "'15.5' is not a valid floating point value.",
         6,
         "Убыточная позиция у нас  15.5пп"},
        {"zero margin", {{"LabeledEdit6", "0"}}, false, "Floating point division by zero.", 0, ""},
        {"zero margin and deposit",
         {{"LabeledEdit6", "0"}, {"LabeledEdit4", "0"}},
         false,
         "Invalid floating point operation.",
         0,
         ""},
        // The slider stands at 5 first, so that "0" stays in the box.
        {"zero loss with risk",
         {{"edt5", "0"}, {"edt4", "5"}, {"edt4", "0"}},
         true,
         "Floating point division by zero.",
         6,
         "Убыточная позиция у нас  0пп"},
        {"zero loss and risk",
         {{"edt5", "0"}, {"edt4", "5"}, {"edt4", "0"}, {"edt6", "5"}, {"edt6", "0"}},
         true,
         "Invalid floating point operation.",
         6,
         "Убыточная позиция у нас  0пп"},
        {"zero point value with risk",
         {{"edt5", "0"}, {"LabeledEdit3", "0"}},
         true,
         "Floating point division by zero.",
         7,
         "Значит пукнкт не должен стоить больше 100\\15=6,67"},
        {"runaway growth",
         {{"edt5", "0"}, {"edt3", "25"}, {"edt10", "20"}},
         false,
         "Invalid floating point operation.",
         14 * 9,
         "-----"},
    };
    for (const Case& c : cases) {
      PanelWindow window;
      QVERIFY(window.Open(PanelWindow::Panel::kManual));
      const Ui::ManualPanel& ui = window.form->manual_panel().ui();
      QTest::mouseClick(ui.rb1, Qt::LeftButton);
      if (c.tick) QTest::mouseClick(ui.chk13, Qt::LeftButton);
      for (const auto& [field, text] : c.texts) TypeInto(window.form->ui().pnl4, field, text);
      // Typing alone may raise boxes in this panel, so they are counted before the click. The
      // calculation must then add exactly one, and it is the last in the list.
      const qsizetype typing_errors = window.boxes->errors.size();
      QTest::mouseClick(ui.Button8, Qt::LeftButton);
      QCOMPARE(window.boxes->errors.size(), typing_errors + 1);
      QCOMPARE(window.boxes->errors.last(), QString::fromUtf8(c.error));
      const QStringList log = window.Log();
      QCOMPARE(log.size(), c.lines);
      // last() may not be called on an empty list, and rows with 0 lines have nothing to compare.
      if (c.lines > 0) QCOMPARE(log.last(), QString::fromUtf8(c.last));
      // The window goes on working: reset and a month with no losses.
      QTest::mouseClick(ui.btn2, Qt::LeftButton);
      QVERIFY(window.Log().isEmpty());
      QVERIFY(window.form->isVisible() && ui.Button8->isEnabled());
    }
  }

  // A field's whole text stays in the message, which the runner writes as
  // it is; the real box shows a quoted text of more than 60 characters cut
  // to 60 and "…", and a shorter one exactly.
  void longTextIsCutOnlyInTheBox() {
    const QString rest = QStringLiteral("' is not a valid floating point value.");
    // The texts sit around the limit of 60: 61 characters are cut, 59 and a tab make exactly 60
    // and stay whole. The third has 32766 digits and a line feed, 32767 in all, which is the
    // default maximum length of a QLineEdit.
    const QList<std::pair<QString, QString>> cases = {
        {QString(61, QChar(0x436)), QString(60, QChar(0x436)) + QChar(0x2026)},
        {QString(59, QChar(0x436)) + QChar('\t'), QString(59, QChar(0x436)) + QChar('\t')},
        {QString(32766, QChar(0x37)) + QChar(0x0A), QString(60, QChar('7')) + QChar(0x2026)},
    };
    for (const auto& [typed, shown] : cases) {
      PanelWindow window;
      QVERIFY(window.Open(PanelWindow::Panel::kSimple));
      const Ui::SimplePanel& ui = window.form->simple_panel().ui();
      ui.LabeledEdit1->setText(typed);
      // Guards the rest of the test: had the field shortened the text or changed its tab or line
      // feed, the messages below would be compared with the wrong text.
      QCOMPARE(ui.LabeledEdit1->text(), typed);
      QTest::mouseClick(ui.Button1, Qt::LeftButton);
      QCOMPARE(window.boxes->errors, QStringList{"'" + typed + rest});
      // Takes the window's recording boxes out of the way, so that the next click opens a real
      // message box for CloseBoxesOf to read and close.
      SetMessages(nullptr);
      const QList<SeenBox> seen =
          CloseBoxesOf([&] { QTest::mouseClick(ui.Button1, Qt::LeftButton); }, CloseBy::kOkButton);
      // Put back ahead of the comparisons, because a failed QCOMPARE returns at once and would
      // leave the replacement in force.
      SetMessages(window.boxes.get());
      QCOMPARE(seen.size(), 1);
      QVERIFY(seen[0].critical_icon);
      QCOMPARE(seen[0].text, "'" + shown + rest);

      CaseRunner runner(",");
      // nlohmann turns a braced list of pairs that start with a string into an object, so
      // "controls" becomes an object with one key. dump() escapes the tab and the line feed, which
      // keeps the case on a single line.
      const nlohmann::json line = {{"mode", "simple"}, {"controls", {{"LabeledEdit1", typed.toStdString()}}}};
      const CaseOutcome outcome = runner.Run(line.dump());
      // A calculation that fails is still a result for the runner, with the message under "error".
      QCOMPARE(outcome.kind, CaseOutcome::Kind::kResult);
      QCOMPARE(QString::fromStdString(nlohmann::json::parse(outcome.text)["error"].get<std::string>()),
               "'" + typed + rest);
    }
  }
};

QTEST_MAIN(ErrorPathsTest)
#include "error_paths_test.moc"
