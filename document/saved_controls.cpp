/*
 * Holds, for each mode, the fixed list of panel controls that go into a document, with each one's
 * kind and whether its enabled state is written beside its value. The document writer takes both
 * the order and the shape of its "controls" object from these lists.
 */
#include "document/saved_controls.h"

namespace tarvela {

namespace {

constexpr ControlKind kLabel = ControlKind::kLabel;
constexpr ControlKind kText = ControlKind::kTextBox;
constexpr ControlKind kLabeledText = ControlKind::kLabeledTextBox;
constexpr ControlKind kCheck = ControlKind::kCheckBox;
constexpr ControlKind kRadio = ControlKind::kRadioButton;
constexpr ControlKind kList = ControlKind::kDropDown;
constexpr ControlKind kSlider = ControlKind::kSlider;

}  // namespace

// Both lists are built once, on the first call, and the references stay good until the program
// ends. The kind decides which getter ControlJson calls, so it has to fit the panel's control: a
// TablePanel throws UnknownControl when Position is asked of a text box. The last flag is true
// where a handler switches the control on and off; reading a case line runs no handler, so the
// line itself must carry that state.
const std::vector<SavedControl>& SavedControls(CalculationMode mode) {
  // chk9 enables the losing-trades group, cbb2 the percentage.
  static const std::vector<SavedControl> simple = {
      {"LabeledEdit1", kLabeledText, false},
      {"LabeledEdit5", kLabeledText, false},
      {"LabeledEdit2", kLabeledText, false},
      {"cbb1", kList, false},
      {"chk6", kCheck, false},
      {"chk1", kCheck, false},
      {"chk2", kCheck, false},
      {"chk3", kCheck, false},
      {"chk4", kCheck, false},
      {"chk5", kCheck, false},
      {"chk8", kCheck, false},
      {"chk7", kCheck, false},
      {"chk9", kCheck, false},
      {"Label10", kLabel, true},
      {"cbb2", kList, true},
      {"Label12", kLabel, true},
      {"Label11", kLabel, true},
      {"edt1", kText, true},
      {"chk10", kCheck, true},
      {"chk11", kCheck, true},
  };
  // chk13 enables the risk per trade.
  static const std::vector<SavedControl> manual = {
      {"LabeledEdit3", kLabeledText, false},
      {"LabeledEdit6", kLabeledText, false},
      {"LabeledEdit4", kLabeledText, false},
      {"TrackBar6", kSlider, false},
      {"edt10", kText, false},
      {"TrackBar2", kSlider, false},
      {"edt3", kText, false},
      {"TrackBar3", kSlider, false},
      {"edt4", kText, false},
      {"rb1", kRadio, false},
      {"rb2", kRadio, false},
      {"rb3", kRadio, false},
      {"edt5", kText, false},
      {"chk13", kCheck, false},
      {"TrackBar4", kSlider, true},
      {"edt6", kText, true},
  };
  // A mode other than kManual gets the simple list, in step with LineOf, which names it "simple".
  return mode == CalculationMode::kManual ? manual : simple;
}

}  // namespace tarvela
