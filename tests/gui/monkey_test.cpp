// A monkey at the keyboard and mouse: a fixed-seed stream of thousands of
// random user actions on the real main window. The program must never crash,
// every error it shows must be one of its own messages, the controls that are
// never enabled stay disabled, and the result labels always hold numbers.
#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>
#include <random>

#include "calc/number/calc_error.h"
#include "calc/number/number_text.h"
#include "tests/gui/panel_window.h"
#include "ui/about/about_window.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/simple_panel.h"

using namespace tarvela;

namespace {

constexpr int kActions = 3000;

bool IsSystemErrorBox(const QString& text) {
  static const QRegularExpression conversion(QStringLiteral("^'.*' is not a valid (floating point|integer) value\\.$"),
                                             QRegularExpression::DotMatchesEverythingOption);
  return conversion.match(text).hasMatch() || text == "Floating point division by zero." ||
         text == "Invalid floating point operation." || text == "Floating point overflow.";
}

template <typename T>
QList<T*> Usable(QWidget* root) {
  QList<T*> usable;
  for (T* widget : root->findChildren<T*>()) {
    if (widget->isVisible() && widget->isEnabled() && !widget->objectName().startsWith("qt_")) usable << widget;
  }
  return usable;
}

}  // namespace

class MonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PanelWindow::SetUpProgram();
    ProgramRandomSource().set_clock([tick = 0u]() mutable { return tick += 7919u; });
  }

  void randomUserActions() {
    PanelWindow window;
    QVERIFY(window.Open(PanelWindow::Panel::kSimple));
    form_ = window.form.get();
    std::mt19937 random(20261215u);
    int runs = 0;
    qsizetype errors = 0;
    for (int action = 0; action < kActions; ++action) {
      const qsizetype notices_before = window.boxes->notices.size();
      const bool ran = Act(random);
      if (ran) {
        ++runs;
        QVERIFY(window.boxes->notices.size() - notices_before <= 19);
        CheckResultLabels();
      }
      CheckNeverEnabledControls();
      for (const QString& error : window.boxes->errors) QVERIFY2(IsSystemErrorBox(error), qPrintable(error));
      errors += window.boxes->errors.size();
      window.boxes->errors.clear();
    }
    qInfo("%d actions, %d calculations, %lld error boxes, %lld notices", kActions, runs, static_cast<long long>(errors),
          static_cast<long long>(window.boxes->notices.size()));
    QVERIFY(runs > kActions / 20);
    QVERIFY(errors > 0);
  }

 private:
  // One random action of a user; true when it was "Расчитать".
  bool Act(std::mt19937& random) {
    auto pick = [&](qsizetype n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
    QWidget* root = form_->centralWidget();
    switch (pick(10)) {
      case 0:
      case 1: {  // "Расчитать" on the panel in front, or open a panel first
        if (form_->ui().pnl2->isVisible()) {
          QTest::mouseClick(form_->simple_panel().ui().Button1, Qt::LeftButton);
          return true;
        }
        if (form_->ui().pnl4->isVisible()) {
          QTest::mouseClick(form_->manual_panel().ui().Button8, Qt::LeftButton);
          return true;
        }
        QTest::mouseClick(pick(2) == 0 ? form_->ui().Button4 : form_->ui().Button5, Qt::LeftButton);
        return false;
      }
      case 2: {  // any other button
        const auto buttons = Usable<QPushButton>(root);
        if (!buttons.isEmpty()) QTest::mouseClick(buttons[pick(buttons.size())], Qt::LeftButton);
        return false;
      }
      case 3: {  // a check box or a radio button
        const auto ticks = Usable<QAbstractButton>(root);
        QList<QAbstractButton*> boxes;
        for (auto* b : ticks) {
          if (b->isCheckable()) boxes << b;
        }
        if (!boxes.isEmpty()) QTest::mouseClick(boxes[pick(boxes.size())], Qt::LeftButton);
        return false;
      }
      case 4: {  // a pick in a drop-down list
        const auto lists = Usable<QComboBox>(root);
        if (!lists.isEmpty()) {
          QComboBox* list = lists[pick(lists.size())];
          list->setFocus();
          QTest::keyClick(list, pick(2) == 0 ? Qt::Key_Down : Qt::Key_Up);
        }
        return false;
      }
      case 5: {  // a slider step
        const auto sliders = Usable<QSlider>(root);
        if (!sliders.isEmpty()) {
          static const Qt::Key keys[] = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                         Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
          QSlider* slider = sliders[pick(sliders.size())];
          slider->setFocus();
          QTest::keyClick(slider, keys[pick(6)]);
        }
        return false;
      }
      case 6:
      case 7: {  // typing over a text box
        const auto boxes = Usable<QLineEdit>(root);
        if (!boxes.isEmpty()) Type(boxes[pick(boxes.size())], random);
        return false;
      }
      case 8: {  // the menu and the About window
        QAction* items[] = {form_->ui().N8, form_->ui().N7, form_->ui().N2, form_->ui().N3, form_->ui().N6};
        QAction* item = items[pick(5)];
        // "&Параметры" opens its dialog, which the monkey leaves by Escape
        // once it has the keyboard (the help, a window of its own, may have
        // had it); the print preview is a modal box, which print_tests drive.
        if (item == form_->ui().N2) {
          QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr) return;
            dialog->activateWindow();
            if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
              qWarning("the settings dialog did not take the keyboard");
            }
            QTest::keyClick(dialog, Qt::Key_Escape);
          });
        }
        if (item != form_->ui().N3) item->trigger();
        AboutWindow* const about = form_->about_window();
        if (about != nullptr && about->isVisible() && pick(2) == 0) about->close();
        return false;
      }
      default:  // time passes: timers fire
        QTest::qWait(1);
        return false;
    }
  }

  void Type(QLineEdit* box, std::mt19937& random) {
    static const QString alphabet = QStringLiteral("0123456789,.-+eE $xлосьДЕП");
    box->setFocus();
    box->selectAll();
    const int length = static_cast<int>(random() % 6);
    if (length == 0) QTest::keyClick(box, Qt::Key_Delete);
    for (int i = 0; i < length; ++i) {
      const QChar ch = alphabet[static_cast<int>(random() % static_cast<unsigned>(alphabet.size()))];
      // Non-ASCII characters go one key event at a time.
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
  }

  void CheckResultLabels() {
    QStringList labels = {"la1", "la2", "la3", "la4", "Label23", "Label70", "Label71", "Label72"};
    for (int week = 1; week <= 4; ++week) {
      for (const char* column : {"pp", "m", "mm"}) labels << QString("w%1%2").arg(week).arg(column);
    }
    for (const QString& name : labels) {
      const QLabel* label = form_->centralWidget()->findChild<QLabel*>(name);
      if (label == nullptr) continue;  // a panel not opened yet
      const QString text = label->text();
      try {
        ParseReal(text.toStdString());
      } catch (const CalcError&) {
        QFAIL(qPrintable(name + " holds " + text));
      }
    }
  }

  void CheckNeverEnabledControls() {
    QWidget* root = form_->centralWidget();
    for (const char* name : {"chk14", "chk15", "chk16", "edt7", "edt8", "edt9", "TrackBar5", "Label77", "Label16",
                             "Label17", "Label19", "Label21", "Label25", "Label27", "Label29"}) {
      const QWidget* control = root->findChild<QWidget*>(name);
      QVERIFY2(control == nullptr || !control->isEnabled(), name);  // null: a panel not opened yet
    }
    // "&Печать" is there exactly while a calculation panel or the beginner's
    // panel is in front.
    QCOMPARE(form_->ui().N3->isEnabled(),
             !form_->ui().pnl2->isHidden() || !form_->ui().pnl4->isHidden() || form_->BeginnerInFront());
  }

  MainWindow* form_ = nullptr;
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
