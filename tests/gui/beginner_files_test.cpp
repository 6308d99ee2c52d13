// The beginner's panel goes where a calculation panel goes: saved and opened
// as a file of its own (the title, its "*", the question before a change is
// lost, a wrong answer refused in the real error box), printed with its
// questions, its answer in words and its chart, and its answers kept between
// starts when the settings ask for that. Real boxes and file dialogs
// throughout.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/document_files.h"
#include "app/main_window.h"
#include "app/settings_link.h"
#include "calc/number/decimal_separator.h"
#include "calc/outlook/beginner_words.h"
#include "document/beginner_case.h"
#include "tests/gui/panel_window.h"
#include "tests/gui/real_boxes.h"
#include "tests/gui/saving_by_hand.h"
#include "tests/gui/test_files.h"
#include "ui/beginner/beginner_panel.h"
#include "ui/common/message_boxes.h"
#include "ui/print/beginner_printout.h"
#include "ui/print/print_preview.h"
#include "ui/settings/program_settings.h"

namespace tarvela {

namespace {

const QString kTitle = QStringLiteral("Тарвельные расчёты v. 0.4b");
const QDateTime kWhen(QDate(2026, 3, 1), QTime(10, 0));

// A shown main window with the beginner's panel in front.
std::unique_ptr<MainWindow> BeginnerWindow() {
  auto window = std::make_unique<MainWindow>();
  window->show();
  if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
  QTest::mouseClick(window->ui().Button3, Qt::LeftButton);
  if (!window->BeginnerInFront()) return nullptr;
  return window;
}

// Every question answered otherwise than the panel starts, typed as a user
// types them; the horizon is one month, which answers soon.
void AnswerQuestions(BeginnerPanel& panel) {
  const Ui::BeginnerPanel& ui = panel.ui();
  Retype(ui.bgnDeposit, QStringLiteral("2500,5"));
  ui.bgnTrades->setText(QStringLiteral("4"));
  Retype(ui.bgnWin, QStringLiteral("7"));
  Retype(ui.bgnLoss, QStringLiteral("12"));
  ui.bgnLosing->setText(QStringLiteral("3"));
  ui.bgnMonths->setCurrentIndex(0);
  ui.bgnRisk->setValue(2);
  Retype(ui.bgnPointValue, QStringLiteral("1,5"));
  Retype(ui.bgnMargin, QStringLiteral("50"));
  Retype(ui.bgnWithdrawal, QStringLiteral("100"));
  Retype(ui.bgnSeed, QStringLiteral("77"));
}

// What AnswerQuestions typed, as the panel reads it back.
BeginnerTexts Answered() {
  BeginnerTexts texts;
  texts.deposit = "2500,5";
  texts.trades_a_day = "4";
  texts.win_points = "7";
  texts.loss_points = "12";
  texts.losing_in_ten = "3";
  texts.months = "1";
  texts.risk_percent = "2";
  texts.point_value = "1,5";
  texts.margin = "50";
  texts.withdrawal = "100";
  texts.seed = "77";
  return texts;
}

QStringList Listed(const BeginnerTexts& t) {
  return {QString::fromStdString(t.deposit),       QString::fromStdString(t.trades_a_day),
          QString::fromStdString(t.win_points),    QString::fromStdString(t.loss_points),
          QString::fromStdString(t.losing_in_ten), QString::fromStdString(t.months),
          QString::fromStdString(t.risk_percent),  QString::fromStdString(t.point_value),
          QString::fromStdString(t.margin),        QString::fromStdString(t.withdrawal),
          QString::fromStdString(t.seed)};
}

}  // namespace

class BeginnerFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PanelWindow::SetUpProgram();
    QSettings(QStringLiteral("tarvela"), QStringLiteral("tarvela")).clear();
  }

  // "Сохранить как…" writes one line with the answers, the format, the
  // version and the separator; a fresh window opens it into the beginner's
  // panel, brought to the front from the start panel, every question as
  // typed.
  void savedAndOpenedBack() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("новичок.tarvela"));
    {
      const auto window = BeginnerWindow();
      QVERIFY(window);
      const Ui::Form1& ui = window->ui();
      QVERIFY(ui.actSave->isEnabled() && ui.actSaveAs->isEnabled() && ui.N3->isEnabled());
      QVERIFY(!ui.actOutlook->isEnabled() && !ui.actRiskSweep->isEnabled());
      AnswerQuestions(window->beginner_panel());
      QCOMPARE(AnswerFileDialogsOf([&] { ui.actSaveAs->trigger(); }, {path}), 1);
      QCOMPARE(window->windowTitle(), kTitle + QStringLiteral(" — новичок.tarvela"));
      QCOMPARE(window->documents().FileOf(PanelKind::kBeginner), path);
      // The start panel names no file; the beginner's panel its own again.
      window->N8Click();
      QCOMPARE(window->windowTitle(), kTitle);
      QVERIFY(!ui.actSave->isEnabled() && !ui.N3->isEnabled());
      QTest::mouseClick(ui.Button3, Qt::LeftButton);
      QCOMPARE(window->windowTitle(), kTitle + QStringLiteral(" — новичок.tarvela"));
    }
    const QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.endsWith('\n') && bytes.count('\n') == 1);
    const auto line = nlohmann::ordered_json::parse(bytes.toStdString());
    QCOMPARE(line.at("mode").get<std::string>(), std::string("beginner"));
    QCOMPARE(line.at("format").get<int>(), 2);
    QVERIFY(line.at("version").is_string());
    QCOMPARE(line.at("separator").get<std::string>(), std::string(","));
    QCOMPARE(line.at("controls").at("bgnDeposit").get<std::string>(), std::string("2500,5"));
    QCOMPARE(line.at("controls").at("bgnMonths").get<std::string>(), std::string("1"));

    const auto window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(window->beginner_frame(), nullptr);
    window->documents().Open(path);
    QVERIFY(window->BeginnerInFront());
    QVERIFY(!window->ui().pnl3->isVisible());
    QCOMPARE(Listed(window->beginner_panel().Texts()), Listed(Answered()));
    QCOMPARE(window->windowTitle(), kTitle + QStringLiteral(" — новичок.tarvela"));
    QCOMPARE(window->documents().RecentFiles().front(), path);
    QVERIFY(window->ui().actSave->isEnabled());
  }

  // "*" comes with a changed question and goes when it is set back or the
  // file saved; the question before the change is lost covers the panel:
  // "Отмена" keeps the window, "Сохранить" writes the file.
  void changedMarkerAndTheQuestionBeforeLosing() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("план.tarvela"));
    const QString named = kTitle + QStringLiteral(" — план.tarvela");
    const auto window = BeginnerWindow();
    QVERIFY(window);
    const Ui::BeginnerPanel& ui = window->beginner_panel().ui();
    QCOMPARE(AnswerFileDialogsOf([&] { window->ui().actSaveAs->trigger(); }, {path}), 1);
    QCOMPARE(window->windowTitle(), named);
    for (const std::function<void(bool)>& change : std::initializer_list<std::function<void(bool)>>{
             [&](bool on) { Retype(ui.bgnWin, on ? QStringLiteral("9") : QStringLiteral("5")); },
             [&](bool on) { ui.bgnRisk->setValue(on ? 7 : 5); },
             [&](bool on) { ui.bgnMonths->setCurrentIndex(on ? 1 : 3); },
             [&](bool on) { ui.bgnTrades->setText(on ? QStringLiteral("9") : QStringLiteral("3")); }}) {
      change(true);
      QCOMPARE(window->windowTitle(), named + QStringLiteral("*"));
      change(false);
      QCOMPARE(window->windowTitle(), named);
    }
    Retype(ui.bgnSeed, QStringLiteral("4242"));
    QCOMPARE(window->windowTitle(), named + QStringLiteral("*"));
    const QList<SeenBox> cancelled = AnswerBoxesOf([&] { window->close(); }, {QStringLiteral("Отмена")});
    QCOMPARE(cancelled.size(), 1);
    QCOMPARE(cancelled.front().text, QStringLiteral("Сохранить изменения в «план.tarvela»?"));
    QVERIFY(window->isVisible());
    QVERIFY(!ReadAll(path).contains("4242"));
    // Another beginner's file asks too; "Сохранить" writes this one first.
    const QString other = folder.filePath(QStringLiteral("другой.tarvela"));
    WriteAll(other, "{\"mode\":\"beginner\",\"controls\":{\"bgnSeed\":\"5\"}}\n");
    QCOMPARE(AnswerBoxesOf([&] { window->documents().Open(other); }, {QStringLiteral("Сохранить")}).size(), 1);
    QVERIFY(ReadAll(path).contains("\"bgnSeed\":\"4242\""));
    QCOMPARE(ui.bgnSeed->text(), QStringLiteral("5"));
    QCOMPARE(window->windowTitle(), kTitle + QStringLiteral(" — другой.tarvela"));
    // Ctrl+S writes the panel's own file, without a question.
    Retype(ui.bgnSeed, QStringLiteral("6"));
    QCOMPARE(AnswerFileDialogsOf([&] { PressCtrlS(*window); }, {}), 0);
    QVERIFY(ReadAll(other).contains("\"bgnSeed\":\"6\""));
    QCOMPARE(window->windowTitle(), kTitle + QStringLiteral(" — другой.tarvela"));
  }

  // A wrong answer refuses the save in the real error box, which names the
  // question: no name is asked for and nothing is written, neither a new
  // file nor over the panel's own.
  void wrongAnswerRefusesTheSave_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("deposit") << "bgnDeposit"
                             << "много"
                             << "«Начальный депозит»";
    QTest::newRow("margin") << "bgnMargin"
                            << "0"
                            << "«Маржа»";
    QTest::newRow("seed") << "bgnSeed"
                          << "-1"
                          << "«Выборка»";
  }
  void wrongAnswerRefusesTheSave() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    QTemporaryDir folder;
    const auto window = BeginnerWindow();
    QVERIFY(window);
    auto* edit = window->beginner_frame()->findChild<QLineEdit*>(control);
    QVERIFY(edit);
    const QString kept = folder.filePath(QStringLiteral("есть.tarvela"));
    QCOMPARE(AnswerFileDialogsOf([&] { window->ui().actSaveAs->trigger(); }, {kept}), 1);
    const QByteArray kept_bytes = ReadAll(kept);
    edit->setText(typed);
    for (QAction* action : {window->ui().actSave, window->ui().actSaveAs}) {
      int dialogs = 0;
      const QList<SeenBox> boxes =
          CloseBoxesOf([&] { dialogs = AnswerFileDialogsOf([&] { action->trigger(); }, {}); }, CloseBy::kOkButton);
      QCOMPARE(dialogs, 0);
      QCOMPARE(boxes.size(), 1);
      QVERIFY(boxes.front().critical_icon);
      QVERIFY2(boxes.front().text.startsWith(caption) && boxes.front().text.contains(typed),
               qPrintable(boxes.front().text));
      QCOMPARE(ReadAll(kept), kept_bytes);
      QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("есть.tarvela")});
    }
  }

  // A file whose answer the panel refuses opens nothing: the box names the
  // file and the question, the panel stays as it was.
  void refusedFileLeavesThePanel() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("плохой.tarvela"));
    WriteAll(path, "{\"mode\":\"beginner\",\"controls\":{\"bgnLosing\":\"12\"}}\n");
    const auto window = BeginnerWindow();
    QVERIFY(window);
    AnswerQuestions(window->beginner_panel());
    const QList<SeenBox> boxes =
        CloseBoxesOf([&] { RunHandler(window.get(), [&] { window->documents().Open(path); }); }, CloseBy::kOkButton);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.front().text.contains(QStringLiteral("плохой.tarvela")) &&
                 boxes.front().text.contains(QStringLiteral("«Убыточных из 10 сделок»")),
             qPrintable(boxes.front().text));
    QCOMPARE(Listed(window->beginner_panel().Texts()), Listed(Answered()));
    QCOMPARE(window->windowTitle(), kTitle);
  }

  // Before an answer the printout has the questions and says there is no
  // answer; after one, the headline, the verdict and the chart. "&Печать"
  // shows it in the print preview.
  void printoutHasTheQuestionsTheWordsAndTheChart() {
    const auto window = BeginnerWindow();
    QVERIFY(window);
    BeginnerPanel& panel = window->beginner_panel();
    AnswerQuestions(panel);
    const QString before = BeginnerPrintout(panel, QStringLiteral("Без названия"), kWhen)->toPlainText();
    for (const QString& part : {QStringLiteral("Начальный депозит"), QStringLiteral("2500,5"),
                                QStringLiteral("Горизонт"), QStringLiteral("1 месяц"), QStringLiteral("2 %"),
                                QStringLiteral("Выборка"), QStringLiteral("77"), QStringLiteral("Ответа ещё нет")}) {
      QVERIFY2(before.contains(part), qPrintable(part + " in " + before));
    }

    QSignalSpy finished(&panel, &BeginnerPanel::answerFinished);
    QTest::mouseClick(panel.ui().bgnAnswerButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 300000);
    QVERIFY(panel.result());
    const BeginnerWords words = WordsOf(*panel.result(), DecimalSeparator());
    const auto printout = BeginnerPrintout(panel, QStringLiteral("Без названия"), kWhen);
    const QString after = printout->toPlainText();
    QVERIFY2(!after.contains(QStringLiteral("Ответа ещё нет")), qPrintable(after));
    QVERIFY2(after.contains(QStringLiteral("Начальный депозит")) && after.contains(QStringLiteral("2500,5")),
             qPrintable(after));
    // The plain text has ordinary spaces where the words group digits.
    for (const std::string& line : {words.headline, words.verdict_text, words.sensible}) {
      const QString wanted = QString::fromStdString(line).replace(QChar::Nbsp, QLatin1Char(' '));
      QVERIFY2(!line.empty() && after.contains(wanted), qPrintable(wanted + " in " + after));
    }
    const QImage fan =
        printout->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("printout-picture:1"))).value<QImage>();
    QVERIFY(!fan.isNull());
    QVERIFY(fan.width() > 1000);

    const QList<SeenBox> preview = CloseBoxesOf([&] { window->ui().N3->trigger(); }, CloseBy::kEscape);
    QCOMPARE(preview.size(), 1);
    QCOMPARE(preview.front().title, kPrintPreviewTitle);
    QCOMPARE(preview.front().owner, window.get());
  }

  // With the inputs remembered, the answers come back when the panel is
  // laid out after a restart; a wrong answer at the close is not kept;
  // turned off, they are forgotten.
  void rememberedAnswersComeBack() {
    ProgramSettings remember;
    remember.remember_inputs = true;
    {
      const auto window = BeginnerWindow();
      QVERIFY(window);
      window->settings().Apply(remember);
      AnswerQuestions(window->beginner_panel());
    }
    {
      const auto window = std::make_unique<MainWindow>();
      window->show();
      QVERIFY(QTest::qWaitForWindowActive(window.get()));
      QVERIFY(window->ui().pnl3->isVisible());
      QCOMPARE(window->beginner_frame(), nullptr);  // laid out only when opened
    }
    // Never opened in between: still kept.
    auto window = BeginnerWindow();
    QVERIFY(window);
    QCOMPARE(Listed(window->beginner_panel().Texts()), Listed(Answered()));
    QCOMPARE(window->windowTitle(), kTitle);
    window->beginner_panel().ui().bgnWin->setText(QStringLiteral("x"));
    window.reset();
    window = BeginnerWindow();
    QVERIFY(window);
    QCOMPARE(Listed(window->beginner_panel().Texts()), Listed(TextsOf(BeginnerAnswers{})));

    AnswerQuestions(window->beginner_panel());
    window.reset();
    window = BeginnerWindow();
    QVERIFY(window);
    QCOMPARE(Listed(window->beginner_panel().Texts()), Listed(Answered()));
    ProgramSettings forget;
    window->settings().Apply(forget);
    QVERIFY(!ConfigurationFile().contains(QStringLiteral("remembered_inputs/beginner")));
    window.reset();
    window = BeginnerWindow();
    QVERIFY(window);
    QCOMPARE(Listed(window->beginner_panel().Texts()), Listed(TextsOf(BeginnerAnswers{})));
  }
};

}  // namespace tarvela

QTEST_MAIN(tarvela::BeginnerFilesTest)
#include "beginner_files_test.moc"
