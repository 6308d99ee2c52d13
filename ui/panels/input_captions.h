// What the panels call their inputs: a labelled text box by its label, a
// check box or radio button by its own caption, and a text box, slider or
// list by the label or check box of its row.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <string_view>

#include "calc/month/simulate_month.h"

namespace tarvela {

// The caption of the control `name` on the panel laid out below `root`;
// empty for a control that no caption names.
QString InputCaption(const QWidget& root, std::string_view name);

// A control's value as a printout shows it: a text box's text, a list's
// item, a slider's position, "да"/"нет" for a tick, "выбрано"/"нет" for a
// radio button; " (недоступно)" after it when the control is greyed.
QString InputValue(const QWidget& control);

// InputValue of every input a document keeps (its labels aside), in the
// document's order; an edit in progress is finished first.
QStringList InputValues(const QWidget& root, CalculationMode mode);

}  // namespace tarvela
