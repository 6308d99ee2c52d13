/*
 * Drives a PanelModel through the calls that a user's actions map to, so that ticks, picks, typing
 * and slides run the panel's own handlers. EnterValue turns on the control's tick and then acts by
 * the control's kind; TakesValue tries the same tick on a copy and reads back only the enabling.
 */
#include "calc/panel_model/value_entry.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace tarvela {

std::string_view TickFor(std::string_view control) {
  if (control == "edt6") return "chk13";
  if (control == "cbb2" || control == "edt1") return "chk9";
  return {};
}

namespace {

void TickOn(PanelModel& panel, std::string_view control) {
  const std::string_view tick = TickFor(control);
  if (!tick.empty() && !panel.Control(tick).checked) panel.Tick(tick, true);
}

}  // namespace

bool TakesValue(const PanelModel& panel, std::string_view control) {
  // The tick goes to a copy, so asking the question leaves the caller's panel and its unfinished
  // edit untouched.
  PanelModel ticked = panel;
  ticked.EndEdit();
  TickOn(ticked, control);
  return ticked.Control(control).enabled;
}

void EnterValue(PanelModel& panel, std::string_view control, const std::string& value) {
  TickOn(panel, control);
  const ControlState& state = panel.Control(control);
  switch (state.kind) {
    case ControlKind::kDropDown: {
      const auto item = std::find(state.items.begin(), state.items.end(), value);
      if (item == state.items.end()) throw std::logic_error(std::string(control) + " has no item " + value);
      panel.Pick(control, static_cast<int>(item - state.items.begin()));
      break;
    }
    case ControlKind::kTextBox:
    case ControlKind::kLabeledTextBox:
      panel.Type(control, value);
      panel.EndEdit();
      if (panel.Control(control).text != value) {
        panel.Type(control, value);
        panel.EndEdit();
      }
      break;
    case ControlKind::kSlider: {
      int32_t position = 0;
      const char* end = value.data() + value.size();
      const auto [stop, error] = std::from_chars(value.data(), end, position);
      // The whole text must be used up, so "12.5" and "5 " are refused, and from_chars takes no
      // leading plus; a number beyond int32_t comes back as an error instead of wrapping.
      if (error != std::errc() || stop != end || value.empty()) {
        throw std::logic_error(std::string(control) + ": a position must be a whole number, not " + value);
      }
      panel.Slide(control, position);
      panel.EndSlide(control);
      break;
    }
    default: throw std::logic_error(std::string(control) + " takes no value");
  }
}

}  // namespace tarvela
