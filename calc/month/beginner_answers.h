// A beginner's answers and the manual panel they stand for. The beginner's
// panel, the runner and "Показать на ручной панели" all go through
// ManualControlsFor, so they cannot disagree about what was asked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvela {

struct BeginnerAnswers {
  double deposit = 1000;
  int32_t trades_a_day = 3;  // 1–10
  int32_t win_points = 5;
  int32_t loss_points = 15;
  int32_t losing_in_ten = 1;  // 0–9
  int32_t risk_percent = 5;   // 1–10
  // Of a 0.01 lot, as the manual panel's form has them.
  double point_value = 3.17;
  double margin = 80.79;
  // Not on the manual panel: the outlook takes these.
  double withdrawal = 0;
  uint32_t seed = 1;
  int32_t months = 12;  // 1, 3, 6 or 12
  // Not asked: the runs of each outlook (the fuzzer cuts them down).
  uint32_t runs = 10000;

  bool operator==(const BeginnerAnswers&) const = default;
};

// One manual-panel control as the answers leave it; only what applies to its
// kind is set.
struct MappedControl {
  std::string name;
  std::optional<std::string> text;
  std::optional<int32_t> position;
  std::optional<bool> checked;
  std::optional<bool> enabled;

  bool operator==(const MappedControl&) const = default;
};

// The manual panel's controls as its own handlers leave them when the same
// values are typed in: a box keeps the typed number and its slider stands at
// that number clamped to the slider's range (the calculation reads the box,
// and the slider where it turns a percentage into a count). Losing trades go
// in as a percentage; ticking the risk option enables its box and slider.
// Numbers are written with the current decimal separator. Listed in the
// order a document keeps them.
std::vector<MappedControl> ManualControlsFor(const BeginnerAnswers& answers);

}  // namespace tarvela
