/*
 * Turns the state of a panel into one line of JSON. The same templates serve a Panel and a
 * PanelModel: LineOf builds the object, ControlsOf walks the SavedControls list of the mode, and
 * ControlJson picks the value that suits each control's kind. A beginner's line takes its mode and
 * controls from BeginnerLine instead and gets the same format, version and separator around them.
 */
#include "document/document_line.h"

#include <nlohmann/json.hpp>

#include "document/beginner_case.h"
#include "document/case_line.h"
#include "document/outlook_request.h"
#include "document/saved_controls.h"

namespace tarvela {

namespace {

using Json = nlohmann::ordered_json;

// The control's state in the short form the runner takes (a text, a tick, a
// position, an item), as an object when its enabled state goes with it.
template <typename Reader>
Json ControlJson(const Reader& panel, const SavedControl& control) {
  Json value;
  const char* key = nullptr;
  switch (control.kind) {
    case ControlKind::kTextBox:
    case ControlKind::kLabeledTextBox:
      value = panel.Text(control.name);
      key = "text";
      break;
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton:
      value = panel.Checked(control.name);
      key = "checked";
      break;
    case ControlKind::kSlider:
      value = panel.Position(control.name);
      key = "position";
      break;
    case ControlKind::kDropDown:
      value = panel.PickedItem(control.name);
      key = "item";
      break;
    default: break;
  }
  // A bare value is enough here: a ticked chk1 becomes "chk1": true, while a ticked and enabled
  // chk10 becomes {"checked": true, "enabled": true}.
  if (!control.keeps_enabled) return value;
  Json object = Json::object();
  // A label such as Label10 matches no case above and leaves the key null, so its object holds
  // "enabled" alone.
  if (key != nullptr) object[key] = std::move(value);
  object["enabled"] = panel.Enabled(control.name);
  return object;
}

template <typename Reader>
Json ControlsOf(const Reader& panel, CalculationMode mode) {
  Json controls = Json::object();
  // ordered_json keeps the order of insertion, so the controls come out in the order of the
  // SavedControls list.
  for (const SavedControl& control : SavedControls(mode)) controls[control.name] = ControlJson(panel, control);
  return controls;
}

template <typename Reader>
std::string LineOf(const Reader& panel, CalculationMode mode, std::string_view separator,
                   const std::optional<OutlookSettings>& outlook) {
  // Each inner list is a pair that starts with a string, which is what makes nlohmann::json build
  // an object here and not an array.
  Json line = {{"format", kDocumentFormat},
               {"version", ProgramVersion()},
               {"mode", mode == CalculationMode::kManual ? "manual" : "simple"},
               {"separator", std::string(separator)},
               {"controls", ControlsOf(panel, mode)}};
  if (outlook) line["outlook"] = OutlookRequestJson(*outlook);
  // Texts are the user's: a byte that is not UTF-8 is written as U+FFFD
  // rather than failing the save.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

Json SavedControlsJson(const PanelModel& panel, CalculationMode mode) { return ControlsOf(panel, mode); }

const char* ProgramVersion() { return TARVELA_VERSION; }

std::string DocumentLine(const Panel& panel, CalculationMode mode, std::string_view separator,
                         const std::optional<OutlookSettings>& outlook) {
  return LineOf(panel, mode, separator, outlook);
}

std::string DocumentLine(const PanelModel& panel, CalculationMode mode, std::string_view separator,
                         const std::optional<OutlookSettings>& outlook) {
  return LineOf(panel, mode, separator, outlook);
}

std::string BeginnerDocumentLine(const BeginnerAnswers& answers, std::string_view separator) {
  // Not const, because its mode and controls are moved out below.
  Json beginner = BeginnerLine(answers);
  const Json line = {{"format", kDocumentFormat},
                     {"version", ProgramVersion()},
                     {"mode", std::move(beginner["mode"])},
                     {"separator", std::string(separator)},
                     {"controls", std::move(beginner["controls"])}};
  return line.dump();
}

}  // namespace tarvela
