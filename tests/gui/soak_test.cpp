// A long session of scripted user actions on the real windows: panels,
// calculations, the About window, help pages, outlooks and sweeps, print
// previews and the settings dialog, each opened and closed again. Nothing of
// a closed window may stay behind: the windows the program keeps are reused
// and the rest are deleted, so memory stays level.
//
// In ctest it plays 120 actions and checks that the objects of the windows
// come back to their count after the first round. The full soak is opt-in,
// as it takes minutes (a Release build is meant):
//
//   export QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=3600000
//   TARVELA_SOAK_ACTIONS=5000 build/tests/gui/soak_tests -maxwarnings 0
//
// It prints the resident size at start, after 500 actions and at the end,
// and fails when the end is more than 10 % above the size after 500.
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QtTest>
#include <random>

#include "app/settings_link.h"
#include "tests/gui/panel_window.h"
#include "ui/about/about_window.h"
#include "ui/help/help_window.h"
#include "ui/outlook/outlook_window.h"
#include "ui/sweep/sweep_window.h"

using namespace tarvela;

namespace {

constexpr int kWarmUp = 500;  // every kind of action has run many times by then

double ResidentMegabytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The objects of every top-level window and what they hold, by class.
QMap<QString, int> WindowObjects() {
  QMap<QString, int> census;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    ++census[QString::fromLatin1(window->metaObject()->className())];
    for (const QObject* object : window->findChildren<QObject*>()) {
      ++census[QString::fromLatin1(object->metaObject()->className())];
    }
  }
  return census;
}

// The classes whose counts differ, with both counts.
QString Differences(const QMap<QString, int>& before, const QMap<QString, int>& after) {
  QStringList lines;
  QStringList classes = before.keys() + after.keys();
  classes.removeDuplicates();
  for (const QString& name : classes) {
    if (before.value(name) != after.value(name)) {
      lines << QStringLiteral("%1: %2 -> %3").arg(name).arg(before.value(name)).arg(after.value(name));
    }
  }
  return lines.join(QStringLiteral("; "));
}

