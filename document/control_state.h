// What a case line's controls are set on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/panel_model/control_state.h"

namespace tarvela {

// What a case line's "controls" set: the runner's table of both panels, or a
// panel of the window. Definition gives a control's kind, items and range,
// nullptr for a name the target does not take; the setters get only names
// it defines, with values that fit the definition.
class ControlTarget {
 public:
  virtual ~ControlTarget() = default;
  virtual const ControlState* Definition(std::string_view name) const = 0;
  virtual void SetText(std::string_view control, std::string text) = 0;
  virtual void SetChecked(std::string_view control, bool checked) = 0;
  virtual void SetEnabled(std::string_view control, bool enabled) = 0;
  virtual void SetPosition(std::string_view control, int32_t position) = 0;
  virtual void Pick(std::string_view list, int index) = 0;
  // Chooses a radio button and clears the others.
  virtual void Choose(std::string_view radio_button) = 0;
};

}  // namespace tarvela
