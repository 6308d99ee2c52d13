// Seeded random key sequences typed into the real panels, and the same
// actions applied to a panel model of the test's own: after every step every
// control's text, position, tick, pick and enabled state, and every error
// shown, are the model's. The text a key leaves in a box comes from a small
// line editor of the test's own, not from the box.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>
#include <random>
#include <string>

#include "calc/number/calc_error.h"
#include "calc/panel_model/panel_model.h"
#include "document/table_panel.h"
#include "tests/gui/panel_window.h"

using namespace tarvela;

namespace {

// The same number of steps serves both panels, and it has to stay large enough for the manual
// panel's closing check of more than 20 errors and 20 waiting steps.
constexpr int kSteps = 1500;

// What a key does to a one-line text box: its text, its cursor and the
// other end of its selection (equal to the cursor: none).
struct LineEditor {
  QString text;
  // Both places lie between characters, from 0 before the first to text.size() after the last.
  qsizetype cursor = 0;
  qsizetype anchor = 0;

  // With an empty text, select_all gives anchor 0 and cursor 0, which counts as no selection.
  void Reset(const QString& now, bool select_all) {
    text = now;
    cursor = now.size();
    anchor = select_all ? 0 : cursor;
  }
  bool HasSelection() const { return anchor != cursor; }
  // Works whichever end the cursor is at: "12345" with anchor 4 and cursor 1 loses three
  // characters from place 1, leaving "15" and both ends at 1.
  void RemoveSelection() {
    const qsizetype from = std::min(anchor, cursor);
    text.remove(from, std::abs(anchor - cursor));
    cursor = anchor = from;
  }
  void Insert(QChar c) {
    if (HasSelection()) RemoveSelection();
    text.insert(cursor, c);
    anchor = ++cursor;
  }
  void Backspace() {
    if (HasSelection()) {
      RemoveSelection();
    } else if (cursor > 0) {
      // The cursor steps back first, so the character removed is the one that stood before it; at
      // place 0 the key does nothing.
      text.remove(--cursor, 1);
      anchor = cursor;
    }
  }
  void Delete() {
    if (HasSelection()) {
      RemoveSelection();
    } else if (cursor < text.size()) {
      text.remove(cursor, 1);
    }
  }
  void MoveTo(qsizetype place) { cursor = anchor = place; }
  void SelectAll() {
    anchor = 0;
    cursor = text.size();
  }
};

}  // namespace

