// Writes a panel as the program's document: one case line that the runner
// replays, with the format and the program's version.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "calc/month/beginner_answers.h"
#include "calc/month/panel.h"
#include "calc/month/simulate_month.h"
#include "calc/outlook/outlook.h"
#include "calc/panel_model/panel_model.h"

namespace tarvela {

// The saved controls of `mode` as `panel` holds them now, the separator the
// texts were typed with and, when given, the outlook's settings; no line
// break at the end.
std::string DocumentLine(const Panel& panel, CalculationMode mode, std::string_view separator,
                         const std::optional<OutlookSettings>& outlook);
// The same of a panel's model.
std::string DocumentLine(const PanelModel& panel, CalculationMode mode, std::string_view separator,
                         const std::optional<OutlookSettings>& outlook);
// Its saved controls alone, as the line's "controls" object.
nlohmann::ordered_json SavedControlsJson(const PanelModel& panel, CalculationMode mode);

// The beginner's panel as a document: its answers as BeginnerLine gives
// them, with the format, the version and `separator`; no line break.
std::string BeginnerDocumentLine(const BeginnerAnswers& answers, std::string_view separator);

// The program's version that documents carry.
const char* ProgramVersion();

}  // namespace tarvela
