// The "outlook" object of a runner case, and the outlook's result as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "calc/outlook/outlook.h"

namespace tarvela {

struct OutlookRequest {
  OutlookSettings settings;
  bool seed_given = false;  // otherwise the seed is a clock reading
};

// {"runs": N, "months": M, "seed": S, "withdrawal": W, "goal": G}, every key
// optional, null counting as absent. Throws CaseInputError.
OutlookRequest ReadOutlookRequest(const nlohmann::ordered_json& object);

// The value, or null when there is none.
template <typename T>
nlohmann::ordered_json OrNull(const std::optional<T>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// The result's "outlook" object. Numbers are written so that they read back
// to the same double.
nlohmann::ordered_json OutlookJson(const OutlookResult& result);

}  // namespace tarvela
