// The "outlook" object of a case line: the outlook window's settings.
#pragma once

#include <nlohmann/json.hpp>

#include "calc/outlook/outlook.h"

namespace tarvela {

struct OutlookRequest {
  OutlookSettings settings;
  bool seed_given = false;  // otherwise the seed is a clock reading
};

// {"runs": N, "months": M, "seed": S, "withdrawal": W, "goal": G}, every key
// optional, null counting as absent. Throws CaseInputError.
OutlookRequest ReadOutlookRequest(const nlohmann::ordered_json& object);

// The object for the settings, every key given.
nlohmann::ordered_json OutlookRequestJson(const OutlookSettings& settings);

}  // namespace tarvela
