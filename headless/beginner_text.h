// A beginner's answer written for reading: the panel's words.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tarvela {

// From the runner's "beginner" object.
std::string BeginnerText(const nlohmann::ordered_json& beginner);

}  // namespace tarvela