// Closes the modal dialog that the next action opens, from inside its loop.
void RejectNextModal() {
  QTimer::singleShot(0, qApp, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
}

const QStringList kHelpSections{"index",    "start", "simple",   "manual", "outlook", "sweep",
                                "messages", "print", "settings", "files",  "log",     "losses"};

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PanelWindow::SetUpProgram(); }

  void windowsAndMemoryStayLevel() {
    const int actions =
        qEnvironmentVariableIsSet("TARVELA_SOAK_ACTIONS") ? qEnvironmentVariableIntValue("TARVELA_SOAK_ACTIONS") : 120;
    const double at_start = ResidentMegabytes();
    PanelWindow window;
    QVERIFY(window.Open(PanelWindow::Panel::kSimple));
    form_ = window.form.get();
    std::mt19937 random(20261216u);
    // The first round opens every kind of window once; what it leaves is
    // what the program keeps for the next time.
    for (int kind = 0; kind < kKinds; ++kind) QVERIFY(Act(kind, random));
    Settle();
    const QMap<QString, int> objects_after_round = WindowObjects();
    double after_warm_up = 0;
    for (int action = 0; action < actions; ++action) {
      QVERIFY(Act(static_cast<int>(random() % kKinds), random));
      window.boxes->errors.clear();
      window.boxes->notices.clear();
      if (action + 1 == kWarmUp) after_warm_up = ResidentMegabytes();
      if ((action + 1) % kWarmUp == 0) qInfo("after %d actions: %.1f MB", action + 1, ResidentMegabytes());
    }
    for (int kind = 0; kind < kKinds; ++kind) QVERIFY(Act(kind, random));
    Settle();
    const double at_end = ResidentMegabytes();
    qInfo("%d actions: resident %.1f MB at start, %.1f MB after %d, %.1f MB at the end", actions, at_start,
          after_warm_up, kWarmUp, at_end);
    const QMap<QString, int> objects_at_end = WindowObjects();
    QVERIFY2(objects_at_end == objects_after_round, qPrintable(Differences(objects_after_round, objects_at_end)));
    if (after_warm_up > 0 && actions >= 10 * kWarmUp) QVERIFY(at_end <= after_warm_up * 1.10);
  }

 private:
  static constexpr int kKinds = 11;

  // The same help page in the help window, and the deleted objects gone:
  // what the windows hold is then comparable.
  void Settle() {
    form_->ShowHelp(QStringLiteral("index"));
    form_->help_window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  bool Act(int kind, std::mt19937& random) {
    const auto& ui = form_->ui();
    switch (kind) {
      case 0: form_->Button4Click(); break;
      case 1: form_->Button5Click(); break;
      case 2:  // a calculation on the panel in front, or a panel first
        if (!ui.pnl2->isHidden()) {
          QTest::mouseClick(ui.pnl2->findChild<QWidget*>("Button1"), Qt::LeftButton);
        } else if (!ui.pnl4->isHidden()) {
          QTest::mouseClick(ui.pnl4->findChild<QWidget*>("Button8"), Qt::LeftButton);
        } else {
          form_->Button5Click();
        }
        break;
      case 3:
        form_->N7Click();
        QCoreApplication::processEvents();
        form_->about_window()->close();
        break;
      case 4:
        form_->ShowHelp(kHelpSections[static_cast<qsizetype>(random() % static_cast<unsigned>(kHelpSections.size()))]);
        form_->ShowHelp(kHelpSections[static_cast<qsizetype>(random() % static_cast<unsigned>(kHelpSections.size()))]);
        QCoreApplication::processEvents();
        form_->help_window()->close();
        break;
      case 5: return Outlook(random);
      case 6: return Sweep();
      case 7:
        if (ui.pnl2->isHidden() && ui.pnl4->isHidden()) form_->Button4Click();
        RejectNextModal();
        form_->PrintClick();
        break;
      case 8:
        RejectNextModal();
        form_->settings().ParametersClick();
        break;
      case 9:
        form_->Button2Click();
        form_->N8Click();
        break;
      case 10:  // "reset": the log keeps every calculation's lines until then
        if (!ui.pnl2->isHidden()) QTest::mouseClick(ui.pnl2->findChild<QWidget*>("btn1"), Qt::LeftButton);
        if (!ui.pnl4->isHidden()) QTest::mouseClick(ui.pnl4->findChild<QWidget*>("btn2"), Qt::LeftButton);
        break;
      default: return false;
    }
    QCoreApplication::processEvents();
    return true;
  }

  bool Outlook(std::mt19937& random) {
    if (form_->ui().pnl2->isHidden() && form_->ui().pnl4->isHidden()) form_->Button5Click();
    form_->OutlookClick();
    OutlookWindow* outlook = form_->outlook_window();
    if (outlook == nullptr || !outlook->isVisible()) return false;
    const auto& ui = outlook->ui();
    ui.runs_edit->setText(QStringLiteral("100"));
    ui.months_edit->setText(QString::number(1 + random() % 3));
    outlook->StartClick();
    if (!QTest::qWaitFor([outlook] { return !outlook->running(); }, 60000)) return false;
    QCoreApplication::processEvents();
    // Printed from the outlook window now and then.
    if (random() % 4 == 0) {
      outlook->activateWindow();
      if (QTest::qWaitForWindowActive(outlook)) {
        RejectNextModal();
        form_->PrintClick();
      }
    }
    outlook->close();
    return true;
  }

  bool Sweep() {
    if (form_->ui().pnl2->isHidden() && form_->ui().pnl4->isHidden()) form_->Button4Click();
    form_->RiskSweepClick();
    SweepWindow* sweep = form_->sweep_window();
    if (sweep == nullptr || !sweep->isVisible()) return false;
    const auto& ui = sweep->ui();
    ui.runs_edit->setText(QStringLiteral("40"));
    ui.months_edit->setText(QStringLiteral("1"));
    sweep->StartClick();
    if (!QTest::qWaitFor([sweep] { return !sweep->running(); }, 60000)) return false;
    QCoreApplication::processEvents();
    sweep->close();
    return true;
  }

  MainWindow* form_ = nullptr;
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