// Each step sends one input to the real widget, applies its expected effect to the model and then
// compares the two. A new kind of input therefore needs both halves, or the next comparison fails.
class PanelTypingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PanelWindow::SetUpProgram(); }

  // The seeds are fixed, so with the same standard library a run repeats its sequence and the step
  // number in a failure can be reached again.
  void manualPanel() { TypeAtRandom(PanelWindow::Panel::kManual, 20261218u); }
  void simplePanel() { TypeAtRandom(PanelWindow::Panel::kSimple, 20261219u); }

 private:
  void TypeAtRandom(PanelWindow::Panel which, uint32_t seed) {
    QVERIFY(window_.Open(which));
    // QApplication::focusWidget() gives a widget only while a window of the program is active, and
    // the walk chooses its steps by it.
    QApplication::setActiveWindow(window_.form.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.form.get()));
    const CalculationMode mode =
        which == PanelWindow::Panel::kManual ? CalculationMode::kManual : CalculationMode::kSimple;
    root_ = which == PanelWindow::Panel::kManual ? window_.form->ui().pnl4 : window_.form->ui().pnl2;
    PanelModel model = TablePanel().Model(mode);
    // The list is a member that both tests use, while Open() makes a new recorder, so the two must
    // start empty together.
    expected_errors_.clear();
    std::mt19937 random(seed);
    const auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : root_->findChildren<QLineEdit*>()) {
      // The model is addressed by object name, so a box without one could not be matched to a
      // control.
      if (!box->objectName().isEmpty()) boxes << box;
    }
    QList<QAbstractButton*> ticks;
    for (const char* name : {"chk9", "chk13"}) {
      // A tick the panel does not have is left out, and the list may end up empty; the isEmpty()
      // test below then keeps the draw from an empty range.
      if (auto* tick = root_->findChild<QAbstractButton*>(name)) ticks << tick;
    }
    int waited = 0;
    for (int step = 0; step < kSteps; ++step) {
      // Read anew at each step, because the step before may have moved the focus, even out of the
      // panel.
      QWidget* focus = QApplication::focusWidget();
      auto* box = qobject_cast<QLineEdit*>(focus);
      const bool in_panel = focus != nullptr && root_->isAncestorOf(focus);
      QString did;
      // The first condition brings the walk back after a Tab out of the panel and also takes the
      // case of no focus, so the branches below can use focus without a null check.
      if (!in_panel || chance(0.08)) {
        // A click into an enabled box, the cursor then taken to its end.
        QList<QLineEdit*> usable;
        for (QLineEdit* candidate : boxes) {
          if (candidate->isEnabled()) usable << candidate;
        }
        QLineEdit* target = usable[std::uniform_int_distribution<qsizetype>(0, usable.size() - 1)(random)];
        LeaveFocus(model, focus, target);
        target->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(target, Qt::Key_End);
        editor_.Reset(target->text(), false);
        did = "click into " + target->objectName();
      } else if (!ticks.isEmpty() && chance(0.04)) {
        QAbstractButton* tick = ticks[std::uniform_int_distribution<qsizetype>(0, ticks.size() - 1)(random)];
        // The model ends the edit before it takes the tick, the order in which a click moves the
        // focus and then toggles.
        LeaveFocus(model, focus, tick);
        QTest::mouseClick(tick, Qt::LeftButton);
        // The new tick state is read from the widget, so what this step really tests is the effect
        // on the other controls.
        Apply([&] { model.Tick(tick->objectName().toStdString(), tick->isChecked()); });
        did = "click on " + tick->objectName();
      } else if (box != nullptr && in_panel) {
        did = TypeKey(model, box, random);
      } else if (auto* slider = qobject_cast<QSlider*>(focus)) {
        did = SlideKey(model, slider, random);
      } else if (auto* list = qobject_cast<QComboBox*>(focus); list != nullptr && chance(0.6)) {
        const bool down = chance(0.5);
        const int before = list->currentIndex();
        QTest::keyClick(list, down ? Qt::Key_Down : Qt::Key_Up);
        // At either end of the list the pick stays: with 3 items and item 2 picked, Down gives
        // clamp(3, 0, 2) = 2, and the model is told nothing.
        const int after = std::clamp(before + (down ? 1 : -1), 0, list->count() - 1);
        if (after != before) Apply([&] { model.Pick(list->objectName().toStdString(), after); });
        did = QString(down ? "Down" : "Up") + " on " + list->objectName();
      } else {
        did = "Tab from " + focus->objectName();
        Tab(model, focus);
      }
      QCoreApplication::processEvents();  // a slider's movement ends after its key
      const QString wrong = Mismatch(model, did, step);
      if (!wrong.isEmpty()) QFAIL(qPrintable(wrong));
      // Counts the steps that end with something waiting in the model, so one long wait counts
      // many times.
      waited += model.waiting().has_value();
    }
    // The walk reached the errors and the texts waiting for an edit's end.
    if (mode == CalculationMode::kManual) QVERIFY(expected_errors_.size() > 20 && waited > 20);
    window_.Close();
  }

  // A key into the focused box, applied to the editor and, when it changes
  // the text, to the model as the user's edit.
  QString TypeKey(PanelModel& model, QLineEdit* box, std::mt19937& random) {
    // 21 characters, 16 of them digits; the draw below runs from 0 to 20 and must change with the
    // string's length.
    static const char kCharacters[] = "0123456789012345,.-ax";
    const std::string name = box->objectName().toStdString();
    const QString before = editor_.text;
    // 14 equal choices: 0 to 6 type a character, so half the keys do, and 13 is Tab.
    const int choice = std::uniform_int_distribution<int>(0, 13)(random);
    QString did;
    if (choice < 7) {
      const QChar c = QChar::fromLatin1(kCharacters[std::uniform_int_distribution<size_t>(0, 20)(random)]);
      QTest::keyClicks(box, QString(c));
      editor_.Insert(c);
      did = QStringLiteral("'%1'").arg(c);
    } else if (choice == 7) {
      QTest::keyClick(box, Qt::Key_Backspace);
      editor_.Backspace();
      did = "Backspace";
    } else if (choice == 8) {
      QTest::keyClick(box, Qt::Key_Delete);
      editor_.Delete();
      did = "Delete";
    } else if (choice == 9) {
      QTest::keyClick(box, Qt::Key_Home);
      editor_.MoveTo(0);
      did = "Home";
    } else if (choice == 10) {
      QTest::keyClick(box, Qt::Key_End);
      editor_.MoveTo(editor_.text.size());
      did = "End";
    } else if (choice == 11) {
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      editor_.SelectAll();
      did = "Ctrl+A";
    } else if (choice == 12) {
      QTest::keyClick(box, Qt::Key_Return);
      Apply([&] { model.EndEdit(); });
      did = "Enter";
    } else {
      Tab(model, box);
      // Returns before the comparison below, since Tab may have filled the editor with the next
      // box's text, which would pass for an edit of this one.
      return "Tab from " + box->objectName();
    }
    // A key that leaves the text as it was, such as Home or '5' typed over a selected '5', sends
    // no edit to the model.
    if (editor_.text != before) Apply([&] { model.Type(name, editor_.text.toStdString()); });
    return did + " in " + box->objectName();
  }

  QString SlideKey(PanelModel& model, QSlider* slider, std::mt19937& random) {
    const std::string name = slider->objectName().toStdString();
    const int position = model.Position(name);
    // The limits come from the model, so a slider with other limits is caught when Home or End is
    // pressed.
    const ControlState& state = model.Control(name);
    static const std::pair<Qt::Key, const char*> kKeys[] = {
        {Qt::Key_Home, "Home"}, {Qt::Key_End, "End"}, {Qt::Key_Left, "Left"}, {Qt::Key_Right, "Right"}};
    const auto& [key, key_name] = kKeys[std::uniform_int_distribution<size_t>(0, 3)(random)];
    QTest::keyClick(slider, key);
    int now = position;
    if (key == Qt::Key_Home) now = state.minimum;
    if (key == Qt::Key_End) now = state.maximum;
    if (key == Qt::Key_Left) now = std::max(position - 1, state.minimum);
    if (key == Qt::Key_Right) now = std::min(position + 1, state.maximum);
    // One action for both calls: if Slide throws, EndSlide is not called and one error is
    // recorded.
    Apply([&] {
      model.Slide(name, now);
      model.EndSlide(name);
    });
    return QString(key_name) + " on " + slider->objectName();
  }

  void Tab(PanelModel& model, QWidget* from) {
    QTest::keyClick(from, Qt::Key_Tab);
    // Only a text box has an edit to end; Tab from a slider or a list leaves the model alone.
    if (qobject_cast<QLineEdit*>(from) != nullptr) Apply([&] { model.EndEdit(); });
    // A box entered with Tab has its whole text selected.
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) editor_.Reset(box->text(), true);
  }

  // The keyboard leaves `from` for `to`: a box it leaves ends its edit.
  void LeaveFocus(PanelModel& model, QWidget* from, QWidget* to) {
    // A click into the box that already has the focus ends no edit; a null `from` passes through
    // the cast as null.
    if (from != to && qobject_cast<QLineEdit*>(from) != nullptr) Apply([&] { model.EndEdit(); });
  }

  // A CalcError from the model is an expected result: its box text joins the list that the
  // recorded boxes must equal. Other exceptions pass through and are not taken for a panel error.
  template <typename Action>
  void Apply(Action action) {
    try {
      action();
    } catch (const CalcError& e) {
      expected_errors_ << QString::fromStdString(ErrorBoxText(e.message()));
    }
  }

  // Where the panel differs from the model: what it shows and what the model
  // holds; empty when nothing does.
  QString Mismatch(const PanelModel& model, const QString& did, int step) {
    const QString where = QStringLiteral("step %1 (%2): ").arg(step).arg(did);
    // Stops at the first control that differs, so one wrong step may have changed more controls
    // than the message names.
    for (const ControlState& control : model.controls()) {
      QWidget* widget = root_->findChild<QWidget*>(QString::fromStdString(control.name));
      const QString name = where + QString::fromStdString(control.name);
      bool same = widget->isEnabled() == control.enabled;
      QString shown = QStringLiteral("enabled %1").arg(widget->isEnabled());
      QString wanted = QStringLiteral("enabled %1").arg(control.enabled);
      if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        same = same && box->text() == QString::fromStdString(control.text);
        shown += " text '" + box->text() + "'";
        wanted += " text '" + QString::fromStdString(control.text) + "'";
      } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
        same = same && slider->value() == control.position;
        shown += QStringLiteral(" at %1").arg(slider->value());
        // A button that cannot be ticked is compared by its enabled state alone.
        wanted += QStringLiteral(" at %1").arg(control.position);
      } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && button->isCheckable()) {
        same = same && button->isChecked() == control.checked;
        shown += QStringLiteral(" ticked %1").arg(button->isChecked());
        wanted += QStringLiteral(" ticked %1").arg(control.checked);
      } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        same = same && list->currentIndex() == control.picked;
        shown += QStringLiteral(" item %1").arg(list->currentIndex());
        wanted += QStringLiteral(" item %1").arg(control.picked);
      }
      if (!same) return name + ": shows " + shown + ", the model holds " + wanted;
    }
    // Both lists grow through the whole run and are compared in order, so a missing, extra or
    // misplaced error shows at the step that caused it.
    if (window_.boxes->errors != expected_errors_) {
      return where + "errors shown: " + window_.boxes->errors.join(" | ") +
             "; the model's: " + expected_errors_.join(" | ");
    }
    return {};
  }

  PanelWindow window_;
  // Points into the window's form, so it is set after each Open() and is not valid after Close().
  QWidget* root_ = nullptr;
  // Describes the focused text box only; it is stale while the focus is elsewhere, and each entry
  // into a box resets it.
  LineEditor editor_;
  QStringList expected_errors_;
};

QTEST_MAIN(PanelTypingTest)
#include "panel_typing_test.moc"
