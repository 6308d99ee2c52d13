// A case line: one JSON object that names a mode, an optional seed and
// separator, the controls of the panels and an outlook. The runner reads
// one a line; the window saves and opens one as its document, with the
// format and the program's version beside it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "calc/month/simulate_month.h"
#include "document/control_state.h"
#include "document/outlook_request.h"

namespace tarvela {

// The format that this program writes and the newest it reads.
// Format 2 plays an outlook's months on mixed seeds (MonthSeed); a format 1
// file opens and is played by that rule too, while a program that knows only
// format 1 refuses format 2 rather than give other figures for it.
inline constexpr int kDocumentFormat = 2;

struct CaseLine {
  CalculationMode mode = CalculationMode::kSimple;
  std::optional<uint32_t> seed;
  std::optional<std::string> separator;
  std::optional<OutlookRequest> outlook;
  std::optional<nlohmann::ordered_json> sweep;  // read by the runner, which knows the panel then
};

// The line's "format" and "version": a newer format than kDocumentFormat is
// refused (CaseInputError).
void CheckDocumentFormat(const nlohmann::ordered_json& line);

// The line's mode; throws CaseInputError when it has none or an unknown one,
// or when its format is newer than kDocumentFormat.
CalculationMode ReadCaseMode(const nlohmann::ordered_json& line);

// Reads the line and sets its controls on `target`, in the line's order; no
// change handler runs. Throws CaseInputError at the first thing wrong, when
// `target` may have been set in part.
CaseLine ReadCaseLine(const nlohmann::ordered_json& line, ControlTarget& target);

}  // namespace tarvela
