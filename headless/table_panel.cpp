/*
 * Keeps the controls as a table in memory and answers the calculations' reads by name and kind.
 * The start table is built once from the simple and the manual start state, and each panel works
 * on its own copy of it. Typed reads and label writes go through Get, which throws UnknownControl
 * for a missing name or a wrong kind, whereas Find answers a missing name with nullptr. Log lines
 * and notices collect in the order they arrive.
 */
#include "headless/table_panel.h"

namespace tarvela {

namespace {

using Index = std::unordered_map<std::string_view, size_t>;

struct StartTable {
  std::vector<ControlState> controls;
  std::shared_ptr<const Index> index;

  // The index comes after both lists are joined: a vector that grows moves its strings, which
  // could leave the views dangling.
  StartTable() {
    controls = SimplePanelStartState();
    const auto& manual = ManualPanelStartState();
    // The manual controls follow the simple ones. Since emplace keeps the first entry for a name,
    // a name in both lists would find the simple panel's control.
    controls.insert(controls.end(), manual.begin(), manual.end());
    auto built = std::make_shared<Index>();
    // The views point into the names of this table, which lives as long as
    // the program; each panel copies the states but shares the index.
    for (size_t i = 0; i < controls.size(); ++i) built->emplace(controls[i].name, i);
    index = std::move(built);
  }
};

// Built at the first call; the language runs this initialization once even when threads arrive
// together.
const StartTable& Start() {
  static const StartTable table;
  return table;
}

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kLabel: return "label";
    case ControlKind::kTextBox: return "text box";
    case ControlKind::kLabeledTextBox: return "labelled text box";
    case ControlKind::kCheckBox: return "check box";
    case ControlKind::kRadioButton: return "radio button";
    case ControlKind::kDropDown: return "drop-down list";
    case ControlKind::kSlider: return "slider";
    case ControlKind::kButton: return "button";
    case ControlKind::kInnerPanel: return "panel";
    case ControlKind::kFrame: return "frame";
  }
  // Reached only by a value outside the enumerators, as each of them has its case.
  return "control";
}

// The match runs one way: a radio button can be read as a check box, but a check box asked for as
// a radio button is refused.
bool KindFits(ControlKind actual, ControlKind wanted) {
  if (actual == wanted) return true;
  // A labelled text box is a text box; a check box and a radio button both tick.
  if (wanted == ControlKind::kTextBox) return actual == ControlKind::kLabeledTextBox;
  if (wanted == ControlKind::kCheckBox) return actual == ControlKind::kRadioButton;
  return false;
}

}  // namespace

// The shared index holds positions, so controls_ must keep the start table's length and order. A
// control whose name is changed is still found under its old one.
TablePanel::TablePanel() : controls_(Start().controls), index_(Start().index) {}

ControlState* TablePanel::Find(std::string_view name) {
  const auto it = index_->find(name);
  return it == index_->end() ? nullptr : &controls_[it->second];
}

const ControlState* TablePanel::Find(std::string_view name) const {
  const auto it = index_->find(name);
  return it == index_->end() ? nullptr : &controls_[it->second];
}

const ControlState& TablePanel::Get(std::string_view name, ControlKind kind) const {
  const ControlState* state = Find(name);
  if (state == nullptr) throw UnknownControl("no control named " + std::string(name));
  if (!KindFits(state->kind, kind)) {
    throw UnknownControl(std::string(name) + " is not a " + KindName(kind));
  }
  return *state;
}

ControlState& TablePanel::Get(std::string_view name, ControlKind kind) {
  // The const overload does the checks; the cast only takes back the const added here.
  return const_cast<ControlState&>(static_cast<const TablePanel*>(this)->Get(name, kind));
}

std::string TablePanel::Text(std::string_view control) const { return Get(control, ControlKind::kTextBox).text; }

bool TablePanel::Checked(std::string_view control) const { return Get(control, ControlKind::kCheckBox).checked; }

bool TablePanel::Enabled(std::string_view control) const {
  // Uses Find rather than Get because a control of any kind has an enabled state.
  const ControlState* state = Find(control);
  if (state == nullptr) throw UnknownControl("no control named " + std::string(control));
  return state->enabled;
}

int32_t TablePanel::Position(std::string_view control) const { return Get(control, ControlKind::kSlider).position; }

std::string TablePanel::PickedItem(std::string_view control) const {
  const ControlState& list = Get(control, ControlKind::kDropDown);
  // With three items 0 to 2 are picks; -1, the default for nothing picked, or 3 gives an empty
  // text.
  if (list.picked < 0 || list.picked >= static_cast<int>(list.items.size())) return {};
  return list.items[static_cast<size_t>(list.picked)];
}

void TablePanel::AppendLog(std::string line) { log_.push_back(std::move(line)); }

void TablePanel::SetLabel(std::string_view label, std::string text) {
  Get(label, ControlKind::kLabel).text = std::move(text);
}

std::string TablePanel::LabelText(std::string_view label) const { return Get(label, ControlKind::kLabel).text; }

void TablePanel::ShowNotice(const std::string& text) { notices_.push_back(text); }

void TablePanel::Choose(std::string_view radio_button) {
  // Looked up first, so that a wrong name throws before any button is cleared.
  ControlState& chosen = Get(radio_button, ControlKind::kRadioButton);
  for (ControlState& other : controls_) {
    if (other.kind == ControlKind::kRadioButton) other.checked = false;
  }
  // Set after the loop, which clears the chosen button along with the others.
  chosen.checked = true;
}

}  // namespace tarvela
