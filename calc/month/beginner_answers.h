// A beginner's answers. The manual panel they stand for is the one the
// answers leave when entered as a user enters them (ManualPanelFor), so
// the beginner's panel, the runner and "Показать на ручной панели" cannot
// disagree about what was asked.
#pragma once

#include <cstdint>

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

}  // namespace tarvela
