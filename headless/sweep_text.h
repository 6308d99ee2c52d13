// A sweep's figures as a table for reading (the runner's --text): one row
// per value.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tarvela {

// The table of a result's "sweep" object; numbers to two decimals with the
// given decimal separator.
std::string SweepTable(const nlohmann::ordered_json& sweep, const std::string& separator);

}  // namespace tarvela
