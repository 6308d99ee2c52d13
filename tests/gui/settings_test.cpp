// The program's settings: the configuration file read at start, a broken
// one giving the defaults and a notice; every setting through the real
// "Параметры" dialog and back after a restart; "По умолчанию", Cancel and
// Escape; refusals of bad values; the start state with the defaults; the
// panels' inputs remembered over a restart.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/settings_link.h"
#include "calc/number/decimal_separator.h"
#include "document/document_line.h"
#include "document/table_panel.h"
#include "tests/gui/real_boxes.h"
#include "tests/gui/recording_presenter.h"
#include "tests/gui/start_state_check.h"
#include "ui/outlook/outlook_window.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/simple_panel.h"
#include "ui/settings/settings_dialog.h"
#include "ui/sweep/sweep_window.h"
#include "ui_outlook_window.h"
#include "ui_sweep_window.h"

using namespace tarvela;

namespace {

// Settings unlike the defaults in every value.
ProgramSettings Changed() {
  ProgramSettings s;
  s.separator = SeparatorChoice::kPoint;
  s.log_font_size = 12;
  s.outlook_runs = 2500;
  s.outlook_months = 6;
  s.sweep_runs = 300;
  s.sweep_months = 2;
  s.threads = 2;
  s.remember_inputs = true;
  return s;
}

QString Describe(const ProgramSettings& s) {
  QString text = QStringLiteral("separator %1").arg(static_cast<int>(s.separator));
  for (const WholeSetting& whole : kWholeSettings)
    text += QStringLiteral(", %1 %2").arg(whole.key).arg(s.*whole.member);
  return text + QStringLiteral(", remember %1").arg(s.remember_inputs);
}

QString FilePath() { return ConfigurationFile().fileName(); }

void WriteFile(const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(FilePath()).path());
  QFile file(FilePath());
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray ReadFile() {
  QFile file(FilePath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Types over a field as the user does: all selected, the new text typed.
void TypeInto(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, text);
}

// Opens "&Параметры" of `window`, runs `act` on the open dialog and, if it
// is still open then, closes it by Escape.
void WithDialog(MainWindow& window, const std::function<void(SettingsDialog&)>& act) {
  bool seen = false;
  QTimer::singleShot(0, &window, [&] {
    auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    seen = true;
    act(*dialog);
    if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
  });
  window.ui().N2->trigger();
  QVERIFY2(seen, "no settings dialog");
}

// Every field of the dialog set by the keyboard to `s`.
void Enter(SettingsDialog& dialog, const ProgramSettings& s) {
  const Ui::SettingsDialog& ui = dialog.ui();
  ui.separator_combo->setFocus();
  QTest::keyClick(ui.separator_combo, Qt::Key_Home);
  for (int i = 0; i < static_cast<int>(s.separator); ++i) QTest::keyClick(ui.separator_combo, Qt::Key_Down);
  TypeInto(ui.log_font_edit, QString::number(s.log_font_size));
  TypeInto(ui.outlook_runs_edit, QString::number(s.outlook_runs));
  TypeInto(ui.outlook_months_edit, QString::number(s.outlook_months));
  TypeInto(ui.sweep_runs_edit, QString::number(s.sweep_runs));
  TypeInto(ui.sweep_months_edit, QString::number(s.sweep_months));
  TypeInto(ui.threads_edit, QString::number(s.threads));
  if (ui.remember_check->isChecked() != s.remember_inputs) {
    ui.remember_check->setFocus();
    QTest::keyClick(ui.remember_check, Qt::Key_Space);
  }
}

// What the dialog's fields show, read back as settings.
ProgramSettings Shown(SettingsDialog& dialog) { return dialog.Read(); }

}  // namespace

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallWindowFonts(); }

  // A configuration folder of the case's own.
  void init() {
    cleanup();  // a presenter gives back the one before it: never two at once
    folder_ = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_->path());
    SetDecimalSeparator(",");
    boxes_ = std::make_unique<RecordingPresenter>();
  }

  void cleanup() {
    window_.reset();
    boxes_.reset();
    folder_.reset();
  }

  // The defaults are the windows' start state as their forms lay it out.
  void defaultsAreTheFormsStartState() {
    const ProgramSettings defaults;
    QWidget host;
    Ui::OutlookWindow outlook;
    outlook.setupUi(&host);
    QCOMPARE(outlook.runs_edit->text(), QString::number(defaults.outlook_runs));
    QCOMPARE(outlook.months_edit->text(), QString::number(defaults.outlook_months));
    QWidget sweep_host;
    Ui::SweepWindow sweep;
    sweep.setupUi(&sweep_host);
    QCOMPARE(sweep.runs_edit->text(), QString::number(defaults.sweep_runs));
    QCOMPARE(sweep.months_edit->text(), QString::number(defaults.sweep_months));
    QMainWindow main_host;
    Ui::Form1 form;
    form.setupUi(&main_host);
    QCOMPARE(form.mmo1->font().pointSize(), static_cast<int>(defaults.log_font_size));
    QCOMPARE(defaults.separator, SeparatorChoice::kSystem);
    QVERIFY(!defaults.remember_inputs);
    QCOMPARE(defaults.threads, 0u);
  }

  // A fresh start with no settings: the window exactly as without them.
  void defaultSettingsKeepTheStartState() {
    Start();
    const Ui::Form1& ui = window_->ui();
    QVERIFY(window_->ui().N2->isEnabled());
    QCOMPARE(window_->settings().settings(), ProgramSettings{});
    QCOMPARE(DecimalSeparator(), std::string(","));  // start-up's own, untouched
    QCOMPARE(ui.mmo1->font().family(), QStringLiteral("@Arial Unicode MS"));
    QCOMPARE(ui.mmo1->font().pointSize(), 8);
    QVERIFY(ui.pnl3->isVisible());
    // The panels are laid out when first opened, not at start.
    QVERIFY(ui.pnl2->findChildren<QWidget*>().isEmpty());
    QVERIFY(ui.pnl4->findChildren<QWidget*>().isEmpty());
    QTest::mouseClick(ui.Button4, Qt::LeftButton);
    QStringList differences = StartStateDifferences(ui.pnl2, SimplePanelStartState());
    ui.N8->trigger();
    QTest::mouseClick(ui.Button5, Qt::LeftButton);
    differences << StartStateDifferences(ui.pnl4, ManualPanelStartState());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    const Ui::OutlookWindow& outlook = window_->EnsureOutlookWindow().ui();
    QCOMPARE(outlook.runs_edit->text(), QStringLiteral("10000"));
    QCOMPARE(outlook.months_edit->text(), QStringLiteral("1"));
    window_->RiskSweepClick();
    QVERIFY(window_->sweep_window() != nullptr);
    QCOMPARE(window_->sweep_window()->ui().runs_edit->text(), QStringLiteral("1000"));
    QCOMPARE(window_->sweep_window()->ui().months_edit->text(), QStringLiteral("3"));
    QCOMPARE(window_->outlook_window()->threads(), 0u);
    QCOMPARE(window_->sweep_window()->threads(), 0u);
    QTest::qWait(50);
    QVERIFY(boxes_->notices.isEmpty());
    QVERIFY(boxes_->errors.isEmpty());
    // Nothing is written while nothing was changed.
    window_.reset();
    QVERIFY(!QFile::exists(FilePath()));
  }

  // A missing file is a first start: the defaults, quietly. A file that
  // cannot be read, is not a settings file or holds a value that is not
  // allowed gives the defaults (only that value's, for a value) and a
  // notice saying what was wrong.
  void brokenFilesGiveTheDefaultsAndANotice() {
    struct Case {
      QString name;
      QByteArray file;  // "(missing)": none; "(folder)": a folder in its place
      ProgramSettings expected;
      QString notice;  // a part of it; empty: no notice
    };
    const ProgramSettings defaults;
    ProgramSettings point = defaults;
    point.separator = SeparatorChoice::kPoint;
    QList<Case> cases = {
        {"missing file", "(missing)", defaults, ""},
        {"unreadable file", "(folder)", defaults, "не читается; используются значения по умолчанию"},
        {"garbage", QByteArray("\x01\x02garbage\xff[[[\n", 14), defaults, "испорчен"},
        {"no closing bracket", "[parameters\nlog_font_size=9\n", defaults, "испорчен"},
        {"a good file", "[parameters]\ndecimal_separator=point\n", point, ""},
        {"unknown separator", "[parameters]\ndecimal_separator=semicolon\nthreads=3\n",
         [] {
           ProgramSettings s;
           s.threads = 3;
           return s;
         }(),
         "decimal_separator («Десятичный разделитель»): должно быть system, comma или point, а в файле «semicolon»"},
        {"not a tick", "[parameters]\ndecimal_separator=point\nremember_inputs=maybe\n", point,
         "remember_inputs («Панели запоминают введённое между запусками»): должно быть true или false"},
        {"remembered inputs that are no line",
         "[parameters]\ndecimal_separator=point\nremember_inputs=true\n"
         "[remembered_inputs]\nsimple=garbage\n",
         [&] {
           ProgramSettings s = point;
           s.remember_inputs = true;
           return s;
         }(),
         "Запомненные поля панели «Знаю что к чему. Укажу доп. параметры» не восстановлены"},
    };
    // Each whole number out of range below and above, not a number, a fraction, empty.
    for (const WholeSetting& whole : kWholeSettings) {
      QStringList bad = {QString::number(uint64_t{whole.high} + 1), "abc", "1.5", "", "-1"};
      if (whole.low > 0) bad << QString::number(whole.low - 1);
      for (const QString& text : bad) {
        const QString line = QStringLiteral("%1=%2").arg(whole.key, text);
        cases.append({line, ("[parameters]\ndecimal_separator=point\n" + line + "\n").toUtf8(), point,
                      QStringLiteral("%1 («%2»): должно быть %3, а в файле «%4»; взято значение по умолчанию: %5.")
                          .arg(whole.key, whole.caption, whole.range, text)
                          .arg(defaults.*whole.member)});
      }
    }
    for (const Case& c : cases) {
      init();
      if (c.file == "(folder)") {
        QVERIFY(QDir().mkpath(FilePath()));
      } else if (c.file != "(missing)") {
        WriteFile(c.file);
      }
      Start();
      QVERIFY2(window_->settings().settings() == c.expected,
               qPrintable(c.name + ": " + Describe(window_->settings().settings())));
      if (c.notice.isEmpty()) {
        QTest::qWait(20);
        QVERIFY2(boxes_->notices.isEmpty(), qPrintable(c.name + ": " + boxes_->notices.join('|')));
      } else {
        QTRY_VERIFY2(boxes_->notices.size() == 1, qPrintable(c.name + ": " + boxes_->notices.join("|") + " " +
                                                             Describe(window_->settings().settings())));
        QVERIFY2(boxes_->notices.front().contains(c.notice),
                 qPrintable(c.name + ": " + boxes_->notices.front() + "\nwanted: " + c.notice));
        QCOMPARE(boxes_->owners.front(), window_.get());
      }
      QVERIFY2(boxes_->errors.isEmpty(), qPrintable(c.name));
      QCOMPARE(DecimalSeparator(), std::string(c.expected.separator == SeparatorChoice::kPoint ? "." : ","));
      cleanup();
    }
  }

  // The notice is the program's real notice box, shown once the window is
  // up, and the keyboard goes back to the main window when it closes.
  void noticeIsTheRealBox() {
    WriteFile("[parameters]\nlog_font_size=100\n");
    boxes_.reset();
    QList<SeenBox> seen = CloseBoxesOf(
        [this] {
          Start();
          QTest::qWait(100);
        },
        CloseBy::kEnter);
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen.front().no_icon);
    QCOMPARE(seen.front().owner, window_.get());
    QVERIFY(seen.front().text.contains(QStringLiteral("log_font_size («Размер шрифта лога»)")));
    QCOMPARE(window_->ui().mmo1->font().pointSize(), 8);
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
  }

  // Every setting through the real dialog by the keyboard: in force at once
  // where it can be, in the file, and the same after a restart.
  void everySettingRoundTrips() {
    Start();
    window_->EnsureOutlookWindow();  // open before: its untouched fields follow
    const ProgramSettings wanted = Changed();
    WithDialog(*window_, [&](SettingsDialog& dialog) {
      QCOMPARE(Shown(dialog), ProgramSettings{});
      Enter(dialog, wanted);
      QTest::keyClick(dialog.ui().threads_edit, Qt::Key_Return);  // Enter is OK
      QVERIFY(!dialog.isVisible());
    });
    QVERIFY2(window_->settings().settings() == wanted, qPrintable(Describe(window_->settings().settings())));
    QCOMPARE(DecimalSeparator(), std::string("."));
    QCOMPARE(window_->ui().mmo1->font().pointSize(), 12);
    QCOMPARE(window_->outlook_window()->ui().runs_edit->text(), QStringLiteral("2500"));
    QCOMPARE(window_->outlook_window()->ui().months_edit->text(), QStringLiteral("6"));
    window_->RiskSweepClick();
    QCOMPARE(window_->sweep_window()->ui().runs_edit->text(), QStringLiteral("300"));
    QCOMPARE(window_->sweep_window()->ui().months_edit->text(), QStringLiteral("2"));
    QCOMPARE(window_->outlook_window()->threads(), 2u);
    QCOMPARE(window_->sweep_window()->threads(), 2u);
    const QByteArray file = ReadFile();
    for (const char* line :
         {"[parameters]", "decimal_separator=point", "log_font_size=12", "outlook_runs=2500", "outlook_months=6",
          "sweep_runs=300", "sweep_months=2", "threads=2", "remember_inputs=true"}) {
      QVERIFY2(file.contains(line), file.constData());
    }
    QVERIFY(boxes_->errors.isEmpty());

    // A restart: the settings read back, shown by the dialog, in force.
    window_.reset();
    SetDecimalSeparator(",");  // as start-up sets it from the system
    Start();
    QVERIFY(window_->settings().settings() == wanted);
    QCOMPARE(DecimalSeparator(), std::string("."));
    QCOMPARE(window_->ui().mmo1->font().pointSize(), 12);
    QCOMPARE(window_->EnsureOutlookWindow().ui().runs_edit->text(), QStringLiteral("2500"));
    WithDialog(*window_, [&](SettingsDialog& dialog) {
      QVERIFY(Shown(dialog) == wanted);
      QCOMPARE(dialog.ui().separator_combo->currentIndex(), 2);
      QVERIFY(dialog.ui().remember_check->isChecked());
    });
    // Back to the system's separator: in force at once.
    WithDialog(*window_, [&](SettingsDialog& dialog) {
      dialog.ui().separator_combo->setCurrentIndex(0);
      QTest::mouseClick(dialog.ui().button_box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QCOMPARE(window_->settings().settings().separator, SeparatorChoice::kSystem);
    QCOMPARE(DecimalSeparator(), SeparatorFromEnvironment(std::getenv));
    QVERIFY(boxes_->notices.isEmpty());
  }

  // OK over a file that holds more than the program's keys (junk that
  // still reads as a settings file) writes the program's keys only; a file
  // that is not a settings file at all is written afresh.
  void okWritesOnlyTheProgramsKeys() {
    const QStringList program = {
        "parameters/decimal_separator", "parameters/log_font_size",   "parameters/outlook_runs",
        "parameters/outlook_months",    "parameters/sweep_runs",      "parameters/sweep_months",
        "parameters/threads",           "parameters/remember_inputs", "recent_files"};
    const QList<QByteArray> files = {
        "[parameters]\nlog_font_size=9\nfont=huge\n[junk]\nx=1\n[General]\nrecent_files=/a.tarvela\n"
        "\xd0\xbc\xd1\x83\xd1\x81\xd0\xbe\xd1\x80=1\n",
        QByteArray("\x01\x02garbage\xff[[[\n", 14),
    };
    for (const QByteArray& junk : files) {
      init();
      WriteFile(junk);
      Start();
      WithDialog(*window_, [&](SettingsDialog& dialog) {
        QTest::mouseClick(dialog.ui().button_box->button(QDialogButtonBox::Ok), Qt::LeftButton);
      });
      QVERIFY(boxes_->errors.isEmpty());
      QSettings written(FilePath(), QSettings::IniFormat);
      QStringList keys = written.allKeys();
      QStringList wanted = program;
      if (!junk.contains("recent_files")) wanted.removeAll("recent_files");
      keys.sort();
      wanted.sort();
      QCOMPARE(keys, wanted);
      QCOMPARE(written.value("parameters/log_font_size").toInt(), junk.contains("log_font_size=9") ? 9 : 8);
      if (junk.contains("recent_files")) QCOMPARE(written.value("recent_files").toString(), "/a.tarvela");
      cleanup();
    }
  }

  // Cancel and Escape change nothing, not even the file.
  void cancelAndEscapeChangeNothing() {
    Start();
    for (const bool escape : {false, true}) {
      WithDialog(*window_, [&](SettingsDialog& dialog) {
        Enter(dialog, Changed());
        if (escape) {
          QTest::keyClick(dialog.ui().log_font_edit, Qt::Key_Escape);
        } else {
          QTest::mouseClick(dialog.ui().button_box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        }
        QVERIFY(!dialog.isVisible());
      });
      QVERIFY(window_->settings().settings() == ProgramSettings{});
      QCOMPARE(DecimalSeparator(), std::string(","));
      QCOMPARE(window_->ui().mmo1->font().pointSize(), 8);
      QVERIFY(!QFile::exists(FilePath()));
    }
  }

  // "По умолчанию" puts the defaults into the fields; OK keeps them, Cancel
  // what there was.
  void defaultsButton() {
    WriteFile("[parameters]\ndecimal_separator=point\nlog_font_size=14\nthreads=4\nremember_inputs=true\n");
    Start();
    QCOMPARE(window_->settings().settings().log_font_size, 14u);
    const ProgramSettings before = window_->settings().settings();
    WithDialog(*window_, [&](SettingsDialog& dialog) {
      QCOMPARE(dialog.ui().defaults_button->text(), QStringLiteral("По &умолчанию"));
      QTest::mouseClick(dialog.ui().defaults_button, Qt::LeftButton);
      QVERIFY(Shown(dialog) == ProgramSettings{});
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(window_->settings().settings() == before);
    WithDialog(*window_, [&](SettingsDialog& dialog) {
      QTest::mouseClick(dialog.ui().defaults_button, Qt::LeftButton);
      QTest::mouseClick(dialog.ui().button_box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QVERIFY(window_->settings().settings() == ProgramSettings{});
    QCOMPARE(DecimalSeparator(), SeparatorFromEnvironment(std::getenv));
    QCOMPARE(window_->ui().mmo1->font().pointSize(), 8);
    QVERIFY(ReadFile().contains("log_font_size=8"));
  }

  // A bad value is refused by the real error box naming the field and its
  // range; the keyboard goes back to the field and the dialog stays.
  void badValuesAreRefused() {
    Start();
    boxes_.reset();
    const auto fields = std::array{"log_font_edit",   "outlook_runs_edit", "outlook_months_edit",
                                   "sweep_runs_edit", "sweep_months_edit", "threads_edit"};
    for (size_t i = 0; i < kWholeSettings.size(); ++i) {
      const WholeSetting& whole = kWholeSettings[i];
      for (const QString& text : {QString::number(uint64_t{whole.high} + 1), QStringLiteral("x1")}) {
        WithDialog(*window_, [&](SettingsDialog& dialog) {
          auto* field = dialog.findChild<QLineEdit*>(fields[i]);
          TypeInto(field, text);
          dialog.ui().separator_combo->setFocus();
          const QList<SeenBox> seen = CloseBoxesOf(
              [&] { QTest::mouseClick(dialog.ui().button_box->button(QDialogButtonBox::Ok), Qt::LeftButton); },
              CloseBy::kEnter);
          QCOMPARE(seen.size(), 1);
          QVERIFY(seen.front().critical_icon);
          QCOMPARE(seen.front().owner, &dialog);
          QCOMPARE(seen.front().text,
                   QStringLiteral("«%1»: нужно ввести %2, а введено «%3».").arg(whole.caption, whole.range, text));
          QVERIFY(dialog.isVisible());
          QTRY_COMPARE(QApplication::focusWidget(), field);
        });
      }
    }
    QVERIFY(window_->settings().settings() == ProgramSettings{});
    QVERIFY(!QFile::exists(FilePath()));
  }

  // The captions the refusals and the file's notices use are the dialog's.
  void captionsAreTheDialogs() {
    SettingsDialog dialog(nullptr);
    const Ui::SettingsDialog& ui = dialog.ui();
    const auto labels = std::array{ui.log_font_caption,   ui.outlook_runs_caption, ui.outlook_months_caption,
                                   ui.sweep_runs_caption, ui.sweep_months_caption, ui.threads_caption};
    const auto headings = std::array<QLabel*, 6>{nullptr,          ui.outlook_heading, ui.outlook_heading,
                                                 ui.sweep_heading, ui.sweep_heading,   nullptr};
    for (size_t i = 0; i < kWholeSettings.size(); ++i) {
      QString label = labels[i]->text().remove('&');
      if (headings[i] != nullptr) label = headings[i]->text() + ": " + label.left(1).toLower() + label.mid(1);
      QCOMPARE(QString::fromUtf8(kWholeSettings[i].caption), label);
    }
  }

  // With "Панели запоминают введённое между запусками" both panels come
  // back after a restart as they were left; without it, as laid out.
  void rememberedInputsComeBack() {
    Start();
    WithDialog(*window_, [&](SettingsDialog& dialog) {
      dialog.ui().remember_check->setChecked(true);
      QTest::mouseClick(dialog.ui().button_box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    const Ui::Form1& ui = window_->ui();
    QTest::mouseClick(ui.Button4, Qt::LeftButton);
    const Ui::SimplePanel& simple = window_->simple_panel().ui();
    TypeInto(simple.LabeledEdit1, "4,5");
    simple.chk9->click();  // greys the loss group
    ui.N8->trigger();
    QTest::mouseClick(ui.Button5, Qt::LeftButton);
    const Ui::ManualPanel& manual = window_->manual_panel().ui();
    TypeInto(manual.edt3, "12");  // the slider follows
    manual.chk13->click();
    manual.chk13->click();  // unticked: the risk greyed
    manual.rb1->click();
    const std::string simple_line =
        DocumentLine(window_->simple_panel().controls(), CalculationMode::kSimple, ",", std::nullopt);
    const std::string manual_line =
        DocumentLine(window_->manual_panel().controls(), CalculationMode::kManual, ",", std::nullopt);
    window_.reset();

    Start();
    QVERIFY(window_->ui().pnl3->isVisible());  // the start panel in front, as always
    QCOMPARE(DocumentLine(window_->simple_panel().controls(), CalculationMode::kSimple, ",", std::nullopt),
             simple_line);
    QCOMPARE(DocumentLine(window_->manual_panel().controls(), CalculationMode::kManual, ",", std::nullopt),
             manual_line);
    QCOMPARE(window_->simple_panel().ui().LabeledEdit1->text(), QStringLiteral("4,5"));
    QVERIFY(!window_->simple_panel().ui().chk9->isChecked());
    QVERIFY(!window_->simple_panel().ui().edt1->isEnabled());
    QCOMPARE(window_->manual_panel().ui().TrackBar2->value(), 12);
    QVERIFY(!window_->manual_panel().ui().TrackBar4->isEnabled());
    QVERIFY(window_->manual_panel().ui().rb1->isChecked());
    QVERIFY(boxes_->notices.isEmpty());

    // Turned off: forgotten at once, and the next start is as laid out.
    WithDialog(*window_, [&](SettingsDialog& dialog) {
      dialog.ui().remember_check->setChecked(false);
      QTest::mouseClick(dialog.ui().button_box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QVERIFY(!ReadFile().contains("remembered_inputs"));
    window_.reset();
    Start();
    QVERIFY(window_->ui().pnl2->findChildren<QWidget*>().isEmpty());
    QTest::mouseClick(window_->ui().Button4, Qt::LeftButton);
    const QStringList differences = StartStateDifferences(window_->ui().pnl2, SimplePanelStartState());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
  }

  // The threads setting reaches the outlooks, whose figures it does not
  // change; the separator cannot change while an outlook runs.
  void threadsReachTheOutlook() {
    WriteFile("[parameters]\nthreads=1\noutlook_runs=200\n");
    Start();
    QTest::mouseClick(window_->ui().Button4, Qt::LeftButton);
    window_->OutlookClick();
    OutlookWindow* outlook = window_->outlook_window();
    const Ui::OutlookWindow& fields = outlook->ui();
    QCOMPARE(fields.runs_edit->text(), QStringLiteral("200"));
    QCOMPARE(outlook->threads(), 1u);
    fields.seed_edit->setText("7");
    const auto play = [&](OutlookResult& result) {
      outlook->StartClick();
      QTRY_VERIFY_WITH_TIMEOUT(!outlook->running(), 30000);
      QVERIFY(outlook->outcome() != nullptr && outlook->outcome()->result.final_deposit);
      result = outlook->outcome()->result;
    };
    OutlookResult one_thread, three_threads;
    play(one_thread);
    if (QTest::currentTestFailed()) return;

    fields.runs_edit->setText("1000000");
    fields.months_edit->setText("12");
    outlook->StartClick();
    QVERIFY(outlook->running());
    WithDialog(*window_, [&](SettingsDialog& dialog) {
      dialog.ui().separator_combo->setCurrentIndex(2);
      TypeInto(dialog.ui().threads_edit, "3");
      QTest::mouseClick(dialog.ui().button_box->button(QDialogButtonBox::Ok), Qt::LeftButton);
      QVERIFY(dialog.isVisible());
      QCOMPARE(boxes_->errors.size(), 1);
      QVERIFY2(boxes_->errors.front().startsWith(QStringLiteral("«Десятичный разделитель»: нельзя сменить")),
               qPrintable(boxes_->errors.front()));
      QCOMPARE(dialog.focusWidget(), dialog.ui().separator_combo);
      dialog.ui().separator_combo->setCurrentIndex(0);
      QTest::mouseClick(dialog.ui().button_box->button(QDialogButtonBox::Ok), Qt::LeftButton);
      QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(DecimalSeparator(), std::string(","));
    QCOMPARE(window_->settings().settings().threads, 3u);
    QCOMPARE(outlook->threads(), 3u);
    outlook->CancelClick();
    QTRY_VERIFY_WITH_TIMEOUT(!outlook->running(), 30000);

    fields.runs_edit->setText("200");
    fields.months_edit->setText("1");
    play(three_threads);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(three_threads.final_deposit->p50, one_thread.final_deposit->p50);
    QCOMPARE(three_threads.final_deposit->mean, one_thread.final_deposit->mean);
    QCOMPARE(three_threads.drained, one_thread.drained);
  }

 private:
  void Start() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<RecordingPresenter> boxes_;
  std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
