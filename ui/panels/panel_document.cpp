#include "ui/panels/panel_document.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <string>
#include <vector>

#include "document/case_input_error.h"
#include "document/saved_controls.h"

namespace tarvela {

namespace {

// The state of one saved control.
struct Value {
  std::string text;
  bool checked = false;
  int position = 0;
  int picked = -1;
  bool enabled = true;

  bool operator==(const Value&) const = default;
};

// The saved controls of one panel as widgets, their state read and written
// together.
class PanelControls {
 public:
  PanelControls(CalculationMode mode, const QWidget& root) : saved_(SavedControls(mode)) {
    for (const SavedControl& control : saved_) {
      QWidget* widget = root.findChild<QWidget*>(QString::fromStdString(control.name));
      if (widget == nullptr) throw std::logic_error("the panel has no control " + control.name);
      widgets_.push_back(widget);
      ControlState definition;
      definition.name = control.name;
      definition.kind = control.kind;
      if (auto* list = qobject_cast<QComboBox*>(widget)) {
        for (int i = 0; i < list->count(); ++i) definition.items.push_back(list->itemText(i).toStdString());
      }
      if (auto* slider = qobject_cast<QSlider*>(widget)) {
        definition.minimum = slider->minimum();
        definition.maximum = slider->maximum();
      }
      definitions_.push_back(std::move(definition));
    }
  }

  const std::vector<SavedControl>& saved() const { return saved_; }
  const std::vector<ControlState>& definitions() const { return definitions_; }

  std::vector<Value> Read() const {
    std::vector<Value> values(widgets_.size());
    for (size_t i = 0; i < widgets_.size(); ++i) {
      QWidget* widget = widgets_[i];
      Value& value = values[i];
      value.enabled = widget->isEnabled();
      if (auto* box = qobject_cast<QLineEdit*>(widget)) value.text = box->text().toStdString();
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) value.checked = button->isChecked();
      if (auto* slider = qobject_cast<QSlider*>(widget)) value.position = slider->value();
      if (auto* list = qobject_cast<QComboBox*>(widget)) value.picked = list->currentIndex();
    }
    return values;
  }

  // The text boxes and sliders report their changes to the handlers that
  // couple them: those reports are held back. Check boxes, radio buttons and
  // lists run their handlers on the user's clicks and picks only.
  void Write(const std::vector<Value>& values) const {
    for (size_t i = 0; i < widgets_.size(); ++i) {
      QWidget* widget = widgets_[i];
      const Value& value = values[i];
      const QSignalBlocker quiet(widget);
      if (auto* box = qobject_cast<QLineEdit*>(widget)) box->setText(QString::fromStdString(value.text));
      if (auto* slider = qobject_cast<QSlider*>(widget)) slider->setValue(value.position);
      if (auto* list = qobject_cast<QComboBox*>(widget)) list->setCurrentIndex(value.picked);
    }
    // Radio buttons after the rest, the chosen one last, so that choosing it
    // clears the others.
    for (int pass = 0; pass < 2; ++pass) {
      for (size_t i = 0; i < widgets_.size(); ++i) {
        if (auto* button = qobject_cast<QAbstractButton*>(widgets_[i]); button && values[i].checked == (pass == 1)) {
          button->setChecked(values[i].checked);
        }
      }
    }
    for (size_t i = 0; i < widgets_.size(); ++i) widgets_[i]->setEnabled(values[i].enabled);
  }

 private:
  const std::vector<SavedControl>& saved_;
  std::vector<QWidget*> widgets_;
  std::vector<ControlState> definitions_;
};

// The line's controls, set on a copy of the panel's state.
class StagedPanel : public ControlTarget {
 public:
  StagedPanel(const PanelControls& controls, std::vector<Value> values)
      : controls_(controls), values_(std::move(values)) {}

  const std::vector<Value>& values() const { return values_; }

  const ControlState* Definition(std::string_view name) const override {
    const auto& definitions = controls_.definitions();
    const auto it = std::find_if(definitions.begin(), definitions.end(),
                                 [name](const ControlState& control) { return control.name == name; });
    return it == definitions.end() ? nullptr : &*it;
  }
  void SetText(std::string_view control, std::string text) override {
    if (Definition(control)->kind == ControlKind::kLabel) {
      throw ControlRefusal(std::string(control), std::string(control) + " has no text to set",
                           "у этого элемента нет текста");
    }
    At(control).text = std::move(text);
  }
  void SetChecked(std::string_view control, bool checked) override { At(control).checked = checked; }
  void SetEnabled(std::string_view control, bool enabled) override {
    // A control that no handler disables is always enabled.
    const size_t i = IndexOf(control);
    if (!enabled && !controls_.saved()[i].keeps_enabled) {
      throw ControlRefusal(std::string(control), std::string(control) + " cannot be disabled",
                           "этот элемент всегда доступен");
    }
    values_[i].enabled = enabled;
  }
  void SetPosition(std::string_view control, int32_t position) override { At(control).position = position; }
  void Pick(std::string_view list, int index) override { At(list).picked = index; }
  void Choose(std::string_view radio_button) override {
    for (size_t i = 0; i < values_.size(); ++i) {
      if (controls_.saved()[i].kind == ControlKind::kRadioButton) values_[i].checked = false;
    }
    At(radio_button).checked = true;
  }

 private:
  size_t IndexOf(std::string_view name) const {
    return static_cast<size_t>(Definition(name) - controls_.definitions().data());
  }
  Value& At(std::string_view name) { return values_[IndexOf(name)]; }

  const PanelControls& controls_;
  std::vector<Value> values_;
};

// The first control whose state differs, or none.
std::optional<size_t> FirstDifference(const std::vector<Value>& a, const std::vector<Value>& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return i;
  }
  return std::nullopt;
}

}  // namespace

CaseLine ApplyDocument(const nlohmann::ordered_json& line, CalculationMode mode, QWidget* root) {
  const PanelControls controls(mode, *root);
  const std::vector<Value> before = controls.Read();
  StagedPanel staged(controls, before);
  const CaseLine result = ReadCaseLine(line, staged);
  controls.Write(staged.values());
  // A value a widget cannot hold (a radio group with none chosen, a text
  // beyond a box's length) shows as a difference: the panel goes back.
  if (const std::optional<size_t> differs = FirstDifference(controls.Read(), staged.values())) {
    controls.Write(before);
    const std::string& name = controls.saved()[*differs].name;
    throw ControlRefusal(name, name + ": the window cannot hold this state",
                         "такое состояние элемент принять не может");
  }
  return result;
}

void CopyPanelState(const QWidget& from, const QWidget& to, CalculationMode mode) {
  PanelControls(mode, to).Write(PanelControls(mode, from).Read());
}

}  // namespace tarvela
