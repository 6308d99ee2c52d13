/*
 * Applies user actions to a panel's controls, together with the changes they set off in other
 * controls. An action checks that the control exists, is of the right kind and is enabled, and
 * then changes it and what depends on it. Coupled sliders and boxes follow each other through
 * SetText and SetPosition. A box being typed into is not overwritten: the text its slider would
 * give it waits in waiting_ until EndEdit, which the actions on other controls call first.
 */
#include "calc/panel_model/panel_model.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "calc/number/number_text.h"

namespace tarvela {

namespace {

// The manual panel's four.
constexpr PanelModel::Coupling kCouplings[] = {
    {"TrackBar6", "edt10"},
    {"TrackBar2", "edt3"},
    {"TrackBar3", "edt4"},
    {"TrackBar4", "edt6"},
};

// Either name of a pair finds it, so a caller that means only the box has to check which side
// matched, as ChangeOf does.
const PanelModel::Coupling* CouplingOf(std::string_view control) {
  for (const PanelModel::Coupling& coupling : kCouplings) {
    if (coupling.slider == control || coupling.box == control) return &coupling;
  }
  return nullptr;
}

bool IsTextBox(ControlKind kind) { return kind == ControlKind::kTextBox || kind == ControlKind::kLabeledTextBox; }

}  // namespace

PanelModel::PanelModel(std::vector<ControlState> controls) : controls_(std::move(controls)) {}

ControlState* PanelModel::Find(std::string_view name) {
  const auto it =
      std::find_if(controls_.begin(), controls_.end(), [name](const ControlState& c) { return c.name == name; });
  return it == controls_.end() ? nullptr : &*it;
}

const ControlState& PanelModel::Control(std::string_view name) const {
  // The cast only lets this share the lookup and its exceptions with At, which modifies nothing;
  // the caller gets a const reference.
  return const_cast<PanelModel*>(this)->At(name, ControlKind::kAny);
}

std::string PanelModel::PickedItem(std::string_view list) const {
  const ControlState& control = Control(list);
  const bool picked = control.picked >= 0 && static_cast<size_t>(control.picked) < control.items.size();
  return picked ? control.items[static_cast<size_t>(control.picked)] : std::string();
}

ControlState& PanelModel::Restate(std::string_view name) { return At(name, ControlKind::kAny); }

ControlState& PanelModel::At(std::string_view name, ControlKind kind) {
  ControlState* control = Find(name);
  if (control == nullptr) throw std::logic_error("the panel has no control " + std::string(name));
  // Asking for kTextBox also accepts a labelled text box, but asking for a labelled one does not
  // accept a plain one.
  const bool fits =
      kind == ControlKind::kAny || control->kind == kind || (kind == ControlKind::kTextBox && IsTextBox(control->kind));
  if (!fits) throw std::logic_error(std::string(name) + " is a control of another kind");
  return *control;
}

// For user actions only. Coupled changes go through At instead, so a disabled box or slider can
// still follow its partner.
ControlState& PanelModel::Usable(std::string_view name, ControlKind kind) {
  ControlState& control = At(name, kind);
  if (!control.enabled) throw std::logic_error("a user cannot act on the disabled control " + std::string(name));
  return control;
}

void PanelModel::Enable(std::string_view name, bool enabled) { At(name, ControlKind::kAny).enabled = enabled; }

void PanelModel::Type(std::string_view box, std::string text) {
  ControlState& control = Usable(box, ControlKind::kTextBox);
  // Typing on in the same box continues the edit; moving to another box ends the first edit and
  // writes its waiting text. Usable has run by now, so a refused box leaves the earlier edit open.
  if (editing_ != box) {
    EndEdit();
    editing_ = box;
  }
  waiting_.reset();  // what the last change would have written no longer counts
  control.text = std::move(text);
  ChangeOf(box);
}

void PanelModel::EndEdit() {
  if (editing_.empty()) return;
  // editing_ must be empty before SetText runs, or SetText would take the box as still being typed
  // into and put the text back into waiting_. Only SetText fills waiting_, and only for a coupled
  // box, so CouplingOf finds a pair here.
  const std::string box = std::exchange(editing_, {});
  if (std::optional<std::string> text = std::exchange(waiting_, std::nullopt)) SetText(*CouplingOf(box), *text);
}

// Unlike EndEdit, drops the waiting text unwritten, so the box keeps what was typed.
void PanelModel::ForgetEdit() {
  editing_.clear();
  waiting_.reset();
}

void PanelModel::Tick(std::string_view check_box, bool checked) {
  EndEdit();
  Usable(check_box, ControlKind::kCheckBox).checked = checked;
  ChangeOf(check_box);
}

// All radio buttons of the panel form one group: choosing one clears the others.
void PanelModel::Choose(std::string_view radio_button) {
  EndEdit();
  Usable(radio_button, ControlKind::kRadioButton);
  for (ControlState& control : controls_) {
    if (control.kind == ControlKind::kRadioButton) control.checked = control.name == radio_button;
  }
}

void PanelModel::Pick(std::string_view list, int index) {
  EndEdit();
  ControlState& control = Usable(list, ControlKind::kDropDown);
  if (index < 0 || static_cast<size_t>(index) >= control.items.size()) {
    throw std::logic_error(std::string(list) + " has no item " + std::to_string(index));
  }
  control.picked = index;
  ChangeOf(list);
}

void PanelModel::Slide(std::string_view slider, int32_t position) {
  EndEdit();
  ControlState& control = Usable(slider, ControlKind::kSlider);
  if (position < control.minimum || position > control.maximum) {
    throw std::logic_error(std::string(slider) + " cannot stand at " + std::to_string(position));
  }
  // A coupled slider moves through SetPosition so that its box follows; the position it already
  // has changes nothing.
  if (const Coupling* coupling = CouplingOf(slider)) {
    SetPosition(*coupling, position);
  } else {
    control.position = position;
  }
}

// Writes the position into the box even if the slider has not moved, which Slide does not do. With
// the slider at its maximum of 100 and 500 typed, the clamped position is unchanged and the box
// keeps 500; this then writes 100.
void PanelModel::EndSlide(std::string_view slider) {
  EndEdit();
  Usable(slider, ControlKind::kSlider);
  if (const Coupling* coupling = CouplingOf(slider)) SliderChange(*coupling);
}

void PanelModel::SetText(const Coupling& coupling, std::string text) {
  ControlState& box = At(coupling.box, ControlKind::kTextBox);
  if (coupling.box == editing_) {
    // The user is typing into it: the text waits for the edit to end.
    if (text != box.text) {
      waiting_ = std::move(text);
    } else {
      // The box already shows this text, so an older waiting one must not be written later.
      waiting_.reset();
    }
    return;
  }
  if (box.text == text) return;
  box.text = std::move(text);
  TextChange(coupling);
}

void PanelModel::SetPosition(const Coupling& coupling, int32_t position) {
  ControlState& slider = At(coupling.slider, ControlKind::kSlider);
  // This test and the one in SetText end the mutual updates. With a maximum of 100 and the slider
  // at 50, typing 500 moves it to 100 and leaves "100" waiting; when the edit ends, that text is
  // written, clamps to 100 again, and the chain stops here.
  if (slider.position == position) return;
  slider.position = position;
  SliderChange(coupling);
}

void PanelModel::ChangeOf(std::string_view control) {
  if (control == "chk9") {
    chk9Click();
  } else if (control == "cbb2") {
    cbb2Change();
  } else if (control == "chk13") {
    chk13Click();
  } else if (const Coupling* coupling = CouplingOf(control); coupling != nullptr && coupling->box == control) {
    TextChange(*coupling);
  }
}

void PanelModel::chk9Click() {
  // Sets Label11 and edt1 whatever cbb2 has picked, while cbb2Change sets the same two by the
  // pick, so the handler that ran last decides their state.
  const bool on = At("chk9", ControlKind::kCheckBox).checked;
  for (const char* name : {"Label10", "cbb2", "Label11", "Label12", "edt1", "chk10", "chk11"}) Enable(name, on);
}

void PanelModel::cbb2Change() {
  const bool percentage = At("cbb2", ControlKind::kDropDown).picked == 0;
  Enable("Label11", percentage);
  Enable("edt1", percentage);
}

void PanelModel::chk13Click() {
  // TrackBar4 and edt6 are a coupled pair and are switched together; their position and text stay
  // as they were.
  if (At("chk13", ControlKind::kCheckBox).checked) {
    Enable("TrackBar4", true);
    Enable("edt6", true);
  } else {
    Enable("edt6", false);
    Enable("TrackBar4", false);
  }
}

void PanelModel::SliderChange(const Coupling& coupling) {
  SetText(coupling, FormatInt(At(coupling.slider, ControlKind::kSlider).position));
}

void PanelModel::TextChange(const Coupling& coupling) {
  const ControlState& slider = At(coupling.slider, ControlKind::kSlider);
  // Clamping gives SetPosition only positions within the slider's range; std::clamp needs minimum
  // to be no larger than maximum.
  const int32_t value =
      std::clamp(ParseInt(At(coupling.box, ControlKind::kTextBox).text), slider.minimum, slider.maximum);
  SetPosition(coupling, value);
}

}  // namespace tarvela
