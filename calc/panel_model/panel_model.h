// What a calculation panel does when the user types, ticks, picks or moves a
// slider, without a window: the enabling of the simple panel's losing-trades
// group and of the manual panel's risk option, and the manual panel's four
// text boxes each coupled with a slider. The window's panels show what it
// leaves; the sweeps and the beginner's answer enter their values through it
// as a user enters them.
//
// One rule is the program's own: a number being typed is never rewritten
// midway. While the user edits a text box, the handlers run after every
// change and the slider follows, but a text they would write back into that
// box waits until the edit ends (the box loses the keyboard, Enter, or the
// panel is read), and a later change that needs none drops it. So "20" typed
// digit by digit stays "20", where rewriting after the "2" would have made
// it "40".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/panel_model/control_state.h"

namespace tarvela {

class PanelModel {
 public:
  // A slider and the text box that mirrors it.
  struct Coupling {
    std::string_view slider;
    std::string_view box;
  };

  // One panel's controls, with their kinds, ranges, items and states.
  explicit PanelModel(std::vector<ControlState> controls);

  const std::vector<ControlState>& controls() const { return controls_; }
  // The control of that name; std::logic_error when the panel has none.
  const ControlState& Control(std::string_view name) const;
  // The same, to set from outside (a view reading its widgets, a document):
  // no handler runs.
  ControlState& Restate(std::string_view name);
  // Read as a calculation reads a panel: a list's picked item as its text.
  const std::string& Text(std::string_view control) const { return Control(control).text; }
  bool Checked(std::string_view control) const { return Control(control).checked; }
  bool Enabled(std::string_view control) const { return Control(control).enabled; }
  int32_t Position(std::string_view control) const { return Control(control).position; }
  std::string PickedItem(std::string_view list) const;

  // The user's actions. Each runs the handlers it raises, in their order and
  // nesting. A text that does not convert stops them with CalcError, and
  // what was done before stays done: the box keeps its text and the slider
  // stays. An action on a disabled control, or on a control of another kind
  // or out of its range, is a fault of the caller (std::logic_error). Every
  // action but typing into the same box ends the edit of a box first.

  // The user changed a text box's text (a key, a paste, a cut, an undo);
  // `text` is its whole new text. The box is being edited from then on.
  void Type(std::string_view box, std::string text);
  // The edit ends: the text waiting for it, if any, is written into the box.
  void EndEdit();
  // The user ticked or unticked a check box (a click: the tick changes).
  void Tick(std::string_view check_box, bool checked);
  // The user chose a radio button; the others of the panel are cleared.
  void Choose(std::string_view radio_button);
  // The user picked a list's item, with the mouse or the keys, whether or
  // not it was already picked.
  void Pick(std::string_view list, int index);
  // One step of the user's movement of a slider, to `position`.
  void Slide(std::string_view slider, int32_t position);
  // The user's movement of the slider ends: it reports once more, whether or
  // not the position changed.
  void EndSlide(std::string_view slider);

  // The box being edited (empty: none) and the text waiting for its edit to
  // end.
  const std::string& editing() const { return editing_; }
  const std::optional<std::string>& waiting() const { return waiting_; }
  // The box being edited was set by other means: its edit is over and
  // nothing waits.
  void ForgetEdit();

 private:
  ControlState& At(std::string_view name, ControlKind kind);
  ControlState* Find(std::string_view name);
  // What the user may act on: the control exists, is of that kind and is
  // enabled.
  ControlState& Usable(std::string_view name, ControlKind kind);
  void Enable(std::string_view name, bool enabled);

  // Setting a box's text or a slider's position as a handler does: an
  // unchanged value reports nothing, a changed one runs the control's
  // handler.
  void SetText(const Coupling& coupling, std::string text);
  void SetPosition(const Coupling& coupling, int32_t position);

  // The handlers, as the panels name them.
  void chk9Click();
  void cbb2Change();
  void chk13Click();
  // TrackBar6Change, TrackBar2Change, TrackBar3Change, TrackBar4Change: the
  // slider's position written into its box.
  void SliderChange(const Coupling& coupling);
  // edt10Change, edt3Change, edt4Change, edt6Change: the box's number,
  // clamped to the slider's range, set as the slider's position.
  void TextChange(const Coupling& coupling);
  void ChangeOf(std::string_view control);

  std::vector<ControlState> controls_;
  std::string editing_;
  std::optional<std::string> waiting_;
};

}  // namespace tarvela
