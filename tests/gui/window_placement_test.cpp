// Every window comes back inside the screen's available area each time it
// shows, however it was moved or stretched before: moved in, and shrunk when
// larger than the area. A window that was left inside stays exactly put.
#include "ui/common/window_placement.h"

#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QtTest>
#include <functional>
#include <memory>

#include "tests/gui/panel_window.h"
#include "ui/about/about_window.h"
#include "ui/help/help_window.h"
#include "ui/outlook/outlook_window.h"
#include "ui/settings/settings_dialog.h"
#include "ui/sweep/sweep_window.h"

using namespace tarvela;

namespace {

// A window as the program shows it: the program's own way, each time.
using Opener = std::function<QWidget*(MainWindow&)>;

bool Inside(const QWidget& window) { return AvailableArea(window).contains(window.frameGeometry()); }

}  // namespace

Q_DECLARE_METATYPE(Opener)

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PanelWindow::SetUpProgram(); }

  void fitInside_data() {
    QTest::addColumn<QRect>("outer");
    QTest::addColumn<QRect>("fitted");
    const QRect area(0, 0, 1600, 870);  // a task bar of 30 px below
    QTest::newRow("inside stays") << QRect(100, 50, 600, 400) << QRect(100, 50, 600, 400);
    QTest::newRow("exactly the area") << area << area;
    QTest::newRow("title bar below") << QRect(300, 900, 600, 400) << QRect(300, 470, 600, 400);
    QTest::newRow("past the right") << QRect(1500, 10, 600, 400) << QRect(1000, 10, 600, 400);
    QTest::newRow("above and left") << QRect(-50, -20, 600, 400) << QRect(0, 0, 600, 400);
    QTest::newRow("too wide") << QRect(200, 100, 1617, 500) << QRect(0, 100, 1600, 500);
    QTest::newRow("too large both ways") << QRect(-10, 700, 1700, 900) << QRect(0, 0, 1600, 870);
  }
  void fitInside() {
    QFETCH(QRect, outer);
    QFETCH(QRect, fitted);
    QCOMPARE(FitInside(outer, QRect(0, 0, 1600, 870)), fitted);
    QCOMPARE(FitInside(outer.translated(1600, 0), QRect(1600, 0, 1600, 870)), fitted.translated(1600, 0));
  }

  // The main window, laid out to the pixel at 288, 117, 410 × 710 outer,
  // keeps its size, and its place where it fits the area the panels leave.
  void moveInside_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("1280 × 1024") << QRect(0, 0, 1280, 1024) << QPoint(288, 117);
    QTest::newRow("just tall enough") << QRect(0, 0, 1280, 827) << QPoint(288, 117);
    QTest::newRow("1366 × 768, 32-px panel below") << QRect(0, 0, 1366, 736) << QPoint(288, 26);
    QTest::newRow("1366 × 768, 32-px panel above") << QRect(0, 32, 1366, 736) << QPoint(288, 58);
    QTest::newRow("1024 × 768") << QRect(0, 0, 1024, 768) << QPoint(288, 58);
    QTest::newRow("panel at the left") << QRect(300, 0, 980, 1024) << QPoint(300, 117);
    QTest::newRow("narrow") << QRect(0, 0, 600, 1024) << QPoint(190, 117);
    QTest::newRow("shorter than the window") << QRect(0, 30, 1024, 570) << QPoint(288, 30);
    QTest::newRow("smaller both ways") << QRect(0, 0, 400, 500) << QPoint(0, 0);
    QTest::newRow("a screen to the right") << QRect(1280, 0, 1024, 768) << QPoint(1280, 58);
  }
  void moveInside() {
    QFETCH(QRect, area);
    QFETCH(QPoint, place);
    const QRect laid_out(288, 117, 410, 710);
    QCOMPARE(MoveInside(laid_out, area), QRect(place, laid_out.size()));
  }

  // The real main window on the offscreen screen, 800 × 800, too short for
  // it at 117: moved up as little as it takes, its size kept; widened, it
  // moves left to keep the log on the screen.
  void mainWindowOpensInsideItsScreen() {
    PanelWindow main;
    QVERIFY(main.Open(PanelWindow::Panel::kManual));
    MainWindow& form = *main.form;
    const QRect area = AvailableArea(form);
    QCOMPARE(area, QRect(0, 0, 800, 800));
    QCOMPARE(form.frameGeometry(), QRect(288, 90, 410, 710));
    form.Button2Click();
    QCOMPARE(form.frameGeometry(), QRect(30, 90, 770, 710));
  }

  // The windows the program keeps and shows again.
  void shownAgainComesBackInside_data() {
    QTest::addColumn<Opener>("open");
    QTest::newRow("about") << Opener([](MainWindow& form) -> QWidget* {
      form.N7Click();
      return form.about_window();
    });
    QTest::newRow("help") << Opener([](MainWindow& form) -> QWidget* {
      form.ShowHelp(QStringLiteral("outlook"));
      return form.help_window();
    });
    QTest::newRow("outlook") << Opener([](MainWindow& form) -> QWidget* {
      form.OutlookClick();
      return form.outlook_window();
    });
    QTest::newRow("sweep") << Opener([](MainWindow& form) -> QWidget* {
      form.RiskSweepClick();
      return form.sweep_window();
    });
  }
  void shownAgainComesBackInside() {
    QFETCH(Opener, open);
    PanelWindow main;
    QVERIFY(main.Open(PanelWindow::Panel::kManual));
    QWidget* window = open(*main.form);
    QVERIFY(window != nullptr && QTest::qWaitForWindowExposed(window));
    QVERIFY(Inside(*window));
    const QRect area = AvailableArea(*window);

    // Left inside: it comes back exactly there.
    window->resize((window->size() - QSize(7, 5)).expandedTo(window->minimumSize()));
    const QSize outer = window->frameGeometry().size();
    window->move(area.x() + (area.width() - outer.width()) / 3, area.y() + (area.height() - outer.height()) / 3);
    const QRect kept = window->geometry();
    QVERIFY(Inside(*window));
    window->close();
    QVERIFY(open(*main.form) == window && window->isVisible());
    QCOMPARE(window->geometry(), kept);

    // Dragged half off the bottom right corner.
    window->move(area.right() - window->width() / 2, area.bottom() - 10);
    window->close();
    QVERIFY(open(*main.form) == window && window->isVisible());
    QVERIFY2(Inside(*window), qPrintable(QStringLiteral("%1,%2").arg(window->x()).arg(window->y())));
    QCOMPARE(window->size(), kept.size());

    // Stretched past the area: it is shrunk to the area.
    window->setGeometry(area.x() - 30, area.y() + 40, area.width() + 17, area.height() + 60);
    window->close();
    QVERIFY(open(*main.form) == window && window->isVisible());
    QVERIFY(Inside(*window));
    QCOMPARE(window->frameGeometry(), area);
    window->close();
  }

  // The dialogs and boxes, made anew each time, open inside as well.
  void dialogsOpenInside_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("settings") << "settings";
    QTest::newRow("print preview") << "preview";
    QTest::newRow("box") << "box";
  }
  void dialogsOpenInside() {
    QFETCH(QString, kind);
    PanelWindow main;
    QVERIFY(main.Open(PanelWindow::Panel::kSimple));
    QPrinter printer;
    std::unique_ptr<QDialog> dialog;
    if (kind == "settings") {
      auto settings = std::make_unique<SettingsDialog>(main.form.get());
      settings->Show(ProgramSettings{});
      dialog = std::move(settings);
    } else if (kind == "preview") {
      dialog = std::make_unique<QPrintPreviewDialog>(&printer, main.form.get());
    } else {
      dialog = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Т"), QStringLiteral("Ошибка"),
                                             QMessageBox::Ok, main.form.get());
    }
    const QRect area = AvailableArea(*main.form);
    dialog->resize(dialog->sizeHint().boundedTo(area.size() / 2));
    dialog->move(area.right() - 20, area.bottom() - 20);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(Inside(*dialog));
    dialog->hide();
    dialog->setGeometry(area.x() + 5, area.y() + 5, area.width() + 300, area.height() + 200);
    dialog->show();
    QVERIFY(Inside(*dialog));
  }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
