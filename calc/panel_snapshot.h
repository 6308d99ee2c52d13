// A copy of what a calculation reads from its panel, taken on the window
// thread, so that the outlook's worker threads can play the month without
// touching the window.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "calc/panel.h"

namespace tarvela {

// Which of the two calculations a panel runs.
enum class CalculationMode { kSimple, kManual };

struct ControlValue {
  std::string text;  // a text box's text, or a drop-down list's picked item
  bool checked = false;
  bool enabled = true;
  int32_t position = 0;
};

struct PanelSnapshot {
  std::map<std::string, ControlValue, std::less<>> controls;
};

// Reads every control that the mode's calculation reads, as the calculation
// reads it (texts of text boxes, picked items, ticks, enabling, positions).
PanelSnapshot TakeSnapshot(const Panel& panel, CalculationMode mode);

}  // namespace tarvela
