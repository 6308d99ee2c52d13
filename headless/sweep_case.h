// The "sweep" object of a runner case, and the sweep's result as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calc/month/simulate_month.h"
#include "calc/outlook/panel_snapshot.h"
#include "calc/outlook/sweep.h"
#include "document/table_panel.h"

namespace tarvela {

struct SweepRequest {
  std::string control;
  std::vector<std::string> values;    // as typed into the control
  std::vector<PanelSnapshot> panels;  // panels[i]: the case's panel with values[i] entered
};

// {"control": NAME, "from": A, "to": B, "step": C} or {"control": NAME,
// "values": [...]}, null counting as absent, read against the panel as the
// case left it: the control must hold a number that the mode's calculation
// reads, be enabled once its tick is on, and every value must be one the
// control can hold (a text box's whole numbers within 32 bits, as its
// handler and the calculation read them). The values are written with the
// given decimal separator and entered into the panel as a user enters them
// (EnterValue: the tick clicked, the text typed and the box left, the item
// picked, the slider moved), so that the handlers move what they move.
// Throws CaseInputError.
SweepRequest ReadSweepRequest(const nlohmann::ordered_json& object, const TablePanel& panel, CalculationMode mode,
                              const std::string& separator);

// {"control": NAME, "points": [{"value", "outlook", "error", "figures"}, ...]}:
// each point's "outlook" and "error" exactly as an outlook case of the panel
// with that value gives them.
nlohmann::ordered_json SweepJson(const SweepResult& result);

}  // namespace tarvela
