// Every kind of file the program writes, written over an earlier one onto
// a full disk, a write-protected disk and a place taken by a folder: the
// earlier file stays byte for byte, no temporary file is left, the real
// error box names the file and the reason, and the window's title and
// recent files stay as they were. The disks are small tmpfs mounts, so the
// full and write-protected cases need root (as CI has); without it they are
// skipped.
#include <sys/mount.h>
#include <unistd.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinter>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <functional>

#include "app/document_files.h"
#include "app/fonts.h"
#include "app/main_window.h"
#include "app/settings_link.h"
#include "tests/gui/real_boxes.h"
#include "tests/gui/test_files.h"
#include "ui/common/message_boxes.h"
#include "ui/outlook/outlook_window.h"
#include "ui/print/page_printer.h"
#include "ui/print/panel_printout.h"
#include "ui/print/print_preview.h"
#include "ui/settings/program_settings.h"
#include "ui/settings/settings_dialog.h"
#include "ui/sweep/sweep_window.h"

namespace tarvela {

namespace {

// Drives the program's real save paths into places that refuse the file and compares the folder,
// the window and the error box before and after. initTestCase builds one MainWindow with a saved
// document, a finished outlook and a finished sweep, which the tests share. earlierFileStays_data
// pairs writers with a Place, and earlierFileStays prepares that place, runs the writer while
// CloseBoxesOf answers the box, then checks what is left. The remaining tests cover the settings
// dialog, successful replacement and the check for whole PDFs. Tests that move the QSettings path
// must point it back to config_.
enum class Place { kFullDisk, kWriteProtected, kFolderInItsPlace };

// Starts with neither a byte order mark nor a PDF header, so it cannot pass for a newly written
// file, and it is short enough to fit on the small disk before that is filled.
const QByteArray kEarlier = "the earlier file, kept byte for byte\n";

// A 64 KiB tmpfs at `folder` for as long as it lives.
class SmallDisk {
 public:
  // The folder must exist already. A failed mount is not an error here: mounted() tells the
  // caller, and the folder stays an ordinary one.
  explicit SmallDisk(const QString& folder) : folder_(QFile::encodeName(folder)) {
    mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    // MNT_DETACH takes the mount out of the tree at once even if a file on it is still open, so
    // the temporary folder around it can be removed afterwards.
    if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // True only if the last write failed for lack of space; a file that cannot be opened or another
  // write error gives false. Whatever should be on the disk has to be written before this call.
  bool Fill() const {
    QFile fill(QString::fromLocal8Bit(folder_) + QStringLiteral("/fill"));
    // Unbuffered, so that each write goes straight to the system: a buffer would accept bytes that
    // have no room, and errno would not belong to the write that failed.
    if (!fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    // Pages first, then single bytes into the last page.
    for (const qint64 chunk : {qint64{4096}, qint64{1}}) {
      const QByteArray bytes(chunk, 'f');
      // Goes on until a write is short or fails. 64 KiB is 16 chunks of 4096, fewer when files are
      // there already; the second pass, with chunk 1, uses up what a whole chunk no longer fitted
      // into.
      while (fill.write(bytes) == chunk) {
      }
    }
    return errno == ENOSPC;
  }
  bool ProtectFromWriting() const {
    // A remount changes the flags of the existing mount and keeps its files, so the earlier file
    // stays readable. It fails while a file there is open for writing.
    return ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  QByteArray folder_;
  bool mounted_ = false;
};

// A writer: saves into `path` the way its window does, through the
// window's handler, so that a failure ends in the real error box.
using Writer = std::function<void(MainWindow&, const QString&)>;

}  // namespace

}  // namespace tarvela

// Lets QVariant carry a Writer, which addColumn and QFETCH need. The macro has to stand at global
// scope, after the type, which is why the namespace is closed above and opened again below.
Q_DECLARE_METATYPE(tarvela::Writer)

namespace tarvela {

class FullDiskTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    InstallWindowFonts();
    QVERIFY(config_.isValid() && files_.isValid());
    // Set before the window is built, so that its settings are looked for in the temporary folder
    // and not in the user's own configuration.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config_.path());
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->Button4Click();
    // Gives the window a current document, so the title and recent files compared later have
    // something in them to lose.
    window_->documents().Save(files_.filePath("first.tarvela"));
    window_->OutlookClick();
    OutlookWindow& outlook = *window_->outlook_window();
    outlook.ui().runs_edit->setText(QStringLiteral("40"));
    outlook.StartClick();
    // The outcome arrives while the event loop runs, so it is waited for; the savers of the
    // outlook need it.
    QTRY_VERIFY_WITH_TIMEOUT(outlook.outcome() != nullptr, 20000);
    // A small sweep of the simple panel's trades a day.
    window_->activateWindow();
    window_->ui().actRiskSweep->trigger();
    SweepWindow* sweep = window_->sweep_window();
    QVERIFY(sweep != nullptr);
    const Ui::SweepWindow& ui = sweep->ui();
    const int index = ui.input_combo->findData(QStringLiteral("cbb1"));
    QVERIFY(index >= 0);
    ui.input_combo->setCurrentIndex(index);
    // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    emit ui.input_combo->activated(index);
    ui.from_edit->setText(QStringLiteral("1"));
    ui.to_edit->setText(QStringLiteral("2"));
    ui.step_edit->setText(QStringLiteral("1"));
    ui.runs_edit->setText(QStringLiteral("20"));
    ui.months_edit->setText(QStringLiteral("1"));
    QTest::mouseClick(ui.start_button, Qt::LeftButton);
    // Both conditions are needed: a sweep that never started is not running either, but it has no
    // points.
    QTRY_VERIFY_WITH_TIMEOUT(!sweep->running() && !sweep->points().empty(), 60000);
    window_->activateWindow();
  }

