// The "sweep" object of a runner case, and the sweep's result as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calc/month/simulate_month.h"
#include "calc/outlook/sweep.h"
#include "document/table_panel.h"

namespace tarvela {

struct SweepRequest {
  std::string control;
  std::vector<std::string> values;  // as typed into the control
};

// {"control": NAME, "from": A, "to": B, "step": C} or {"control": NAME,
// "values": [...]}, null counting as absent, read against the panel as the
// case left it: the control must hold a number that the mode's calculation
// reads, and every value must be one the control can hold. The values are
// written as a user types them, with the given decimal separator. Throws
// CaseInputError.
SweepRequest ReadSweepRequest(const nlohmann::ordered_json& object, const TablePanel& panel, CalculationMode mode,
                              const std::string& separator);

// {"control": NAME, "points": [{"value", "outlook", "error", "figures"}, ...]}:
// each point's "outlook" and "error" exactly as an outlook case of the panel
// with that value gives them.
nlohmann::ordered_json SweepJson(const SweepResult& result);

}  // namespace tarvela
