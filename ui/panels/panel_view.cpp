/*
 * Keeps one panel's widgets and its PanelModel in step, the widgets holding the state between
 * actions. A user's signal reaches Act with a control's name and a change to make; Act copies the
 * widgets into the model, applies the change there and writes the outcome back. Ending an edit
 * takes the same read, change and show steps outside Act. Widgets and model controls are paired by
 * index, and showing_ separates slider reports caused by writing back from the user's own.
 */
#include "ui/panels/panel_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <stdexcept>
#include <string>

#include "document/table_panel.h"
#include "ui/common/message_boxes.h"

namespace tarvela {

namespace {

std::vector<ControlState> StartControls(CalculationMode mode) {
  return mode == CalculationMode::kSimple ? SimplePanelStartState() : ManualPanelStartState();
}

}  // namespace

// Widgets are gathered in the order of the model's controls, since the loops below pair the two
// lists by index alone.
PanelView::PanelView(QWidget* root, CalculationMode mode) : QObject(root), root_(root), model_(StartControls(mode)) {
  for (const ControlState& control : model_.controls()) {
    QWidget* widget = root->findChild<QWidget*>(QString::fromStdString(control.name));
    if (widget == nullptr) throw std::logic_error("the panel has no control " + control.name);
    widgets_.push_back(widget);
  }
  // No control is excepted, so the model starts from what the laid-out form holds, not from the
  // start table.
  Read({});
  Connect();
}

// The constructor makes the view a child of its root, so a search of direct children finds it and
// cannot pick up the view of a panel nested deeper.
PanelView& PanelView::Of(const QWidget& root) {
  auto* view = root.findChild<PanelView*>(QString(), Qt::FindDirectChildrenOnly);
  if (view == nullptr) throw std::logic_error("the panel has no view");
  return *view;
}

void PanelView::FinishEditBelow(const QWidget& root) {
  if (auto* view = root.findChild<PanelView*>(QString(), Qt::FindDirectChildrenOnly)) view->FinishEdit();
}

void PanelView::Connect() {
  for (size_t i = 0; i < widgets_.size(); ++i) {
    // A copy, because the connected lambdas capture it and run long after this loop has ended.
    const std::string name = model_.controls()[i].name;
    QWidget* widget = widgets_[i];
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
      // A key, a paste, a cut, an undo: the user's edits, never setText.
      connect(box, &QLineEdit::textEdited, this, [this, name](const QString& text) {
        Act(name, [&name, text](PanelModel& model) { model.Type(name, text.toStdString()); });
      });
      // Enter ends the edit with the keyboard still in the box; the FocusOut that comes later then
      // finds no open edit and does nothing.
      connect(box, &QLineEdit::returnPressed, this, &PanelView::FinishEdit);
      box->installEventFilter(this);
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
      // Radio buttons are tested before other buttons, as they are QAbstractButtons too. The
      // clicked signal is not sent by setChecked, so Show cannot start an action through it.
      connect(radio, &QAbstractButton::clicked, this,
              [this, name] { Act(name, [&name](PanelModel& model) { model.Choose(name); }); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && button->isCheckable()) {
      connect(button, &QAbstractButton::clicked, this, [this, name](bool checked) {
        Act(name, [&name, checked](PanelModel& model) { model.Tick(name, checked); });
      });
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      // Sent for the user's picks only; the setCurrentIndex call in Show does not raise it.
      connect(list, &QComboBox::activated, this,
              [this, name](int index) { Act(name, [&name, index](PanelModel& model) { model.Pick(name, index); }); });
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
      connect(slider, &QSlider::valueChanged, this, [this, name](int position) {
        // valueChanged is sent for setValue as well, so without this test a slider moved by Show
        // would start a new action from inside the current one.
        if (showing_) return;
        Act(name, [&name, position](PanelModel& model) { model.Slide(name, position); });
      });
      // A movement of the user's ends after a key, a click on the track, a
      // turn of the wheel or a drag: the slider reports once more.
      const auto ended = [this, name] { Act(name, [&name](PanelModel& model) { model.EndSlide(name); }); };
      connect(slider, &QSlider::sliderReleased, this, ended);
      // Qt sends actionTriggered before the slider's value is updated. The zero timer puts the end
      // of the movement after the valueChanged that belongs to it, so Slide comes before EndSlide.
      connect(slider, &QSlider::actionTriggered, this, [this, ended] { QTimer::singleShot(0, this, ended); });
    }
  }
}

bool PanelView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !model_.editing().empty() &&
      watched->objectName().toStdString() == model_.editing()) {
    // The box's own context menu (a paste) keeps the edit going; any other
    // loss of the keyboard (Tab, a click elsewhere, another window, the
    // menu bar) ends it.
    const QWidget* popup = QApplication::activePopupWidget();
    // The focus reason alone is not enough, as other popups give it too; the popup must also be a
    // child of this very box.
    const bool own_menu = static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason && popup != nullptr &&
                          popup->parentWidget() == watched;
    if (!own_menu) FinishEdit();
  }
  // The event is passed on in either case, so the box still handles its own loss of focus.
  return QObject::eventFilter(watched, event);
}

