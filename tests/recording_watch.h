// A month watch that records what it sees, optionally starting the month
// from a deposit of its own.
#pragma once

#include <optional>
#include <vector>

#include "calc/month/month_watch.h"

namespace tarvela {

class RecordingWatch : public MonthWatch {
 public:
  explicit RecordingWatch(std::optional<double> start = std::nullopt) : start_(start) {}

  double StartingDeposit(double field_value) override { return start_.value_or(field_value); }
  void SlotEnded(double deposit) override { slots.push_back(deposit); }
  void LossTaken(Extended money) override { losses.push_back(money); }

  std::vector<double> slots;
  std::vector<Extended> losses;

 private:
  std::optional<double> start_;
};

}  // namespace tarvela
