// The list of start states that the window's start-up code sets on panel
// controls after laying out their forms: states that a form cannot hold.
// The runner's table takes them from this list.
#pragma once

#include <QString>
#include <vector>

#include "document/table_panel.h"

namespace tarvela {

// Applies every entry of the list at `path` to the control it names, in one
// of the tables. An entry names the control, the field it sets ("text",
// "enabled", "checked", "position" or "item", as in tarvela-sim's cases),
// the value and the reason. Throws FormError for an entry that names no
// control, sets what the control does not have, or gives no reason.
void ApplyStartUpList(const QString& path, const std::vector<std::vector<ControlState>*>& tables);

}  // namespace tarvela