  // Destroys the window while its temporary folders still exist; they go later, with the test
  // object.
  void cleanupTestCase() { window_.reset(); }

  // Qt Test calls this for its rows before earlierFileStays, which then runs once for each: 10
  // writers by 3 places make 30 rows.
  void earlierFileStays_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Writer>("writer");
    // The place travels as an int, so Place needs no metatype of its own; the test casts it back.
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("reason");
    // Wraps a pointer to a save method into a Writer. A failing save is expected to leave by an
    // exception that RunHandler turns into the box; if it returned false instead, QVERIFY would
    // fail the row.
    const auto outlook_saver = [](bool (OutlookWindow::*save)(const QString&)) {
      return Writer([save](MainWindow& window, const QString& path) {
        OutlookWindow* outlook = window.outlook_window();
        RunHandler(outlook, [&] { QVERIFY((outlook->*save)(path)); });
      });
    };
    const auto sweep_saver = [](bool (SweepWindow::*save)(const QString&)) {
      return Writer([save](MainWindow& window, const QString& path) {
        SweepWindow* sweep = window.sweep_window();
        RunHandler(sweep, [&] { QVERIFY((sweep->*save)(path)); });
      });
    };
    // The name is the file's name in the folder, the start of the row's title and, for
    // "tarvela.conf", the sign by which the test knows the settings row.
    const std::vector<std::pair<QString, Writer>> writers = {
        {QStringLiteral("расчёт.tarvela"),
         [](MainWindow& window, const QString& path) { RunHandler(&window, [&] { window.documents().Save(path); }); }},
        {QStringLiteral("итоги.csv"), outlook_saver(&OutlookWindow::SaveFiguresCsv)},
        {QStringLiteral("прогоны.csv"), outlook_saver(&OutlookWindow::SaveRunsCsv)},
        {QStringLiteral("графики.png"), outlook_saver(&OutlookWindow::SaveChartsPng)},
        {QStringLiteral("графики.svg"), outlook_saver(&OutlookWindow::SaveChartsSvg)},
        {QStringLiteral("подбор.csv"), sweep_saver(&SweepWindow::SaveCsv)},
        {QStringLiteral("подбор.png"), sweep_saver(&SweepWindow::SavePng)},
        {QStringLiteral("подбор.svg"), sweep_saver(&SweepWindow::SaveSvg)},
        // As the print preview's handler prints to the file the print
        // dialog chose.
        {QStringLiteral("печать.pdf"),
         [](MainWindow& window, const QString& path) {
           QPrinter printer(QPrinter::HighResolution);
           printer.setOutputFormat(QPrinter::PdfFormat);
           printer.setOutputFileName(path);
           SetUpPrinter(printer, QStringLiteral("Без названия"));
           const auto printout =
               PanelPrintout(*window.ui().pnl2, CalculationMode::kSimple, std::nullopt, *window.ui().mmo1,
                             QStringLiteral("Без названия"), QDateTime::currentDateTime());
           // Only the printing runs inside the handler; the printer and the printout are ready
           // before it.
           RunHandler(&window, [&] { PrintToFile(*printout, printer, path); });
         }},
        // The settings file: OK in "&Параметры" with a changed setting.
        {QStringLiteral("tarvela.conf"),
         [](MainWindow& window, const QString&) {
           ProgramSettings changed = window.settings().settings();
           // Picks a size that differs from the one in force, 11 if it is 12 and otherwise 12. A
           // failed save can leave the new size in force, so a fixed value might be no change in
           // the next row.
           changed.log_font_size = changed.log_font_size == 12 ? 11 : 12;
           RunHandler(&window, [&] { window.settings().Apply(changed); });
         }},
    };
    // The reason is the exact wording expected in the box after the file's path.
    const std::vector<std::tuple<const char*, Place, QString>> places = {
        {"full disk", Place::kFullDisk, QStringLiteral("на диске не осталось места")},
        {"write-protected place", Place::kWriteProtected, QStringLiteral("диск защищён от записи")},
        {"folder in its place", Place::kFolderInItsPlace, QStringLiteral("на месте файла папка")},
    };
    for (const auto& [name, writer] : writers) {
      for (const auto& [where, place, reason] : places) {
        QTest::addRow("%s on a %s", qPrintable(name), where) << name << writer << static_cast<int>(place) << reason;
      }
    }
  }

