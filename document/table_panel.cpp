/*
 * Keeps a panel in memory as two parallel vectors: a constant start table that the panels share,
 * and each panel's own live state, which the setters change and Reset puts back. Getters and
 * setters turn a name into an index through IndexOf, which also checks the kind, and that one
 * index serves both vectors. Log lines are kept end to end in a single string with a list of their
 * end offsets.
 */
#include "document/table_panel.h"

namespace tarvela {

// FNV-1a: control names are a few ASCII characters, and the calculations
// look them up hundreds of times a run.
size_t TablePanel::NameHash::operator()(std::string_view name) const noexcept {
  uint64_t hash = 14695981039346656037ull;
  // The cast keeps a negative char from spreading its sign into the upper bits. The product is
  // meant to wrap at 64 bits.
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return static_cast<size_t>(hash);
}

// The start state of both panels in one vector, the simple panel's controls first, with an index
// by name over it. The vector must not change once the index is filled, since the index's keys are
// views of its strings. emplace keeps the first entry for a name, so a simple control would win
// over a manual one of the same name.
struct StartTable {
  std::vector<ControlState> controls;
  TablePanel::Index index;

  StartTable() {
    controls = SimplePanelStartState();
    const auto& manual = ManualPanelStartState();
    controls.insert(controls.end(), manual.begin(), manual.end());
    // The views point into the names of this table, which lives as long as
    // the program.
    for (size_t i = 0; i < controls.size(); ++i) index.emplace(controls[i].name, i);
  }
};

namespace {

const StartTable& Start() {
  // Built on first use, and by one thread only even if several make their first panel at once.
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
    case ControlKind::kAny: return "control";
  }
  return "control";
}

// The match goes one way: a wanted check box accepts a radio button, but a wanted radio button
// does not accept a check box, which Choose relies on.
bool KindFits(ControlKind actual, ControlKind wanted) {
  if (actual == wanted || wanted == ControlKind::kAny) return true;
  // A labelled text box is a text box; a check box and a radio button both tick.
  if (wanted == ControlKind::kTextBox) return actual == ControlKind::kLabeledTextBox;
  if (wanted == ControlKind::kCheckBox) return actual == ControlKind::kRadioButton;
  return false;
}

}  // namespace

TablePanel::TablePanel() : start_(&Start().controls), index_(&Start().index) {
  // A month with every line writes about 200 lines of 40 bytes.
  log_text_.reserve(8192);
  // 200 lines of 40 bytes make 8000, just under the 8192 above, and 256 leaves room for their
  // ends.
  log_ends_.reserve(256);
  Reset();
}

void TablePanel::Reset() {
  // Changes the size only on the first call; later the same Live entries, with their strings, are
  // used again.
  live_.resize(start_->size());
  for (size_t i = 0; i < live_.size(); ++i) {
    const ControlState& c = (*start_)[i];
    Live& live = live_[i];
    live.checked = c.checked;
    live.enabled = c.enabled;
    // The start text is not copied: with this flag off, CurrentText reads it from the start table.
    live.text_set = false;
    live.position = c.position;
    live.picked = c.picked;
    live.text.clear();
  }
  log_text_.clear();
  log_ends_.clear();
  notices_.clear();
}

const ControlState* TablePanel::Definition(std::string_view name) const {
  const auto it = index_->find(name);
  return it == index_->end() ? nullptr : &(*start_)[it->second];
}

// Throws UnknownControl for a name that is not in the table or a kind that does not fit, so
// callers can use the index on live_ and start_ without a check of their own.
size_t TablePanel::IndexOf(std::string_view name, ControlKind kind) const {
  const auto it = index_->find(name);
  if (it == index_->end()) throw UnknownControl("no control named " + std::string(name));
  if (!KindFits((*start_)[it->second].kind, kind)) {
    throw UnknownControl(std::string(name) + " is not a " + KindName(kind));
  }
  return it->second;
}

const std::string& TablePanel::CurrentText(size_t index) const {
  // The flag decides, not an empty text: a text box set to "" stays empty and does not fall back
  // to its start text.
  return live_[index].text_set ? live_[index].text : (*start_)[index].text;
}

