// An outlook's figures as a table for reading (the runner's --text).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tarvela {

// The table of a result's "outlook" object; numbers to two decimals with the
// given decimal separator.
std::string OutlookTable(const nlohmann::ordered_json& outlook, const std::string& separator);

}  // namespace tarvela
