/*
 * Builds a manual case line by applying the answers to the manual panel's start model and saving
 * the resulting controls.
 */
#include "document/beginner_controls.h"

#include "calc/outlook/beginner_outlook.h"
#include "document/beginner_case.h"
#include "document/document_line.h"

namespace tarvela {

nlohmann::ordered_json ManualLineFor(const BeginnerAnswers& answers) {
  return {{"mode", "manual"},
          {"controls", SavedControlsJson(ManualPanelFor(ManualStartModel(), answers), CalculationMode::kManual)}};
}

}  // namespace tarvela
