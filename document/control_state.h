// The controls of the calculation panels as a case line names them: their
// kinds and their state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvela {

enum class ControlKind {
  kLabel,
  kTextBox,
  kLabeledTextBox,
  kCheckBox,
  kRadioButton,
  kDropDown,
  kSlider,
  kButton,
  kInnerPanel,
  kFrame,
  kAny  // in lookups only: a control of any kind
};

// A control as laid out at start.
struct ControlState {
  std::string name;
  ControlKind kind = ControlKind::kLabel;
  std::string text;     // text of a text box; caption of a label, check box, radio button or button
  std::string caption;  // the caption label of a labelled text box
  bool checked = false;
  bool enabled = true;
  int32_t position = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
  std::vector<std::string> items;  // of a drop-down list
  int picked = -1;                 // index into items
};

// What a case line's "controls" set: the runner's table of both panels, or a
// panel of the window. Definition gives a control's kind, items and range,
// nullptr for a name the target does not take; the setters get only names
// it defines, with values that fit the definition.
class ControlTarget {
 public:
  virtual ~ControlTarget() = default;
  virtual const ControlState* Definition(std::string_view name) const = 0;
  virtual void SetText(std::string_view control, std::string text) = 0;
  virtual void SetChecked(std::string_view control, bool checked) = 0;
  virtual void SetEnabled(std::string_view control, bool enabled) = 0;
  virtual void SetPosition(std::string_view control, int32_t position) = 0;
  virtual void Pick(std::string_view list, int index) = 0;
  // Chooses a radio button and clears the others.
  virtual void Choose(std::string_view radio_button) = 0;
};

}  // namespace tarvela
