// A calculation panel of the window and the document: a case line's
// controls set on the panel exactly as the line gives them.
#pragma once

#include <QWidget>
#include <nlohmann/json.hpp>

#include "calc/month/simulate_month.h"
#include "document/case_line.h"

namespace tarvela {

// Reads `line` (whose mode is `mode`) and sets its controls on the panel
// laid out below `root`, with no change handler running, so that every
// control ends as the line says. Throws CaseInputError when the line cannot
// be read or a control cannot hold its value; the panel is then as it was.
CaseLine ApplyDocument(const nlohmann::ordered_json& line, CalculationMode mode, QWidget* root);

// Sets what a document keeps of the panel below `to` as it stands on the
// panel of the same mode below `from`, with no change handler running.
void CopyPanelState(const QWidget& from, const QWidget& to, CalculationMode mode);

}  // namespace tarvela
