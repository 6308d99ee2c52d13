// A panel made of a table of control states: what the calculations see when
// they run without a window. It collects the log lines and notices shown.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "calc/month/panel.h"
#include "calc/month/simulate_month.h"
#include "calc/panel_model/panel_model.h"
#include "document/control_state.h"

namespace tarvela {

// A lookup of a control that the table does not have, or of the wrong kind.
class UnknownControl : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class TablePanel : public Panel, public ControlTarget {
 public:
  // Starts from the start state of both panels.
  TablePanel();
  // Back to the start state with an empty log and no notices; keeps its
  // buffers, so that one panel can serve case after case cheaply.
  void Reset();

  std::string Text(std::string_view control) const override;
  bool Checked(std::string_view control) const override;
  bool Enabled(std::string_view control) const override;
  int32_t Position(std::string_view control) const override;
  std::string PickedItem(std::string_view control) const override;
  void AppendLog(std::string_view line) override;
  void SetLabel(std::string_view label, std::string text) override;
  std::string LabelText(std::string_view label) const override;
  void ShowNotice(const std::string& text) override;

  // The control's kind, captions, items and range as laid out; nullptr when
  // the panels have no control of that name.
  const ControlState* Definition(std::string_view name) const override;
  // The mode's panel as it stands, as its model: for entering values as a
  // user enters them.
  PanelModel Model(CalculationMode mode) const;
  // Every control of both panels, as laid out.
  const std::vector<ControlState>& definitions() const { return *start_; }

  // Setting up a case. The control must exist; no change handler runs.
  void SetText(std::string_view control, std::string text) override;
  void SetChecked(std::string_view control, bool checked) override;
  void SetEnabled(std::string_view control, bool enabled) override;
  void SetPosition(std::string_view control, int32_t position) override;
  void Pick(std::string_view list, int index) override;
  // Chooses a radio button and clears every other one in the table (the
  // manual panel's three are the only radio buttons there are).
  void Choose(std::string_view radio_button) override;

  // The log's lines, in order.
  std::vector<std::string> log() const;
  size_t log_size() const { return log_ends_.size(); }
  std::string_view log_line(size_t i) const;
  const std::vector<std::string>& notices() const { return notices_; }

 private:
  // The state that can change; texts are the start texts until first set,
  // so that a panel is cheap to make.
  struct Live {
    bool checked;
    bool enabled;
    bool text_set;
    int32_t position;
    int picked;
    std::string text;
  };

  size_t IndexOf(std::string_view name, ControlKind kind) const;
  const std::string& CurrentText(size_t index) const;

  const std::vector<ControlState>* start_;
  struct NameHash {
    size_t operator()(std::string_view name) const noexcept;
  };
  using Index = std::unordered_map<std::string_view, size_t, NameHash>;
  friend struct StartTable;

  const Index* index_;
  std::vector<Live> live_;
  // The log's lines one after another, and where each ends: appending a line
  // costs no allocation of its own.
  std::string log_text_;
  std::vector<size_t> log_ends_;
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
