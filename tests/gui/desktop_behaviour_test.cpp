// The program as a desktop window, with the real error and notice boxes:
// closing a box or the About window never ends the program, the keyboard
// comes back to where it was, Tab leaves the log, the menu's letters run
// their items, bold captions are bold and every caption is fully visible.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/fonts.h"
#include "app/main_window.h"
#include "calc/month/random_source.h"
#include "calc/number/decimal_separator.h"
#include "tests/gui/real_boxes.h"
#include "ui/about/about_window.h"
#include "ui/common/message_boxes.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/simple_panel.h"

using namespace tarvela;

namespace {

// Dark pixels of a widget as it draws itself.
int Ink(QWidget* widget) {
  // The grab is counted in device pixels, so a count means something only beside another one taken
  // on the same screen. A pixel of grey 127 counts as ink and one of 128 does not.
  const QImage image = widget->grab().toImage();
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  return dark;
}

// Types a character into the focused widget, as a key press would.
void TypeKey(QWidget* widget, Qt::Key key, const QString& text = QString()) {
  // The event goes straight to the given widget as a press and a release. The text travels
  // separately from the key code: a box inserts the text, so "7" has to be passed along with
  // Key_7, while Backspace and Return do without.
  QTest::sendKeyEvent(QTest::Click, widget, key, text, Qt::NoModifier);
}

}  // namespace

// QFETCH and addColumn carry the value through QVariant, which needs the type declared, and the
// macro has to stand at global scope.
Q_DECLARE_METATYPE(CloseBy)

class DesktopBehaviourTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before the first window is built, so every window gets the installed fonts. The
  // comma must be set because the tests type "0,5". The fixed clock keeps the time of day out of
  // the random source, and the last check confirms Qt's default on which the closing tests rest.
  void initTestCase() {
    InstallWindowFonts();
    SetDecimalSeparator(",");
    ProgramRandomSource().set_clock([] { return 0u; });
    QVERIFY(QApplication::quitOnLastWindowClosed());
  }

  // Each test, and each data row, gets a new window. It must be active before the test begins,
  // since focusWidget() is null while no window of the program has the keyboard. The spy is made
  // last, so its count starts at zero.
  void init() {
    main_window_ = std::make_unique<MainWindow>();
    main_window_->show();
    main_window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_window_.get()));
    last_window_closed_ = std::make_unique<QSignalSpy>(qApp, &QGuiApplication::lastWindowClosed);
  }

  // The spy goes first, so that taking the window down is not recorded as a closing.
  void cleanup() {
    last_window_closed_.reset();
    main_window_.reset();
  }

  // Qt Test pairs the two by name: the function ending in _data fills the table, and the test then
  // runs once for each row, here four times. Renaming one without the other breaks the pair.
  void errorBoxClosesAndTheProgramGoesOn_data() { CloseWays(); }
  void errorBoxClosesAndTheProgramGoesOn() {
    QFETCH(CloseBy, how);
    main_window_->Button4Click();
    const Ui::SimplePanel& ui = main_window_->simple_panel().ui();
    ui.LabeledEdit1->setText(QStringLiteral("abc"));
    ui.Button1->setFocus();
    // The click is handed over as a function because the box comes up during it and has to be
    // closed from within, in the way the row names.
    const QList<SeenBox> seen = CloseBoxesOf([&] { QTest::mouseClick(ui.Button1, Qt::LeftButton); }, how);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, ApplicationTitle());
    QCOMPARE(seen[0].text, QStringLiteral("'abc' is not a valid floating point value."));
    QVERIFY(seen[0].critical_icon);
    QCOMPARE(seen[0].buttons, QStringList{"OK"});
    QCOMPARE(seen[0].owner, main_window_.get());
    ExpectStillRunningWithFocusOn(ui.Button1);
  }

  // Emptying a coupled box raises the error from inside its change handler.
  void errorBoxFromTypingGivesTheKeyboardBack() {
    main_window_->Button5Click();
    const Ui::ManualPanel& ui = main_window_->manual_panel().ui();
    ui.edt3->setFocus();
    // Selecting everything first makes Backspace a single change, hence one box. Deleting digit by
    // digit would pass through shorter numbers on the way.
    ui.edt3->selectAll();
    const QList<SeenBox> seen = CloseBoxesOf([&] { TypeKey(ui.edt3, Qt::Key_Backspace); }, CloseBy::kEnter);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, QStringLiteral("'' is not a valid integer value."));
    ExpectStillRunningWithFocusOn(ui.edt3);
    TypeKey(ui.edt3, Qt::Key_7, QStringLiteral("7"));  // typing goes on where it was
    QCOMPARE(ui.edt3->text(), QStringLiteral("7"));
    // The slider follows the box, so the coupling outlives an error raised inside its own handler.
    QCOMPARE(ui.TrackBar2->value(), 7);
  }

  void noticeClosesAndTheProgramGoesOn_data() { CloseWays(); }
  void noticeClosesAndTheProgramGoesOn() {
    QFETCH(CloseBy, how);
    main_window_->Button4Click();
    const Ui::SimplePanel& ui = main_window_->simple_panel().ui();
    ui.LabeledEdit5->setText(QStringLiteral("0,5"));
    ui.Button1->setFocus();
    const QList<SeenBox> seen = CloseBoxesOf([&] { QTest::mouseClick(ui.Button1, Qt::LeftButton); }, how);
    QCOMPARE(seen.size(), 1);
    const SeenBox& notice = seen[0];
    QCOMPARE(notice.title, ApplicationTitle());
    QCOMPARE(notice.text, QStringLiteral("Слишком маленький депозит"));
    QVERIFY(notice.no_icon);
    QCOMPARE(notice.buttons, QStringList{"OK"});
    QCOMPARE(notice.owner, main_window_.get());
    QCOMPARE(notice.text_lines, 1);           // far below half the screen: no wrapping
    QFont title_font = main_window_->font();  // window managers write captions larger and bold
    title_font.setBold(true);
    title_font.setPointSizeF(title_font.pointSizeF() * 1.25);
    // The box must be wide enough for its title as well as its short text. The title is measured
    // bold at 1.25 times the window's font, so 10 pt is taken as 12.5 pt, with 150 pixels to
    // spare.
    QVERIFY(notice.width >= QFontMetrics(title_font).horizontalAdvance(notice.title) + 150);
    ExpectStillRunningWithFocusOn(ui.Button1);
    QCOMPARE(ui.la4->text(), QStringLiteral("0,5"));  // the run went on after the notice
  }

  void drainedMonthShowsEveryNoticeAndGoesOn() {
    main_window_->Button5Click();
    const Ui::ManualPanel& ui = main_window_->manual_panel().ui();
    ui.LabeledEdit4->setText(QStringLiteral("40"));
    ui.Button8->setFocus();
    const QList<SeenBox> seen =
        CloseBoxesOf([&] { QTest::mouseClick(ui.Button8, Qt::LeftButton); }, CloseBy::kOkButton);
    // The exact count matters: it fails if the run stops at the first notice, and equally if one
    // notice is shown twice. The focus is checked only after the last box has gone.
    QCOMPARE(seen.size(), 19);
    for (const SeenBox& notice : seen) QCOMPARE(notice.text, QStringLiteral("слив депо"));
    ExpectStillRunningWithFocusOn(ui.Button8);
  }

  void longNoticeWrapsAtHalfTheScreen() {
    // Ten characters 200 times over, less the trailing space, make 1999, far too many for one
    // line.
    const QString text = QString("слив депо ").repeated(200).trimmed();
    const QList<SeenBox> seen = CloseBoxesOf([&] { Messages().ShowNotice(main_window_.get(), text); }, CloseBy::kEnter);
    QCOMPARE(seen.size(), 1);
    const int half = main_window_->screen()->availableGeometry().width() / 2;
    QVERIFY(seen[0].text_width <= half);
    // The lower bound catches text wrapped too narrowly. With 1920 pixels available, half is 960
    // and the text has to be 865 to 960 wide.
    QVERIFY(seen[0].text_width > half * 9 / 10);
    QVERIFY(seen[0].text_lines > 1);
    QCOMPARE(last_window_closed_->count(), 0);
  }

  void aboutWindowClosesAndOpensAgainWhereItWasLeft() {
    main_window_->N7Click();
    // This pointer is used again after close(), so closing must only hide the window. If it were
    // deleted on closing, the checks below would read a dead object.
    AboutWindow* const about_window = main_window_->about_window();
    QVERIFY(about_window != nullptr);
    QTRY_VERIFY(about_window->isActiveWindow());
    about_window->move(150, 160);
    QVERIFY(about_window->close());
    QVERIFY(!about_window->isVisible());
    QCOMPARE(last_window_closed_->count(), 0);
    main_window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_window_.get()));
    main_window_->N7Click();
    QVERIFY(about_window->isVisible());
    QCOMPARE(about_window->pos(), QPoint(150, 160));
    QVERIFY(about_window->close());
    QCOMPARE(last_window_closed_->count(), 0);
  }

  void tabLeavesTheLog() {
    const Ui::Form1& ui = main_window_->ui();
    main_window_->Button2Click();
    ui.mmo1->setFocus();
    QTest::keyClick(ui.mmo1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.Button2);
    QTest::keyClick(ui.Button2, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ui.mmo1);
    // A text editor by default takes Tab as a character. The empty log shows that neither key
    // press left one behind.
    QVERIFY(ui.mmo1->toPlainText().isEmpty());
  }

  // "П" in the open "&Файл" menu: three items carry it. "&Первоначальное
  // меню" and "&Параметры" are always enabled, "&Печать" with a calculation
  // panel in front: the letter moves the highlight among the enabled ones,
  // never stopping at a greyed one, and Enter runs the one highlighted.
  void menuLetterMovesAmongTheEnabledItems() {
    const Ui::Form1& ui = main_window_->ui();
    const QSignalSpy start_panel(ui.N8, &QAction::triggered);
    // popup() returns at once, unlike exec(), so the test can go on sending keys to the open menu.
    ui.N1->popup(main_window_->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(ui.N1));
    TypeKey(ui.N1, Qt::Key(QChar(u'П').unicode()), QStringLiteral("п"));
    QVERIFY(ui.N1->isVisible());
    QCOMPARE(ui.N1->activeAction(), ui.N8);
    QTest::keyClick(ui.N1, Qt::Key_Return);
    QTRY_VERIFY(!ui.N1->isVisible());
    // One trigger in all: the letter merely highlighted the item and Enter ran it.
    QCOMPARE(start_panel.count(), 1);

    main_window_->Button4Click();
    ui.N1->popup(main_window_->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(ui.N1));
    // The fourth press comes round to the first item again, so the walk is a ring of three. It
    // also leaves N8 highlighted for the Enter that follows.
    for (QAction* highlighted : {ui.N8, ui.N2, ui.N3, ui.N8}) {
      TypeKey(ui.N1, Qt::Key(QChar(u'П').unicode()), QStringLiteral("п"));
      QCOMPARE(ui.N1->activeAction(), highlighted);
    }
    TypeKey(ui.N1, Qt::Key_Return);
    QTRY_VERIFY(!ui.N1->isVisible());
    QVERIFY(ui.pnl3->isVisible());
    QVERIFY(!ui.pnl2->isVisible());
  }

  // As in the system's dialogs: the group is one stop, at the chosen button.
  void tabEntersTheRadioGroupAtTheChosenButton() {
    main_window_->Button5Click();
    const Ui::ManualPanel& ui = main_window_->manual_panel().ui();
    ui.edt4->setFocus();
    QTest::keyClick(ui.edt4, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.rb3);
    QTest::keyClick(ui.rb3, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.edt5);
    // The stop has to follow the choice: with rb1 chosen, Tab from edt4 and Backtab from edt5 both
    // land on it, and one more Tab leaves the group without visiting the other buttons.
    QTest::mouseClick(ui.rb1, Qt::LeftButton);
    ui.edt4->setFocus();
    QTest::keyClick(ui.edt4, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.rb1);
    QTest::keyClick(ui.rb1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.edt5);
    QTest::keyClick(ui.edt5, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ui.rb1);
  }

  void boldCaptionsAreVisiblyBold() {
    main_window_->Button4Click();
    const Ui::Form1& main = main_window_->ui();
    const Ui::SimplePanel& simple = main_window_->simple_panel().ui();
    for (QWidget* bold : {static_cast<QWidget*>(main.Button4), static_cast<QWidget*>(simple.chk1)}) {
      QVERIFY(bold->font().bold());
      // font().bold() only tells what was asked for; a family without a bold face could still draw
      // thin letters. So a twin of the same kind, text and size is drawn in the regular weight.
      // Being of the same kind, it adds the same check mark frame or button edge to both counts.
      // It is never shown, and grab() draws it all the same.
      QWidget* regular = bold->inherits("QCheckBox") ? static_cast<QWidget*>(new QCheckBox(bold->parentWidget()))
                                                     : new QPushButton(bold->parentWidget());
      static_cast<QAbstractButton*>(regular)->setText(static_cast<QAbstractButton*>(bold)->text());
      QFont font = bold->font();
      font.setBold(false);
      regular->setFont(font);
      regular->setGeometry(bold->geometry());
      const int bold_ink = Ink(bold);
      const int regular_ink = Ink(regular);
      delete regular;
      // Bold needs at least a fifth more ink, in whole numbers: with 500 dark pixels in the
      // regular twin, 600 pass and 599 fail.
      QVERIFY2(bold_ink * 100 >= regular_ink * 120,
               qPrintable(QString("%1: bold %2, regular %3").arg(bold->objectName()).arg(bold_ink).arg(regular_ink)));
    }
  }

  void everyCaptionIsFullyVisible() {
    // Each call opens one panel, so both have been on the screen before they are measured.
    main_window_->Button4Click();
    main_window_->Button5Click();
    for (QWidget* panel : {main_window_->ui().pnl3, main_window_->ui().pnl2, main_window_->ui().pnl4}) {
      for (QLabel* label : panel->findChildren<QLabel*>()) ExpectInkInside(label, label->text());
      for (QCheckBox* box : panel->findChildren<QCheckBox*>()) ExpectWideEnough(box);
      for (QRadioButton* button : panel->findChildren<QRadioButton*>()) ExpectWideEnough(button);
    }
    // Etched lines lie behind the captions drawn near them ("Прибыль" under
    // the table's top line).
    for (QWidget* panel : {main_window_->ui().pnl2, main_window_->ui().pnl4}) {
      QObjectList parents = panel->findChildren<QObject*>();
      // findChildren() leaves out the panel itself, whose direct children need the same check.
      parents << panel;
      for (QObject* parent : parents) {
        bool caption_seen = false;
        for (QObject* child : parent->children()) {
          if (qobject_cast<QLabel*>(child) != nullptr) caption_seen = true;
          // Siblings are painted in the order of children(), later ones on top, so line then
          // caption passes and caption then line fails. The exact class is compared because QLabel
          // is a QFrame too and a cast would match the captions. Frames with children are
          // containers, not lines.
          if (child->metaObject() == &QFrame::staticMetaObject && child->children().isEmpty())
            QVERIFY2(!caption_seen, qPrintable(child->objectName() + " lies in front of a caption"));
        }
      }
    }
    // The outlook window's captions too ("ХУДШИЙ" in its statistics box).
    main_window_->ui().actOutlook->trigger();
    QWidget* outlook = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->inherits("tarvela::OutlookWindow") && top->isVisible()) outlook = top;
    }
    QVERIFY(outlook != nullptr);
    // Lets pending layout work finish, so the labels have their final sizes.
    QApplication::processEvents();
    for (QLabel* label : outlook->findChildren<QLabel*>()) {
      // A caption with a buddy shows its access key's '&' as an underline.
      QString shown = label->text();
      if (label->buddy() != nullptr) shown.remove(QLatin1Char('&'));
      ExpectInkInside(label, shown);
    }
    // "Итого месяц" stays inside its frame.
    const Ui::SimplePanel& simple = main_window_->simple_panel().ui();
    // geometry() is in the parent's coordinates, so this holds only while the frame and the label
    // share a parent.
    QVERIFY(simple.Bevel4->geometry().contains(simple.Label14->geometry()));
  }

  // The main window is what the program lives by: closing it is the end.
  void closingTheMainWindowIsTheLastWindowClosed() {
    main_window_->N7Click();
    QVERIFY(main_window_->about_window()->isVisible());
    QVERIFY((main_window_->windowFlags() & Qt::WindowType_Mask) == Qt::Window);
    // The timer fires once exec() is running. The About window is still open at that moment and
    // must not keep the program alive; if it did, exec() would not return and the test would hang.
    QTimer::singleShot(0, main_window_.get(), [this] { main_window_->close(); });
    QCOMPARE(QApplication::exec(), 0);
  }

 private:
  static void CloseWays() {
    // The column's name and type must match the QFETCH in the tests that use this table.
    QTest::addColumn<CloseBy>("how");
    QTest::newRow("OK") << CloseBy::kOkButton;
    QTest::newRow("Enter") << CloseBy::kEnter;
    QTest::newRow("Escape") << CloseBy::kEscape;
    QTest::newRow("close") << CloseBy::kWindowClose;
  }

  // A failed check in a helper returns from the helper alone; the test is marked failed, but its
  // next lines still run. The last two checks wait, since the window system hands activation back
  // a moment later.
  void ExpectStillRunningWithFocusOn(QWidget* widget) {
    QCOMPARE(last_window_closed_->count(), 0);
    QVERIFY(main_window_->isVisible());
    QTRY_VERIFY(main_window_->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), widget);
  }

  // The label's ink, drawn on its baseline, lies within the label; a
  // wrapping label is tall enough for all its lines.
  static void ExpectInkInside(QLabel* label, const QString& text) {
    // isHidden() is true for a label hidden itself, not for one whose panel is merely behind
    // another, so captions of a panel out of sight are still measured.
    if (text.isEmpty() || !label->pixmap().isNull() || label->isHidden()) return;
    if (label->wordWrap()) {
      QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->objectName()));
      return;
    }
    if (label->alignment() & (Qt::AlignRight | Qt::AlignHCenter)) return;  // placed from the left only
    const QFontMetrics metrics(label->font());
    const QRect area = label->contentsRect();
    // Follows a label centred vertically. In an area 20 high from 0, with a font of height 16 and
    // ascent 13, the baseline is 0 + 2 + 13 = 15; ink reaching 12 above it then starts at 3.
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(text).translated(area.left(), baseline);
    QVERIFY2(QRect(QPoint(0, 0), label->size()).contains(ink), qPrintable(QString("%1 (%2): ink %3,%4 %5x%6 in %7x%8")
                                                                              .arg(label->objectName(), text)
                                                                              .arg(ink.x())
                                                                              .arg(ink.y())
                                                                              .arg(ink.width())
                                                                              .arg(ink.height())
                                                                              .arg(label->width())
                                                                              .arg(label->height())));
  }

  static void ExpectWideEnough(QWidget* button) {
    QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName()));
  }

  std::unique_ptr<MainWindow> main_window_;
  std::unique_ptr<QSignalSpy> last_window_closed_;
};

// The class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(DesktopBehaviourTest)
#include "desktop_behaviour_test.moc"
