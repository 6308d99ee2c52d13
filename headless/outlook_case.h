// The outlook's result as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "calc/outlook/outlook.h"
#include "document/outlook_request.h"

namespace tarvela {

// The value, or null when there is none.
template <typename T>
nlohmann::ordered_json OrNull(const std::optional<T>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// The result's "outlook" object. Numbers are written so that they read back
// to the same double.
nlohmann::ordered_json OutlookJson(const OutlookResult& result);

}  // namespace tarvela
