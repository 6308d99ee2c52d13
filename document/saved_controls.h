// The controls a document keeps for each mode: every control of the panel
// whose state the user or the panel's handlers can change. Results (week
// labels, the loss count, the log) are not kept: a calculation makes them.
#pragma once

#include <string>
#include <vector>

#include "calc/month/simulate_month.h"
#include "document/control_state.h"

namespace tarvela {

struct SavedControl {
  std::string name;
  ControlKind kind;
  bool keeps_enabled;  // a handler enables and disables it
};

// In the order a document lists them.
const std::vector<SavedControl>& SavedControls(CalculationMode mode);

}  // namespace tarvela
