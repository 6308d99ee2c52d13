// A beginner's answers as a case line's "controls" of the manual mode, in the
// short form a saved document uses, so that the window's panel and the
// runner's table take them as they take an opened file.
#pragma once

#include <nlohmann/json.hpp>

#include "calc/month/beginner_answers.h"

namespace tarvela {

nlohmann::ordered_json BeginnerControlsJson(const BeginnerAnswers& answers);

}  // namespace tarvela
