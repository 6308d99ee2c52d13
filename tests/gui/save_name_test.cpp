// The names files are saved under, typed into the real save dialogs of the
// outlook's tables and pictures, the risk sweep's table and pictures and the
// calculation's "Сохранить как…": a name without the dialog's extension
// gets it, and a name that is only spaces is refused while the dialog stays
// open. A name given its extension is asked about before it replaces a file.
#include "ui/common/save_name.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "tests/gui/panel_window.h"
#include "tests/gui/saving_by_hand.h"
#include "ui/outlook/outlook_window.h"
#include "ui/sweep/sweep_window.h"

using namespace tarvela;

namespace {

const QString kBlankRefusal =
    QStringLiteral("Введите имя файла: имя не может быть пустым или состоять только из пробелов.");

// Whether the file's first bytes are those of its kind.
bool OfItsKind(const QString& path, const QString& extension) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray start = file.read(64);
  if (extension == QLatin1String("csv")) return start.startsWith("\xEF\xBB\xBF");
  if (extension == QLatin1String("png")) return start.startsWith("\x89PNG");
  if (extension == QLatin1String("svg")) return start.contains("<?xml") || start.contains("<svg");
  return start.startsWith("{");
}

QStringList FilesIn(const QTemporaryDir& folder) {
  return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Answers each question box that opens by the next of `yes` (true: Yes).
class QuestionAnswerer {
 public:
  explicit QuestionAnswerer(QList<bool> yes) : yes_(std::move(yes)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible() || yes_.isEmpty()) return;
      asked << box->text();
      box->button(yes_.takeFirst() ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    timer_.start();
  }

  QStringList asked;

 private:
  QList<bool> yes_;
  QTimer timer_;
};

}  // namespace

class SaveNameTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PanelWindow::SetUpProgram(); }
  void cleanup() { main_.Close(); }

  void theNameAndItsExtension_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("blank");
    const struct {
      const char* path;
      const char* extension;
      const char* saved;
      bool blank;
    } cases[] = {
        {"/tmp/3", "csv", "/tmp/3.csv", false},
        {"/tmp/out.png", "csv", "/tmp/out.png.csv", false},
        {"/tmp/out.csv", "csv", "/tmp/out.csv", false},
        {"/tmp/OUT.CSV", "csv", "/tmp/OUT.CSV", false},
        {"/tmp/out.csv ", "csv", "/tmp/out.csv .csv", false},
        {"/tmp/таблица.csv.png", "png", "/tmp/таблица.csv.png", false},
        {"/tmp/расчёт", "tarvela", "/tmp/расчёт.tarvela", false},
        {"/tmp/csv", "csv", "/tmp/csv.csv", false},
        {"/tmp/   ", "csv", "/tmp/   .csv", true},
        {"/tmp/ ", "svg", "/tmp/ .svg", true},
        {"/tmp/", "png", "/tmp/.png", true},
    };
    for (const auto& c : cases) {
      QTest::addRow("%s in a .%s dialog", c.path, c.extension)
          << QString::fromUtf8(c.path) << QString::fromUtf8(c.extension) << QString::fromUtf8(c.saved) << c.blank;
    }
  }

  void theNameAndItsExtension() {
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QFETCH(QString, saved);
    QFETCH(bool, blank);
    QCOMPARE(WithExtension(path, extension), saved);
    QCOMPARE(BlankFileName(path), blank);
  }

  // Each save dialog, the name typed into it as a user types it.
  void eachDialogSavesUnderTheNameWithItsExtension_data() {
    QTest::addColumn<QString>("window");  // "outlook", "sweep" or "document"
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("typed");    // one name a click, "   " refused and the next typed
    QTest::addColumn<QStringList>("written");  // the folder's files at the end
    const struct {
      const char* window;
      const char* button;
      const char* extension;
      const char* other;  // another kind's extension
    } dialogs[] = {
        {"outlook", "save_figures_button", "csv", "png"}, {"outlook", "save_runs_button", "csv", "png"},
        {"outlook", "save_png_button", "png", "csv"},     {"outlook", "save_svg_button", "svg", "png"},
        {"sweep", "save_csv_button", "csv", "png"},       {"sweep", "save_png_button", "png", "svg"},
        {"sweep", "save_svg_button", "svg", "csv"},       {"document", "actSaveAs", "tarvela", "csv"},
    };
    for (const auto& d : dialogs) {
      const QString ext = QString::fromLatin1(d.extension), other = QString::fromLatin1(d.other);
      const auto row = [&](const char* what) -> QTestData& {
        return QTest::addRow("%s %s, %s", d.window, d.button, what);
      };
      row("a bare name") << d.window << d.button << ext << QStringList{"3"} << QStringList{"3." + ext};
      row("another kind's extension") << d.window << d.button << ext << QStringList{"out." + other}
                                      << QStringList{"out." + other + "." + ext};
      row("its own extension") << d.window << d.button << ext << QStringList{"итог." + ext}
                               << QStringList{"итог." + ext};
      row("its own extension in capitals") << d.window << d.button << ext << QStringList{"ИТОГ." + ext.toUpper()}
                                           << QStringList{"ИТОГ." + ext.toUpper()};
      row("three spaces, then a name") << d.window << d.button << ext << QStringList{"   ", "после"}
                                       << QStringList{"после." + ext};
    }
  }

  void eachDialogSavesUnderTheNameWithItsExtension() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, extension);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, written);
    QWidget* owner = OpenWindow(window);
    QVERIFY(owner != nullptr);
    QTemporaryDir folder;
    QStringList paths;
    for (const QString& name : typed) paths << folder.filePath(name);
    const auto save = [&] {
      if (window == QLatin1String("document")) {
        main_.form->findChild<QAction*>(button)->trigger();
      } else {
        auto* saver = owner->findChild<QPushButton*>(button);
        QVERIFY(saver != nullptr && saver->isEnabled());
        QTest::mouseClick(saver, Qt::LeftButton);
      }
    };
    QCOMPARE(AnswerFileDialogsOf(save, paths), 1);
    const int blanks = static_cast<int>(typed.count(QStringLiteral("   ")));
    QCOMPARE(main_.boxes->errors, QStringList(blanks, kBlankRefusal));
    QCOMPARE(FilesIn(folder), written);
    for (const QString& name : written) QVERIFY2(OfItsKind(folder.filePath(name), extension), qPrintable(name));
  }

  // "3" in a table's dialog where "3.csv" is: the question names "3.csv";
  // "No" keeps it and the dialog open, "Yes" replaces it.
  void anAddedExtensionAsksBeforeReplacing() {
    QWidget* outlook = OpenWindow(QStringLiteral("outlook"));
    QVERIFY(outlook != nullptr);
    auto* saver = outlook->findChild<QPushButton*>(QStringLiteral("save_figures_button"));
    QTemporaryDir folder;
    const QString kept = folder.filePath(QStringLiteral("3.csv"));
    QFile old(kept);
    QVERIFY(old.open(QIODevice::WriteOnly));
    QCOMPARE(old.write("old"), 3);
    old.close();

    {
      QuestionAnswerer answers({false});
      QCOMPARE(AnswerFileDialogsOf([&] { QTest::mouseClick(saver, Qt::LeftButton); },
                                   {folder.filePath(QStringLiteral("3")), folder.filePath(QStringLiteral("4"))}),
               1);
      QCOMPARE(answers.asked.size(), 1);
      QVERIFY2(answers.asked.front().contains(QStringLiteral("3.csv")), qPrintable(answers.asked.front()));
    }
    QCOMPARE(FilesIn(folder), (QStringList{"3.csv", "4.csv"}));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    old.close();

    QuestionAnswerer answers({true});
    QCOMPARE(
        AnswerFileDialogsOf([&] { QTest::mouseClick(saver, Qt::LeftButton); }, {folder.filePath(QStringLiteral("3"))}),
        1);
    QCOMPARE(answers.asked.size(), 1);
    QVERIFY(OfItsKind(kept, QStringLiteral("csv")));
    QVERIFY(main_.boxes->errors.isEmpty());
  }

 private:
  // The main window on the simple panel and, for "outlook" and "sweep",
  // that window shown with a small calculation done; the window whose
  // buttons save.
  QWidget* OpenWindow(const QString& window) {
    if (!main_.Open(PanelWindow::Panel::kSimple)) return nullptr;
    MainWindow& form = *main_.form;
    if (window == QLatin1String("outlook")) {
      form.ui().actOutlook->trigger();
      OutlookWindow* outlook = form.outlook_window();
      if (outlook == nullptr || !QTest::qWaitForWindowExposed(outlook)) return nullptr;
      const Ui::OutlookWindow& ui = outlook->ui();
      ui.runs_edit->setText(QStringLiteral("50"));
      ui.months_edit->setText(QStringLiteral("1"));
      ui.seed_edit->setText(QStringLiteral("7"));
      QTest::mouseClick(ui.start_button, Qt::LeftButton);
      if (!QTest::qWaitFor([outlook] { return !outlook->running(); }, 120000)) return nullptr;
      return outlook->outcome() != nullptr ? outlook : nullptr;
    }
    if (window == QLatin1String("sweep")) {
      form.ui().actRiskSweep->trigger();
      SweepWindow* sweep = form.sweep_window();
      if (sweep == nullptr || !QTest::qWaitForWindowExposed(sweep)) return nullptr;
      const Ui::SweepWindow& ui = sweep->ui();
      ui.from_edit->setText(QStringLiteral("1"));
      ui.to_edit->setText(QStringLiteral("2"));
      ui.step_edit->setText(QStringLiteral("1"));
      ui.runs_edit->setText(QStringLiteral("20"));
      ui.months_edit->setText(QStringLiteral("1"));
      ui.seed_edit->setText(QStringLiteral("7"));
      QTest::mouseClick(ui.start_button, Qt::LeftButton);
      if (!QTest::qWaitFor([sweep] { return !sweep->running(); }, 120000)) return nullptr;
      return sweep->points().empty() ? nullptr : sweep;
    }
    return &form;
  }

  PanelWindow main_;
};

QTEST_MAIN(SaveNameTest)
#include "save_name_test.moc"
