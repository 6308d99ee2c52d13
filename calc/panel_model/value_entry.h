// A value that a sweep or the beginner's answer sets on a panel, entered as a
// user enters it, so that the panel's handlers do with it what they do with
// the user's.
#pragma once

#include <string>
#include <string_view>

#include "calc/panel_model/panel_model.h"

namespace tarvela {

// The check box without whose tick the calculation passes over the
// control's value (the risk box's "Риск на сделку", the losing trades'
// "Включить имитацию появления лосей"); empty for a control without one.
std::string_view TickFor(std::string_view control);

// Whether a user can enter a value into the control once its tick is on: it
// is enabled then (the percentage of losing trades is not while a count per
// week is picked).
bool TakesValue(const PanelModel& panel, std::string_view control);

// Enters `value` as a user does: the control's tick clicked first when it is
// off; a list's item of that text picked; a text box's whole text replaced by
// the value in one change (as a paste over it does) and the box left, once
// more when the handlers wrote another text back (a number beyond the
// slider's end: the slider then stands at its end and the box keeps the
// number); a slider moved to the whole number, the movement
// ending there. A text the box's handler cannot convert throws CalcError; a
// control that takes no value, a list without the item or a position out of
// the slider's range is a fault of the caller (std::logic_error).
void EnterValue(PanelModel& panel, std::string_view control, const std::string& value);

}  // namespace tarvela