void PanelView::FinishEdit() {
  // With no edit open this returns before touching anything, so callers need not check first.
  if (model_.editing().empty()) return;
  Read({});
  model_.EndEdit();
  Show();
}

PanelModel PanelView::Model() {
  FinishEdit();
  // FinishEdit reads nothing when no edit is open, so the widgets are read here in any case. The
  // model is returned by value: the caller may change its copy without moving the panel.
  Read({});
  return model_;
}

void PanelView::Act(std::string_view acted, const std::function<void(PanelModel&)>& action) {
  RunHandler(root_, [this, acted, &action] {
    // The acted widget already shows its new value, so it is left out and the model keeps the old
    // one: for a slider moved from 3 to 4, the model still holds 3 when Slide is called with 4.
    Read(acted);
    // What the handlers did before an error stays done, and shows before
    // the error box does.
    struct ShowAfter {
      PanelView* view;
      // A destructor runs on a normal return and during unwinding alike, so one call serves both
      // ways out.
      ~ShowAfter() { view->Show(); }
    } show_after{this};
    action(model_);
  });
}

void PanelView::Read(std::string_view except) {
  for (size_t i = 0; i < widgets_.size(); ++i) {
    QWidget* widget = widgets_[i];
    ControlState& control = model_.Restate(model_.controls()[i].name);
    // Measured up to the root only: disabling the whole panel or its window does not make each
    // control count as disabled. This is read for the acted control too.
    control.enabled = widget->isEnabledTo(root_);
    if (control.name == except) continue;  // the user's action sets it
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
      std::string text = box->text().toStdString();
      // Set by other means while the user was typing: that edit is over.
      if (control.name == model_.editing() && text != control.text) model_.ForgetEdit();
      control.text = std::move(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      control.checked = button->isChecked();
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
      control.position = slider->value();
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      control.picked = list->currentIndex();
    }
  }
}

// Writes only what differs. Setting even an equal text would move the cursor and drop the undo
// history of the box being typed in.
void PanelView::Show() {
  showing_ = true;
  for (size_t i = 0; i < widgets_.size(); ++i) {
    QWidget* widget = widgets_[i];
    const ControlState& control = model_.controls()[i];
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
      const QString text = QString::fromStdString(control.text);
      if (box->text() != text) box->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      if (button->isChecked() != control.checked) {
        // An exclusive radio button is cleared only with its exclusivity off.
        const bool exclusive = button->autoExclusive();
        // Exclusivity stays on when a button is being checked, so Qt clears its siblings and later
        // turns of the loop find them already unchecked.
        button->setAutoExclusive(exclusive && control.checked);
        button->setChecked(control.checked);
        button->setAutoExclusive(exclusive);
      }
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
      if (slider->value() != control.position) slider->setValue(control.position);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      if (list->currentIndex() != control.picked) list->setCurrentIndex(control.picked);
    }
    if (widget->isEnabledTo(root_) != control.enabled) widget->setEnabled(control.enabled);
  }
  showing_ = false;
}

}  // namespace tarvela
