// Each calculation panel has a file of its own: the title names the file of
// the panel in front and marks it changed, Ctrl+S writes a panel only to its
// own file, and a change to a file is never lost without the question
// "Сохранить изменения в «…»?" (real boxes and file dialogs throughout).
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/document_files.h"
#include "app/main_window.h"
#include "tests/gui/panel_window.h"
#include "tests/gui/real_boxes.h"
#include "tests/gui/saving_by_hand.h"
#include "tests/gui/test_files.h"
#include "ui/outlook/outlook_window.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/simple_panel.h"

namespace tarvela {

namespace {

const QString kTitle = QStringLiteral("Тарвельные расчёты v. 0.4b");
const QString kSave = QStringLiteral("Сохранить");
const QString kDiscard = QStringLiteral("Не сохранять");
const QString kCancel = QStringLiteral("Отмена");

QString Question(const QString& name) { return QStringLiteral("Сохранить изменения в «%1»?").arg(name); }

// A shown main window with the simple panel in front.
std::unique_ptr<MainWindow> SimpleWindow() {
  auto window = std::make_unique<MainWindow>();
  window->show();
  if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
  QTest::mouseClick(window->ui().Button4, Qt::LeftButton);
  return window;
}

}  // namespace

class PanelFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PanelWindow::SetUpProgram();
    QSettings(QStringLiteral("tarvela"), QStringLiteral("tarvela")).clear();
  }

  // A file opened into a panel that holds a calculation's results: they
  // stay, greyed, their tooltip saying they are the inputs' before the
  // file, until "Расчитать" begins (or the simple panel's "reset" clears
  // them); the log stays as it is.
  void anOpenedFileMarksTheResultsOfTheInputsBefore_data() {
    QTest::addColumn<bool>("manual");
    QTest::newRow("simple") << false;
    QTest::newRow("manual") << true;
  }
  void anOpenedFileMarksTheResultsOfTheInputsBefore() {
    QFETCH(bool, manual);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("другой депозит.tarvela"));
    const auto window = SimpleWindow();
    QVERIFY(window);
    if (manual) QTest::mouseClick(window->ui().Button5, Qt::LeftButton);
    QWidget* panel = manual ? window->ui().pnl4 : window->ui().pnl2;
    QLineEdit* deposit = manual ? window->manual_panel().ui().LabeledEdit4 : window->simple_panel().ui().LabeledEdit5;
    QPushButton* calculate = manual ? window->manual_panel().ui().Button8 : window->simple_panel().ui().Button1;
    const QStringList names =
        manual ? QStringList{"w1pp", "w1m", "w4mm", "Label70", "Label72"} : QStringList{"la1", "la4", "Label23"};
    const auto results = [&] {
      QList<QLabel*> labels;
      for (const QString& name : names) labels << panel->findChild<QLabel*>(name);
      return labels;
    };
    const auto marked = [&](bool earlier) {
      for (QLabel* label : results()) {
        if (label == nullptr || label->isEnabled() == earlier) return false;
        if (label->toolTip().contains(QStringLiteral("до открытия файла «другой депозит.tarvela»")) != earlier)
          return false;
      }
      return true;
    };
    const QString before = deposit->text();
    Retype(deposit, QStringLiteral("5000"));
    window->documents().Save(path);
    Retype(deposit, before);
    CloseBoxesOf([&] { QTest::mouseClick(calculate, Qt::LeftButton); }, CloseBy::kOkButton);
    QVERIFY(marked(false));
    QStringList shown;
    for (QLabel* label : results()) shown << label->text();
    const QString log = window->ui().mmo1->toPlainText();
    QVERIFY(!log.isEmpty());

    AnswerBoxesOf([&] { window->documents().Open(path); }, {kDiscard});
    QCOMPARE(deposit->text(), QStringLiteral("5000"));
    QVERIFY2(marked(true), qPrintable(results().front()->toolTip()));
    QStringList still;
    for (QLabel* label : results()) still << label->text();
    QCOMPARE(still, shown);
    QCOMPARE(window->ui().mmo1->toPlainText(), log);

    // "Расчитать" of the file's inputs: the results are theirs.
    CloseBoxesOf([&] { QTest::mouseClick(calculate, Qt::LeftButton); }, CloseBy::kOkButton);
    QVERIFY(marked(false));
    if (!manual) {
      // Marked again, and the simple panel's "reset" clears them.
      Retype(deposit, QStringLiteral("300"));
      AnswerBoxesOf([&] { window->documents().Open(path); }, {kDiscard});
      QVERIFY(marked(true));
      QTest::mouseClick(window->simple_panel().ui().btn1, Qt::LeftButton);
      QVERIFY(marked(false));
      QCOMPARE(results().front()->text(), QStringLiteral("0"));
    }
  }

  // Saved simple panel, manual panel changed, Ctrl+S: a name is asked for
  // and the simple file keeps every byte; the title names no file over the
  // manual panel until it is saved, and each panel's own file after.
  void ctrlSOnTheOtherPanelAsksForAName() {
    QTemporaryDir folder;
    const QString simple_file = folder.filePath(QStringLiteral("простой расчёт 1.tarvela"));
    const QString manual_file = folder.filePath(QStringLiteral("ручной.tarvela"));
    const auto window = SimpleWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), kTitle);
    QCOMPARE(AnswerFileDialogsOf([&] { window->ui().actSaveAs->trigger(); }, {simple_file}), 1);
    QCOMPARE(window->windowTitle(), kTitle + QStringLiteral(" — простой расчёт 1.tarvela"));
    const QByteArray simple_bytes = ReadAll(simple_file);
    QVERIFY(simple_bytes.contains("\"simple\""));

    QTest::mouseClick(window->ui().Button5, Qt::LeftButton);
    QCOMPARE(window->windowTitle(), kTitle);
    Retype(window->manual_panel().ui().edt5, QStringLiteral("7"));
    QCOMPARE(window->windowTitle(), kTitle);
    // Cancelled: nothing written anywhere.
    QCOMPARE(AnswerFileDialogsOf([&] { PressCtrlS(*window); }, {""}), 1);
    QCOMPARE(ReadAll(simple_file), simple_bytes);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    QCOMPARE(window->windowTitle(), kTitle);
    QCOMPARE(AnswerFileDialogsOf([&] { PressCtrlS(*window); }, {manual_file}), 1);
    QCOMPARE(ReadAll(simple_file), simple_bytes);
    QVERIFY(ReadAll(manual_file).contains("\"manual\""));
    QCOMPARE(window->windowTitle(), kTitle + QStringLiteral(" — ручной.tarvela"));

    // Each panel's own file from now on.
    QTest::mouseClick(window->ui().Button4, Qt::LeftButton);
    QCOMPARE(window->windowTitle(), kTitle + QStringLiteral(" — простой расчёт 1.tarvela"));
    window->N8Click();
    QCOMPARE(window->windowTitle(), kTitle);
    QTest::mouseClick(window->ui().Button5, Qt::LeftButton);
    Retype(window->manual_panel().ui().edt5, QStringLiteral("8"));
    QCOMPARE(AnswerFileDialogsOf([&] { PressCtrlS(*window); }, {}), 0);
    QCOMPARE(ReadAll(simple_file), simple_bytes);
    QVERIFY(ReadAll(manual_file).contains("\"edt5\":\"8\""));
  }

  // "*" comes with a change of any kind of field, the outlook's included,
  // goes when the field is set back and after a save, and belongs to the
  // panel in front.
  void changedMarkerFollowsTheFields() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("счёт.tarvela"));
    const auto window = SimpleWindow();
    QVERIFY(window);
    window->documents().Save(path);
    const QString clean = kTitle + QStringLiteral(" — счёт.tarvela");
    const QString marked = clean + QStringLiteral("*");
    QCOMPARE(window->windowTitle(), clean);
    const Ui::SimplePanel& ui = window->simple_panel().ui();

    QLineEdit* deposit = ui.LabeledEdit5;
    const QString typed = deposit->text();
    Retype(deposit, QStringLiteral("300"));
    QCOMPARE(window->windowTitle(), marked);
    Retype(deposit, typed);
    QCOMPARE(window->windowTitle(), clean);

    // A tick that enables a group, and ticking it back.
    ui.chk9->click();
    QCOMPARE(window->windowTitle(), marked);
    ui.chk9->click();
    QCOMPARE(window->windowTitle(), clean);

    // Another panel in front shows its own (no) file; the mark waits.
    Retype(deposit, QStringLiteral("301"));
    QTest::mouseClick(window->ui().Button5, Qt::LeftButton);
    QCOMPARE(window->windowTitle(), kTitle);
    QTest::mouseClick(window->ui().Button4, Qt::LeftButton);
    QCOMPARE(window->windowTitle(), marked);

    // Ctrl+S writes the panel's own file without a dialog, and the mark goes.
    QCOMPARE(AnswerFileDialogsOf([&] { PressCtrlS(*window); }, {}), 0);
    QCOMPARE(window->windowTitle(), clean);
    QVERIFY(ReadAll(path).contains("\"LabeledEdit5\":\"301\""));

    // The outlook's fields are saved with the panel: opening its window
    // changes nothing, typing in it does.
    window->OutlookClick();
    QCOMPARE(window->windowTitle(), clean);
    QLineEdit* runs = window->outlook_window()->ui().runs_edit;
    const QString runs_typed = runs->text();
    runs->setText(QStringLiteral("123"));
    QCOMPARE(window->windowTitle(), marked);
    runs->setText(runs_typed);
    QCOMPARE(window->windowTitle(), clean);
  }

  // The question's three answers, when the window closes, on "&Выход" and
  // when a file is opened into the changed panel.
  void theQuestionsThreeAnswers() {
    enum class Way { kCloseWindow, kExit, kOpenFile };
    struct Case {
      Way way;
      QString answer;
      bool saved, went_on;
    };
    const Case cases[] = {
        {Way::kCloseWindow, kSave, true, true},     {Way::kCloseWindow, kDiscard, false, true},
        {Way::kCloseWindow, kCancel, false, false}, {Way::kExit, kSave, true, true},
        {Way::kExit, kDiscard, false, true},        {Way::kExit, kCancel, false, false},
        {Way::kOpenFile, kSave, true, true},        {Way::kOpenFile, kDiscard, false, true},
        {Way::kOpenFile, kCancel, false, false},
    };
    for (const Case& c : cases) {
      const QString what = QStringLiteral("way %1, %2").arg(static_cast<int>(c.way)).arg(c.answer);
      QTemporaryDir folder;
      const QString path = folder.filePath(QStringLiteral("мой расчёт.tarvela"));
      const QString other = folder.filePath(QStringLiteral("другой.tarvela"));
      const auto window = SimpleWindow();
      QVERIFY(window);
      window->simple_panel().ui().edt1->setText(QStringLiteral("20"));
      window->documents().Save(other);
      window->simple_panel().ui().edt1->setText(QStringLiteral("5"));
      window->documents().Save(path);
      const QByteArray before = ReadAll(path);
      Retype(window->simple_panel().ui().LabeledEdit5, QStringLiteral("777"));
      bool closed = false;
      const QList<SeenBox> boxes = AnswerBoxesOf(
          [&] {
            switch (c.way) {
              case Way::kCloseWindow: closed = window->close(); break;
              case Way::kExit: window->ui().N4->trigger(); break;
              case Way::kOpenFile: window->documents().Open(other); break;
            }
          },
          {c.answer});
      QVERIFY2(boxes.size() == 1, qPrintable(what));
      QCOMPARE(boxes[0].text, Question(QStringLiteral("мой расчёт.tarvela")));
      QCOMPARE(boxes[0].owner, window.get());
      for (const QString& button : {kSave, kDiscard, kCancel}) QVERIFY(boxes[0].buttons.contains(button));
      QCOMPARE(ReadAll(path).contains("\"LabeledEdit5\":\"777\""), c.saved);
      if (!c.saved) QCOMPARE(ReadAll(path), before);
      if (c.way == Way::kCloseWindow) QCOMPARE(closed, c.went_on);
      if (c.way == Way::kOpenFile) {
        QCOMPARE(window->simple_panel().ui().edt1->text(), c.went_on ? QStringLiteral("20") : QStringLiteral("5"));
        QCOMPARE(window->windowTitle(), c.went_on ? kTitle + QStringLiteral(" — другой.tarvela")
                                                  : kTitle + QStringLiteral(" — мой расчёт.tarvela*"));
      }
      if (!c.went_on) QCOMPARE(window->simple_panel().ui().LabeledEdit5->text(), QStringLiteral("777"));
    }
  }

  // A save that fails when the window closes shows why and keeps the window.
  void aFailedSaveKeepsTheWindow() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("пропал.tarvela"));
    const auto window = SimpleWindow();
    QVERIFY(window);
    window->documents().Save(path);
    Retype(window->simple_panel().ui().LabeledEdit5, QStringLiteral("9"));
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("пропал.tarvela")));
    bool closed = true;
    const QList<SeenBox> boxes = AnswerBoxesOf([&] { closed = window->close(); }, {kSave, QStringLiteral("OK")});
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].text, Question(QStringLiteral("пропал.tarvela")));
    QVERIFY(boxes[1].critical_icon);
    QVERIFY2(boxes[1].text.startsWith(QStringLiteral("Не удалось сохранить файл «%1»").arg(path)),
             qPrintable(boxes[1].text));
    QVERIFY(!closed);
    QVERIFY(window->isVisible());
  }

  // Nothing is asked for panels with no file, changed or not, nor on
  // switching panels or "&Первоначальное меню"; two changed files, two
  // questions.
  void whoIsAsked() {
    QTemporaryDir folder;
    {
      const auto window = SimpleWindow();
      QVERIFY(window);
      Retype(window->simple_panel().ui().LabeledEdit5, QStringLiteral("555"));
      QTest::mouseClick(window->ui().Button5, Qt::LeftButton);
      Retype(window->manual_panel().ui().edt5, QStringLiteral("6"));
      bool closed = false;
      QCOMPARE(AnswerBoxesOf([&] { closed = window->close(); }, {}).size(), 0);
      QVERIFY(closed);
    }
    const QString simple_file = folder.filePath(QStringLiteral("простой.tarvela"));
    const QString manual_file = folder.filePath(QStringLiteral("ручной.tarvela"));
    const auto window = SimpleWindow();
    QVERIFY(window);
    window->documents().Save(simple_file);
    Retype(window->simple_panel().ui().LabeledEdit5, QStringLiteral("555"));
    QTest::mouseClick(window->ui().Button5, Qt::LeftButton);
    window->documents().Save(manual_file);
    Retype(window->manual_panel().ui().edt5, QStringLiteral("6"));
    const QList<SeenBox> switching = AnswerBoxesOf(
        [&] {
          QTest::mouseClick(window->ui().Button4, Qt::LeftButton);
          window->ui().N8->trigger();
          QTest::mouseClick(window->ui().Button5, Qt::LeftButton);
        },
        {});
    QCOMPARE(switching.size(), 0);
    QCOMPARE(window->simple_panel().ui().LabeledEdit5->text(), QStringLiteral("555"));
    QCOMPARE(window->windowTitle(), kTitle + QStringLiteral(" — ручной.tarvela*"));
    // Both asked, the first saved; "Отмена" on the second keeps the window.
    bool closed = true;
    QList<SeenBox> boxes = AnswerBoxesOf([&] { closed = window->close(); }, {kSave, kCancel});
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].text, Question(QStringLiteral("простой.tarvela")));
    QCOMPARE(boxes[1].text, Question(QStringLiteral("ручной.tarvela")));
    QVERIFY(!closed);
    QVERIFY(ReadAll(simple_file).contains("\"LabeledEdit5\":\"555\""));
    // The saved one is asked about no more.
    boxes = AnswerBoxesOf([&] { closed = window->close(); }, {kDiscard});
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, Question(QStringLiteral("ручной.tarvela")));
    QVERIFY(closed);
    QVERIFY(!ReadAll(manual_file).contains("\"edt5\":\"6\""));
  }
};

}  // namespace tarvela

QTEST_MAIN(tarvela::PanelFilesTest)
#include "panel_files_test.moc"
