// "Теория лосей": the month's losing trades scattered over its 20 trading
// days by a walk that tosses a coin day after day.
#pragma once

#include <array>
#include <cstdint>

#include "calc/month/random_source.h"
#include "calc/month/trading_calendar.h"

namespace tarvela {

// Losing trades placed on each trading day, indexed by day number 1 to 20.
class LossDays {
 public:
  uint8_t& operator[](int day) { return days_[static_cast<size_t>(day - 1)]; }
  uint8_t operator[](int day) const { return days_[static_cast<size_t>(day - 1)]; }
  void Clear() { days_.fill(0); }
  int Total() const {
    int total = 0;
    for (uint8_t d : days_) total += d;
    return total;
  }

 private:
  std::array<uint8_t, kTradingDays> days_{};
};

// The coin-toss walk both variants share: from day 1, one toss a pass, until
// `target` tosses have succeeded. On success on_success(days, cursor) places
// the loss (or not) and says whether the cursor moves on; a failed toss always
// moves it on. A target of 0 draws nothing.
template <typename OnSuccess>
LossDays WalkLosses(uint8_t target, RandomSource& random, OnSuccess&& on_success) {
  LossDays days;
  uint8_t placed = 0;
  int cursor = 1;
  while (placed != target) {
    if (cursor > kTradingDays) cursor = 1;
    bool move_on = true;
    if (random.RandomInt(2) == 1) {
      ++placed;
      move_on = on_success(days, cursor);
    }
    if (move_on) ++cursor;
  }
  return days;
}

// Plain variant: every successful toss places a loss on the cursor's day;
// the cursor moves on after every toss.
LossDays ScheduleLosses(uint8_t target, RandomSource& random);

// Capped variant: a successful toss places a loss only while the day holds
// fewer than the cap (asked of cap_source at every successful toss, which may
// throw); the cursor stays on the day until a toss fails.
template <typename CapSource>
LossDays ScheduleLossesCapped(uint8_t target, RandomSource& random, CapSource&& cap_source) {
  return WalkLosses(target, random, [&cap_source](LossDays& days, int cursor) {
    const int32_t cap = cap_source();
    if (cap > static_cast<int32_t>(days[cursor])) ++days[cursor];
    return false;
  });
}

}  // namespace tarvela
