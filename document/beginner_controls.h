// A beginner's answers as a case line of the manual mode, its controls in
// the short form a saved document uses, so that the window's panel and the
// runner's table take them as they take an opened file.
#pragma once

#include <nlohmann/json.hpp>

#include "calc/month/beginner_answers.h"

namespace tarvela {

// {"mode": "manual", "controls": {...}}: the manual panel's case line that
// the answers stand for (ManualPanelFor from the panel's start state).
nlohmann::ordered_json ManualLineFor(const BeginnerAnswers& answers);

}  // namespace tarvela
