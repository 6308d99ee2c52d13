// What the panels call their inputs: a labelled text box by its label, a
// check box or radio button by its own caption, and a text box, slider or
// list by the label or check box of its row.
#pragma once

#include <QString>
#include <QWidget>
#include <string_view>

namespace tarvela {

// The caption of the control `name` on the panel laid out below `root`;
// empty for a control that no caption names.
QString InputCaption(const QWidget& root, std::string_view name);

}  // namespace tarvela