  void earlierFileStays() {
    QFETCH(QString, name);
    QFETCH(Writer, writer);
    QFETCH(int, place);
    QFETCH(QString, reason);
    const bool settings = name == QLatin1String("tarvela.conf");
    // Root writes into a folder without write permission: its disk is
    // protected instead, which needs root (as CI has).
    const bool root = ::geteuid() == 0;
    // A full disk counts as on_disk even without root, which leads to the skip below; a
    // write-protected place does so for root alone, since others can use folder permissions.
    const bool on_disk =
        static_cast<Place>(place) == Place::kFullDisk || (static_cast<Place>(place) == Place::kWriteProtected && root);
    if (on_disk && !root) QSKIP("a full disk is a tmpfs mounted and filled: this needs root, as CI runs");
    // A folder without write permission gives another system error than a read-only disk, so
    // another reason is expected.
    if (static_cast<Place>(place) == Place::kWriteProtected && !root) reason = QStringLiteral("нет прав на запись");

    QTemporaryDir top;
    // The settings file lives in "tarvela" under the configuration folder.
    const QString folder = top.filePath(QStringLiteral("tarvela"));
    QVERIFY(QDir().mkpath(folder));
    // Moves the settings file to top/tarvela/tarvela.conf, the same path the checks below use.
    if (settings) QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, top.path());
    // A guard, because QSKIP, QVERIFY and QCOMPARE return early: without it a failed row would
    // leave later tests with a path to a deleted folder.
    const auto restore =
        qScopeGuard([this] { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config_.path()); });
    const QString path = folder + QLatin1Char('/') + name;
    // Mounted before anything is written, as a mount hides what the folder held. This is tried in
    // every row that gets here: as root the folder row lies on a tmpfs too, without root the mount
    // fails and the plain folder is used. Declared after top, so it is unmounted before top is
    // removed.
    SmallDisk disk(folder);
    // A container may keep even root from mounting: said, and skipped.
    if (on_disk && !disk.mounted()) QSKIP("root cannot mount a tmpfs here (no CAP_SYS_ADMIN?)");
    QStringList left = {name};
    if (static_cast<Place>(place) == Place::kFolderInItsPlace) {
      QVERIFY(QDir().mkpath(path));
      // A file inside makes the folder non-empty, so it cannot be replaced by a rename, and its
      // content shows later that nothing was touched.
      WriteAll(path + QStringLiteral("/inside"), kEarlier);
    } else {
      WriteAll(path, kEarlier);
    }
    if (static_cast<Place>(place) == Place::kFullDisk) {
      QVERIFY2(disk.Fill(), "the disk did not fill");
      left << QStringLiteral("fill");
    }
    if (static_cast<Place>(place) == Place::kWriteProtected) {
      if (root) {
        QVERIFY(disk.ProtectFromWriting());
      } else {
        // Without write permission on the folder no file can be created, renamed or removed in it,
        // while the earlier one can still be read.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
      }
    }
    // QTemporaryDir cannot delete the files of a folder it may not write to. This guard is
    // declared last, so it runs before the unmount and the removal. On a read-only disk the call
    // fails, which does not matter.
    const auto writable = qScopeGuard([&] {
      QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });

    const QString title = window_->windowTitle();
    const QStringList recent = window_->documents().RecentFiles();
    const QString current = window_->documents().current();
    const QList<SeenBox> boxes = CloseBoxesOf([&] { writer(*window_, path); }, CloseBy::kOkButton);

    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].critical_icon);
    const QString expected = QStringLiteral("Не удалось сохранить файл «%1»: %2.").arg(path, reason);
    // Only the beginning is compared, since the box may add a further sentence, such as the one
    // checked below.
    QVERIFY2(boxes[0].text.startsWith(expected), qPrintable(boxes[0].text + QStringLiteral(" / ") + expected));
    if (static_cast<Place>(place) == Place::kFolderInItsPlace) {
      QVERIFY(QFileInfo(path).isDir());
      QCOMPARE(ReadAll(path + QStringLiteral("/inside")), kEarlier);
    } else {
      QVERIFY2(boxes[0].text.contains(QStringLiteral("Прежний файл не изменён.")), qPrintable(boxes[0].text));
      QCOMPARE(ReadAll(path), kEarlier);
    }
    // entryList returns names in order, so the expected ones are sorted too: "fill" comes before
    // "итоги.csv".
    std::sort(left.begin(), left.end());
    // Hidden entries are listed as well, so a temporary file whose name starts with a dot would be
    // found.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), left);
    QCOMPARE(window_->windowTitle(), title);
    QCOMPARE(window_->documents().RecentFiles(), recent);
    QCOMPARE(window_->documents().current(), current);
  }

  // OK in the real "&Параметры" when the settings file cannot be written:
  // the error box says so, and the new settings are in force for now.
  void settingsDialogOkSaysTheFileIsNotWritten() {
    QTemporaryDir top;
    const QString path = top.filePath(QStringLiteral("tarvela/tarvela.conf"));
    // Makes a folder at the settings file's own path, which blocks the save for root and others
    // alike.
    QVERIFY(QDir().mkpath(path));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, top.path());
    const auto restore =
        qScopeGuard([this] { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config_.path()); });
    const uint32_t size = window_->settings().settings().log_font_size == 12 ? 11 : 12;
    QList<SeenBox> boxes;
    bool dialog_seen = false;
    QTimer watcher;
    watcher.setInterval(10);
    // The menu action below is expected to hold the test until its dialogs are closed, so they are
    // answered from a timer that fires in their event loops.
    connect(&watcher, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      // The flag makes OK be clicked once, even if a later tick still finds the dialog open.
      if (auto* dialog = qobject_cast<SettingsDialog*>(modal); dialog != nullptr && !dialog_seen) {
        dialog_seen = true;
        dialog->ui().log_font_edit->setText(QString::number(size));
        QTest::mouseClick(dialog->ui().button_box->button(QDialogButtonBox::Ok), Qt::LeftButton);
      } else if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box->isVisible()) {
        // Read first: the text and icon have to be taken while the box is still there.
        boxes << Describe(box);
        CloseBox(box, CloseBy::kOkButton);
      }
    });
    watcher.start();
    window_->ui().N2->trigger();
    watcher.stop();
    QVERIFY(dialog_seen);
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].critical_icon);
    QCOMPARE(boxes[0].text, QStringLiteral("Не удалось сохранить файл «%1»: на месте файла папка. Новые параметры "
                                           "действуют до закрытия программы.")
                                .arg(path));
    QCOMPARE(window_->settings().settings().log_font_size, size);
    QVERIFY(QFileInfo(path).isDir());
  }

  // The same writers where the disk takes the file: it replaces the
  // earlier one, with no box and no temporary file left.
  void writersReplaceTheEarlierFile() {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("печать.pdf"));
    WriteAll(pdf, kEarlier);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    SetUpPrinter(printer, QStringLiteral("Без названия"));
    PrintToFile(*PanelPrintout(*window_->ui().pnl2, CalculationMode::kSimple, std::nullopt, *window_->ui().mmo1,
                               QStringLiteral("Без названия"), QDateTime::currentDateTime()),
                printer, pdf);
    QVERIFY(PdfLooksWhole(ReadAll(pdf)));
    // Whatever name the pages were printed under on the way, the printer has to come back with the
    // one it was given.
    QCOMPARE(printer.outputFileName(), pdf);
    const QString csv = folder.filePath(QStringLiteral("итоги.csv"));
    WriteAll(csv, kEarlier);
    // Narrower than a new file usually gets, so that the check below can tell kept permissions
    // from default ones.
    QFile::setPermissions(csv, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(window_->outlook_window()->SaveFiguresCsv(csv));
    // The byte order mark of UTF-8 proves that new content is in place, as the earlier text starts
    // with a letter.
    QVERIFY(ReadAll(csv).startsWith("\xEF\xBB\xBF"));
    // The earlier file's permissions, not the default ones.
    QVERIFY(!(QFileInfo(csv).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("итоги.csv"), QStringLiteral("печать.pdf")}));
  }

  // A PDF cut short or missing a part in its middle is not whole.
  void pdfMissingAPartIsNotWhole() {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("a.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    SetUpPrinter(printer, QStringLiteral("Без названия"));
    QVERIFY(PrintPages(*PanelPrintout(*window_->ui().pnl2, CalculationMode::kSimple, std::nullopt, *window_->ui().mmo1,
                                      QStringLiteral("Без названия"), QDateTime::currentDateTime()),
                       printer) > 0);
    const QByteArray whole = ReadAll(pdf);
    QVERIFY(PdfLooksWhole(whole));
    QVERIFY(!PdfLooksWhole(whole.left(whole.size() - 1)));
    QVERIFY(!PdfLooksWhole(whole.left(whole.size() / 2)));
    // Takes out bytes 4096 to 8191 and keeps the start and the end, so a check of the header and
    // the last line alone would not notice.
    QVERIFY(!PdfLooksWhole(whole.left(4096) + whole.mid(8192)));
    QVERIFY(!PdfLooksWhole(QByteArray()));
  }

 private:
  // Declared before window_, so that both folders outlive the window even if cleanupTestCase did
  // not run.
  QTemporaryDir config_;
  QTemporaryDir files_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace tarvela

// Stands outside the namespace because it defines main. The moc file is included after it, as a
// Q_OBJECT class declared in a .cpp file needs.
QTEST_MAIN(tarvela::FullDiskTest)
#include "full_disk_test.moc"
