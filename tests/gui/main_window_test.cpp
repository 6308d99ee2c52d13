// The main window, its start panel and menu, the About window, the boxes.
#include "app/main_window.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/fonts.h"
#include "calc/number/decimal_separator.h"
#include "tests/gui/recording_presenter.h"
#include "tests/gui/start_state_check.h"
#include "ui/about/about_window.h"
#include "ui/jpeg/jpeg_decoder.h"
#include "ui/panels/simple_panel.h"

using namespace tarvela;

// Drives a real main window through its buttons, menu actions and slots, and reads the result back
// from the widgets. A fresh window is built and shown before each test and destroyed after it, so
// panel, width and menu state do not carry over from one test to the next. The fonts and the
// decimal separator belong to the whole program and are set once, before the first window. Checks
// that depend on the window system, such as exposure and activation, wait for it; the others
// follow the action directly.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    InstallWindowFonts();
    // The expected texts, such as "6888,7", are spelled with this comma.
    SetDecimalSeparator(",");
  }

  // If the window is not exposed in time, init() fails and Qt Test skips the test body, which
  // would otherwise report misleading sizes and visibility.
  void init() {
    main_window_ = std::make_unique<MainWindow>();
    main_window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_window_.get()));
  }

  void cleanup() { main_window_.reset(); }

  void startsOnTheStartPanel() {
    const Ui::Form1& ui = main_window_->ui();
    QCOMPARE(main_window_->windowTitle(), QStringLiteral("Тарвельные расчёты v. 0.4b"));
    // The height decides the position checked next: from 117 the window would end at 827, 27
    // pixels past the foot of an 800-pixel screen, so its top goes up to 117 − 27 = 90. Across,
    // 288 + 410 = 698 fits, and 288 stays.
    QCOMPARE(main_window_->frameGeometry().size(), QSize(410, 710));
    // At 288, 117 where it fits: the offscreen screen, 800 × 800, has it
    // moved up as little as it takes.
    QCOMPARE(main_window_->pos(), QPoint(288, 90));
    QVERIFY(ui.pnl3->isVisible());
    QVERIFY(!ui.pnl2->isVisible());
    QVERIFY(!ui.pnl4->isVisible());
    QCOMPARE(ui.pnl4->pos(), QPoint(4, 4));
    QCOMPARE(ui.Button2->text(), QStringLiteral(">"));
    QVERIFY(ui.Button3->isEnabled());                    // it opens the beginner's panel
    QVERIFY(main_window_->beginner_frame() == nullptr);  // laid out when first needed
    QVERIFY(ui.Button4->font().bold());
    QCOMPARE(ui.Button4->font().pointSize(), 10);
    QCOMPARE(ui.mmo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(ui.mmo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(ui.mmo1->toPlainText().isEmpty());
    // Children from back to front: pnl3, mmo1, Button2, pnl2, pnl4.
    const QObjectList& children = ui.centralwidget->children();
    // Qt keeps sibling widgets in stacking order, the last one on top, so the list of names shows
    // what covers what. Comparing the whole list also fails on a child too many.
    QStringList order;
    for (QObject* child : children) order << child->objectName();
    QCOMPARE(order, (QStringList{"pnl3", "mmo1", "Button2", "pnl2", "pnl4"}));
  }

  void tabOrder() {
    const Ui::Form1& ui = main_window_->ui();
    // Just the first two stops are compared; what follows Button2 is left open here.
    QCOMPARE(TabOrder(ui.centralwidget, ui.mmo1).mid(0, 2), (QStringList{"mmo1", "Button2"}));
    QCOMPARE(TabOrder(ui.pnl3, ui.Button3), (QStringList{"Button3", "Button4", "Button5"}));
  }

  void menuHasItsItemsAndDisabledOnes() {
    const Ui::Form1& ui = main_window_->ui();
    QCOMPARE(ui.N1->title(), QStringLiteral("&Файл"));
    QCOMPARE(ui.N5->title(), QStringLiteral("&Справка"));
    QStringList file_items, help_items;
    for (QAction* a : ui.N1->actions()) {
      // A separator is listed whether it is visible or not, while a hidden item is dropped. That
      // is why two dashes stand side by side in the expected list when there are no recent files.
      if (a->isSeparator()) file_items << "—";
      if (!a->isSeparator() && a->isVisible()) file_items << a->text() + (a->isEnabled() ? "" : " (off)");
    }
    // Nothing is filtered here: a separator or a hidden action added to this menu would be listed
    // too and fail the comparison.
    for (QAction* a : ui.N5->actions()) help_items << a->text() + (a->isEnabled() ? "" : " (off)");
    // No file opened yet: no recent files; saving waits for a calculation panel.
    QCOMPARE(file_items, (QStringList{"&Первоначальное меню", "&Параметры", "&Печать (off)", "—", "&Открыть…",
                                      "&Сохранить (off)", "Сохранить &как… (off)", "—", "—", "&Выход"}));
    QCOMPARE(help_items, (QStringList{"&Помощь", "&О программе"}));
    QCOMPARE(ui.N6->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(ui.actOpen->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(ui.actSave->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  }

  void panelsSwitch() {
    const Ui::Form1& ui = main_window_->ui();
    // One digit for each panel, 1 if shown, in the order pnl3, pnl2, pnl4, beginner's panel:
    // "0010" is the manual panel alone. Comparing the whole string also proves that the other
    // three are out of the way.
    auto state = [&] {
      return QString("%1%2%3%4")
          .arg(ui.pnl3->isVisible())
          .arg(ui.pnl2->isVisible())
          .arg(ui.pnl4->isVisible())
          .arg(main_window_->BeginnerInFront());
    };
    // Triggered with the start panel already in front, it must change nothing.
    ui.N8->trigger();
    QCOMPARE(state(), QStringLiteral("1000"));
    QTest::mouseClick(ui.Button4, Qt::LeftButton);
    QCOMPARE(state(), QStringLiteral("0100"));
    ui.N8->trigger();
    QCOMPARE(state(), QStringLiteral("1000"));
    QTest::mouseClick(ui.Button5, Qt::LeftButton);
    QCOMPARE(state(), QStringLiteral("0010"));
    ui.N8->trigger();  // from the manual panel the start panel comes to the front
    QCOMPARE(state(), QStringLiteral("1000"));
    QTest::mouseClick(ui.Button3, Qt::LeftButton);  // the beginner's panel, in the panels' place
    QCOMPARE(state(), QStringLiteral("0001"));
    // In the panels' place, and down to the window's foot: it grows with
    // the window, never shorter than the panels.
    const QRect beginner = main_window_->beginner_frame()->geometry();
    QCOMPARE(beginner.topLeft(), QPoint(4, 4));
    QCOMPARE(beginner.width(), 377);
    // 4 is the frame's top offset and 5 the gap left below it. A central widget 700 high gives
    // max(657, 691) = 691; one 600 high gives 657, not 591.
    QCOMPARE(beginner.height(), std::max(657, main_window_->centralWidget()->height() - 4 - 5));
    ui.N8->trigger();
    QCOMPARE(state(), QStringLiteral("1000"));
    // The first click laid the frame out; this round opens and leaves the panel with the frame
    // already there.
    QTest::mouseClick(ui.Button3, Qt::LeftButton);
    ui.N8->trigger();
    QCOMPARE(state(), QStringLiteral("1000"));
  }

  // "&Прогноз" › "Прогноз по текущим параметрам…" is there for the panel in front.
  void outlookIsForTheCalculationPanelInFront() {
    const Ui::Form1& ui = main_window_->ui();
    QCOMPARE(ui.mnuOutlook->title(), QStringLiteral("&Прогноз"));
    QVERIFY(!ui.actOutlook->isEnabled());
    QTest::mouseClick(ui.Button4, Qt::LeftButton);
    QVERIFY(ui.actOutlook->isEnabled());
    // Back on the start panel the action has to go off again, not just start off.
    ui.N8->trigger();
    QVERIFY(!ui.actOutlook->isEnabled());
    QTest::mouseClick(ui.Button5, Qt::LeftButton);
    QVERIFY(ui.actOutlook->isEnabled());
    ui.actOutlook->trigger();
    QWidget* outlook = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      // inherits() compares the class name in the meta-object, namespace included, so the outlook
      // window's header is not needed here. Renaming the class or its namespace breaks this string
      // without a compile error.
      if (top->inherits("tarvela::OutlookWindow") && top->isVisible()) outlook = top;
    }
    QVERIFY(outlook != nullptr);
    // Being owned by the main window, it is destroyed with it in cleanup() and does not turn up
    // among the top-level widgets of a later test.
    QCOMPARE(outlook->parentWidget(), main_window_.get());
  }

  void narrowButtonWidensAndNarrows() {
    const Ui::Form1& ui = main_window_->ui();
    // Kept for the last check: none of the width changes may touch the height.
    const int height = main_window_->frameGeometry().height();
    QTest::mouseClick(ui.Button2, Qt::LeftButton);
    // The click goes by the current width: at 770 it narrows to 415, at another width it widens to
    // 770. The window starts at 410, so narrowing does not bring back the starting width.
    QCOMPARE(main_window_->OuterWidth(), 770);
    QCOMPARE(ui.Button2->text(), QStringLiteral("<"));
    QTest::mouseClick(ui.Button2, Qt::LeftButton);
    QCOMPARE(main_window_->OuterWidth(), 415);
    QCOMPARE(ui.Button2->text(), QStringLiteral(">"));
    QTest::mouseClick(ui.Button2, Qt::LeftButton);
    QCOMPARE(main_window_->OuterWidth(), 770);
    // A width the user dragged to: the next click widens, whatever the caption.
    main_window_->SetOuterWidth(600);
    QTest::mouseClick(ui.Button2, Qt::LeftButton);
    QCOMPARE(main_window_->OuterWidth(), 770);
    QCOMPARE(ui.Button2->text(), QStringLiteral("<"));
    // The last click left the window at 770, so setting 770 alone would change nothing; going
    // through 500 makes it a real resize.
    main_window_->SetOuterWidth(500);
    main_window_->SetOuterWidth(770);  // dragged to exactly 770
    QTest::mouseClick(ui.Button2, Qt::LeftButton);
    QCOMPARE(main_window_->OuterWidth(), 415);
    QCOMPARE(ui.Button2->text(), QStringLiteral(">"));
    QCOMPARE(main_window_->frameGeometry().height(), height);
  }

  void aboutWindowIsOneAndInFront() {
    const Ui::Form1& ui = main_window_->ui();
    // Made the first time it is asked for: the program starts without it.
    QVERIFY(main_window_->about_window() == nullptr);
    ui.N7->trigger();
    AboutWindow* const about_window = main_window_->about_window();
    QVERIFY(about_window != nullptr);
    ui.N7->trigger();
    QCOMPARE(main_window_->about_window(), about_window);
    QVERIFY(about_window->isVisible());
    // Activation comes from the window system some time after the call, so it is polled for.
    QTRY_VERIFY(about_window->isActiveWindow());
    // The accessor could give the same pointer while a second window stood open; counting the
    // visible ones rules that out.
    int about_windows = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (qobject_cast<AboutWindow*>(top) != nullptr && top->isVisible()) ++about_windows;
    }
    QCOMPARE(about_windows, 1);
    QCOMPARE(about_window->windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(about_window->frameGeometry().size(), QSize(610, 231));
    // Closing only hides it; it comes back where it was left.
    about_window->move(150, 160);
    // The same pointer is used after closing, so the window must not be given
    // Qt::WA_DeleteOnClose.
    QVERIFY(about_window->close());
    QVERIFY(!about_window->isVisible());
    ui.N7->trigger();
    QVERIFY(about_window->isVisible());
    QCOMPARE(about_window->pos(), QPoint(150, 160));
    QVERIFY(main_window_->isEnabled());  // the main window stays usable
  }

  void aboutWindowShowsItsPictureAndTexts() {
    // The window has to be asked for first: until then about_window() is null and there is no ui()
    // to read.
    main_window_->N7Click();
    const Ui::Form2& ui = main_window_->about_window()->ui();
    QCOMPARE(ui.Image1->pixmap().size(), QSize(324, 199));  // at its own size, cut by the box
    QCOMPARE(ui.Image1->size(), QSize(321, 201));
    QCOMPARE(ui.Label1->text(), QStringLiteral("Тарвельные расчёты"));
    QCOMPARE(ui.Label1->font().pointSize(), 12);
    QCOMPARE(ui.Label1->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    QCOMPARE(ui.Label3->text(), QStringLiteral("Программа для расчётов работы на рынке FOREX"));
    QCOMPARE(ui.Label5->text(), QStringLiteral("за его стратегию \"Тарвела\" и тесты программы."));
  }

  void brokenPicturesAreRefused() {
    QFile file(QStringLiteral(":/res/about.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray jpeg = file.readAll();
    // The whole picture must decode, or the refusals that follow would prove nothing.
    QVERIFY(!AboutWindow::DecodePicture(jpeg).isNull());
    QVERIFY(AboutWindow::DecodePicture(jpeg.left(jpeg.size() / 2)).isNull());  // cut inside the scan
    QVERIFY(AboutWindow::DecodePicture(QByteArray("not a picture")).isNull());
    QVERIFY(AboutWindow::DecodePicture(QByteArray()).isNull());
    // A header that claims 30000 × 60000 pixels is refused before decoding.
    QByteArray huge = jpeg;
    // Finds the baseline frame header of the JPEG. From the marker on come 2 bytes of marker, 2 of
    // length and 1 of precision, so the height starts at +5 and the width at +7, high byte first.
    // A progressive picture has another marker, and the check below would then fail.
    const qsizetype sof = huge.indexOf(QByteArray("\xFF\xC0", 2));
    QVERIFY(sof > 0);
    huge[sof + 5] = char(0xEA);  // height 0xEA60 = 60000
    huge[sof + 6] = char(0x60);
    huge[sof + 7] = char(0x75);  // width 0x7530 = 30000
    huge[sof + 8] = char(0x30);
    std::string why;
    // Called directly because DecodePicture() gives back just an empty image. The reason shows
    // that the size was refused, and not the picture data, which no longer fits the header.
    QVERIFY(!DecodeJpeg(reinterpret_cast<const uint8_t*>(huge.constData()), static_cast<size_t>(huge.size()), &why));
    QCOMPARE(QString::fromStdString(why), QStringLiteral("the picture is too large"));
  }

  void errorBoxTextAndTheWindowGoesOn() {
    // Constructing it is enough to have the boxes recorded: it is handed to no one. It must exist
    // before the first click that raises an error.
    RecordingPresenter boxes;
    main_window_->Button4Click();
    SimplePanel& panel = main_window_->simple_panel();
    panel.ui().LabeledEdit1->setText(QStringLiteral("3.1x"));
    QTest::mouseClick(panel.ui().Button1, Qt::LeftButton);
    // The dot typed comes back as a comma: the message quotes the text with the separator in force
    // already put in.
    QCOMPARE(boxes.errors, QStringList{"'3,1x' is not a valid floating point value."});
    panel.ui().LabeledEdit1->setText(QStringLiteral("3,17"));
    QTest::mouseClick(panel.ui().Button1, Qt::LeftButton);
    // Still the one error from before: the failed run leaves the panel able to calculate.
    QCOMPARE(boxes.errors.size(), 1);
    QCOMPARE(panel.ui().la4->text(), QStringLiteral("6888,7"));
  }

  void applicationTitleComesFromTheFileName() {
    // The title is what stands between the last slash and the first dot, so "Tarvela.v2.bin" gives
    // "Tarvela" and ".hidden" gives nothing. Capitals after the first letter are lowered, but a
    // small first letter is not raised.
    QCOMPARE(ApplicationTitleFromPath("/usr/bin/tarvela"), QStringLiteral("tarvela"));
    QCOMPARE(ApplicationTitleFromPath("C:/Programs/TARVELA.EXE"), QStringLiteral("Tarvela"));
    QCOMPARE(ApplicationTitleFromPath("/opt/Tarvela.v2.bin"), QStringLiteral("Tarvela"));
    QCOMPARE(ApplicationTitleFromPath("/x/.hidden"), QString());
    // This is the test program's own file name, so renaming its build target means changing this
    // line.
    QCOMPARE(ApplicationTitle(), QStringLiteral("main_window_tests"));
  }

  void exitEndsTheLoop() {
    // The action has to fire while the loop runs, since a quit asked for before exec() has no
    // effect. The timer with zero delay fires once the loop has started.
    QTimer::singleShot(0, main_window_.get(), [this] { main_window_->ui().N4->trigger(); });
    QCOMPARE(QApplication::exec(), 0);
  }

 private:
  std::unique_ptr<MainWindow> main_window_;
};

// The include after this line brings in the meta-object code, which a Q_OBJECT class defined in a
// .cpp file needs in order to link.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
