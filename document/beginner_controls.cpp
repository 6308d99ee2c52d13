#include "document/beginner_controls.h"

namespace tarvela {

nlohmann::ordered_json ManualLineFor(const BeginnerAnswers& answers) {
  using Json = nlohmann::ordered_json;
  Json controls = Json::object();
  for (const MappedControl& control : ManualControlsFor(answers)) {
    Json value = Json::object();
    if (control.text) value["text"] = *control.text;
    if (control.position) value["position"] = *control.position;
    if (control.checked) value["checked"] = *control.checked;
    if (control.enabled) value["enabled"] = *control.enabled;
    // A lone state goes in short form, as a document writes it.
    controls[control.name] = value.size() == 1 ? Json(value.begin().value()) : std::move(value);
  }
  return {{"mode", "manual"}, {"controls", std::move(controls)}};
}

}  // namespace tarvela
