/*
 * Turns the words of a beginner's answer into lines: headline, chances, then five more in fixed
 * order.
 */
#include "headless/beginner_text.h"

namespace tarvela {

std::string BeginnerText(const nlohmann::ordered_json& beginner) {
  const auto& words = beginner["words"];
  std::string text = words["headline"].get<std::string>() + "\n";
  for (const auto& chance : words["chances"]) text += chance.get<std::string>() + "\n";
  for (const char* key : {"verdict", "verdict_rule", "one_more_loss", "sensible", "assumptions"}) {
    const std::string line = words[key].get<std::string>();
    // An empty text gets no line, not a blank one.
    if (!line.empty()) text += line + "\n";
  }
  return text;
}

}  // namespace tarvela
