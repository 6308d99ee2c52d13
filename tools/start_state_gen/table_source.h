// Writes the runner's start tables as C++ source: the definitions of
// SimplePanelStartState() and ManualPanelStartState().
#pragma once

#include <string>
#include <vector>

#include "document/table_panel.h"

namespace tarvela {

// `sources` names the files the tables come from, for the file's heading.
// Throws FormError when a name appears twice: the runner finds controls by
// their names across both panels.
std::string TableSource(const std::vector<ControlState>& simple, const std::vector<ControlState>& manual,
                        const std::vector<std::string>& sources);

}  // namespace tarvela