std::string TablePanel::Text(std::string_view control) const {
  return CurrentText(IndexOf(control, ControlKind::kTextBox));
}

bool TablePanel::Checked(std::string_view control) const {
  return live_[IndexOf(control, ControlKind::kCheckBox)].checked;
}

bool TablePanel::Enabled(std::string_view control) const { return live_[IndexOf(control, ControlKind::kAny)].enabled; }

int32_t TablePanel::Position(std::string_view control) const {
  return live_[IndexOf(control, ControlKind::kSlider)].position;
}

std::string TablePanel::PickedItem(std::string_view control) const {
  const size_t i = IndexOf(control, ControlKind::kDropDown);
  const auto& items = (*start_)[i].items;
  const int picked = live_[i].picked;
  // No valid pick, such as -1, or 3 in a list of three items, reads as an empty text.
  if (picked < 0 || picked >= static_cast<int>(items.size())) return {};
  return items[static_cast<size_t>(picked)];
}

PanelModel TablePanel::Model(CalculationMode mode) const {
  std::vector<ControlState> controls =
      mode == CalculationMode::kSimple ? SimplePanelStartState() : ManualPanelStartState();
  for (ControlState& control : controls) {
    // The index is into the table of both panels, not into this mode's copy, so each control is
    // looked up by name. Name, kind, items and range stay as the copy has them.
    const size_t i = IndexOf(control.name, ControlKind::kAny);
    const Live& live = live_[i];
    control.text = CurrentText(i);
    control.checked = live.checked;
    control.enabled = live.enabled;
    control.position = live.position;
    control.picked = live.picked;
  }
  return PanelModel(std::move(controls));
}

void TablePanel::AppendLog(std::string_view line) {
  log_text_.append(line);
  // Taken after the append, so it is the line's end: "ab" and then "cde" give 2 and 5.
  log_ends_.push_back(log_text_.size());
}

std::string_view TablePanel::log_line(size_t i) const {
  const size_t begin = i == 0 ? 0 : log_ends_[i - 1];
  return std::string_view(log_text_).substr(begin, log_ends_[i] - begin);
}

std::vector<std::string> TablePanel::log() const {
  std::vector<std::string> lines;
  lines.reserve(log_size());
  for (size_t i = 0; i < log_size(); ++i) lines.emplace_back(log_line(i));
  return lines;
}

void TablePanel::SetLabel(std::string_view label, std::string text) {
  Live& live = live_[IndexOf(label, ControlKind::kLabel)];
  live.text = std::move(text);
  live.text_set = true;
}

std::string TablePanel::LabelText(std::string_view label) const {
  return CurrentText(IndexOf(label, ControlKind::kLabel));
}

void TablePanel::ShowNotice(const std::string& text) { notices_.push_back(text); }

void TablePanel::SetText(std::string_view control, std::string text) {
  // Wider than Text, which reads text boxes only: a control of any kind, a label too, can be given
  // a text.
  Live& live = live_[IndexOf(control, ControlKind::kAny)];
  live.text = std::move(text);
  live.text_set = true;
}

void TablePanel::SetChecked(std::string_view control, bool checked) {
  live_[IndexOf(control, ControlKind::kCheckBox)].checked = checked;
}

void TablePanel::SetEnabled(std::string_view control, bool enabled) {
  live_[IndexOf(control, ControlKind::kAny)].enabled = enabled;
}

void TablePanel::SetPosition(std::string_view control, int32_t position) {
  live_[IndexOf(control, ControlKind::kSlider)].position = position;
}

// The index is stored as given; PickedItem answers one outside the list with an empty text.
void TablePanel::Pick(std::string_view list, int index) { live_[IndexOf(list, ControlKind::kDropDown)].picked = index; }

void TablePanel::Choose(std::string_view radio_button) {
  // Looked up before anything is cleared, so a wrong name throws and leaves the present choice as
  // it was.
  const size_t chosen = IndexOf(radio_button, ControlKind::kRadioButton);
  for (size_t i = 0; i < live_.size(); ++i) {
    if ((*start_)[i].kind == ControlKind::kRadioButton) live_[i].checked = false;
  }
  live_[chosen].checked = true;
}

}  // namespace tarvela
