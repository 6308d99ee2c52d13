#include "calc/month/beginner_answers.h"

#include <algorithm>
#include <utility>

#include "calc/number/number_text.h"

namespace tarvela {

namespace {

// The manual panel's slider ranges, as its form lays them out.
struct SliderRange {
  int32_t minimum;
  int32_t maximum;
};
constexpr SliderRange kEntries{1, 20};    // TrackBar6
constexpr SliderRange kProfit{1, 25};     // TrackBar2
constexpr SliderRange kLoss{5, 30};       // TrackBar3
constexpr SliderRange kRiskRange{5, 40};  // TrackBar4

MappedControl Named(const char* name) {
  MappedControl control;
  control.name = name;
  return control;
}

MappedControl Text(const char* name, std::string text) {
  MappedControl control = Named(name);
  control.text = std::move(text);
  return control;
}

MappedControl Tick(const char* name, bool checked) {
  MappedControl control = Named(name);
  control.checked = checked;
  return control;
}

// A box with the number typed and its slider, which cannot leave its range:
// a number beyond it pulls the slider to the end and stays in the box.
void AddPair(std::vector<MappedControl>& out, const char* slider, const char* box, int32_t value, SliderRange range,
             std::optional<bool> enabled = std::nullopt) {
  MappedControl position = Named(slider);
  position.position = std::clamp(value, range.minimum, range.maximum);
  position.enabled = enabled;
  out.push_back(std::move(position));
  MappedControl text = Text(box, FormatInt(value));
  text.enabled = enabled;
  out.push_back(std::move(text));
}

}  // namespace

std::vector<MappedControl> ManualControlsFor(const BeginnerAnswers& answers) {
  std::vector<MappedControl> out;
  out.push_back(Text("LabeledEdit3", FormatReal(answers.point_value)));
  out.push_back(Text("LabeledEdit6", FormatReal(answers.margin)));
  out.push_back(Text("LabeledEdit4", FormatReal(answers.deposit)));
  AddPair(out, "TrackBar6", "edt10", answers.trades_a_day, kEntries);
  AddPair(out, "TrackBar2", "edt3", answers.win_points, kProfit);
  AddPair(out, "TrackBar3", "edt4", answers.loss_points, kLoss);
  out.push_back(Tick("rb1", false));
  out.push_back(Tick("rb2", false));
  out.push_back(Tick("rb3", true));
  out.push_back(Text("edt5", FormatInt(10 * answers.losing_in_ten)));
  out.push_back(Tick("chk13", true));
  AddPair(out, "TrackBar4", "edt6", answers.risk_percent, kRiskRange, true);
  return out;
}

}  // namespace tarvela
