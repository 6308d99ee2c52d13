// A panel made of a table of control states: what the calculations see when
// they run without a window. It collects the log lines and notices shown.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "calc/panel.h"

namespace tarvela {

enum class ControlKind { kLabel, kTextBox, kLabeledTextBox, kCheckBox, kRadioButton, kDropDown, kSlider, kButton, kInnerPanel, kFrame };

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

// A lookup of a control that the table does not have, or of the wrong kind.
class UnknownControl : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class TablePanel : public Panel {
 public:
  // Starts from the start state of both panels.
  TablePanel();

  std::string Text(std::string_view control) const override;
  bool Checked(std::string_view control) const override;
  bool Enabled(std::string_view control) const override;
  int32_t Position(std::string_view control) const override;
  std::string PickedItem(std::string_view control) const override;
  void AppendLog(std::string line) override;
  void SetLabel(std::string_view label, std::string text) override;
  std::string LabelText(std::string_view label) const override;
  void ShowNotice(const std::string& text) override;

  // State access for setting up a case, by name; nullptr when unknown.
  ControlState* Find(std::string_view name);
  const ControlState* Find(std::string_view name) const;
  const std::vector<ControlState>& controls() const { return controls_; }

  // Chooses a radio button and clears the other radio buttons of its panel.
  void Choose(std::string_view radio_button);

  const std::vector<std::string>& log() const { return log_; }
  const std::vector<std::string>& notices() const { return notices_; }

 private:
  const ControlState& Get(std::string_view name, ControlKind kind) const;
  ControlState& Get(std::string_view name, ControlKind kind);

  std::vector<ControlState> controls_;
  std::shared_ptr<const std::unordered_map<std::string_view, size_t>> index_;
  std::vector<std::string> log_;
  std::vector<std::string> notices_;
};

// The controls of the simple-mode and the manual-mode panel as the program
// starts, in the panels' order.
const std::vector<ControlState>& SimplePanelStartState();
const std::vector<ControlState>& ManualPanelStartState();

// The labels each calculation writes its results into, in display order.
const std::vector<std::string>& SimpleResultLabels();
const std::vector<std::string>& ManualResultLabels();

}  // namespace tarvela
