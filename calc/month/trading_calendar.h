// The trading month: 4 weeks of 5 trading days, 20 days in all. A slot is
// one trading day of an outlook's horizon, counted from 1 over its months;
// slot 0 is the start.
#pragma once

#include <cstdint>

namespace tarvela {

inline constexpr int kWeeks = 4;
inline constexpr int kDaysPerWeek = 5;
inline constexpr int kTradingDays = kWeeks * kDaysPerWeek;
inline constexpr int kSlotsPerMonth = kTradingDays;

// The calendar day of slot t, weekends counted: 7·⌊(t − 1)/5⌋ + ((t − 1)
// mod 5) + 1; 0 for t = 0.
constexpr int32_t CalendarDayOfSlot(int32_t slot) {
  if (slot == 0) return 0;
  return 7 * ((slot - 1) / kDaysPerWeek) + (slot - 1) % kDaysPerWeek + 1;
}

}  // namespace tarvela
