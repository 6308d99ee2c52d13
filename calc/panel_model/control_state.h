// A control of a calculation panel: its kind, its range or items as laid out,
// and its state (text, tick, enabling, position, picked item).
#pragma once

#include <cstdint>
#include <string>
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

}  // namespace tarvela
