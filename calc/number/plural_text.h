// A noun after a count, in the form Russian gives it: 1 прогон, 2 прогона,
// 5 прогонов, 11 прогонов, 21 прогон, 22 прогона. Each use names the three
// forms of its own case, so "из 21 прогона" and "в 21 торговом дне" come
// from the same rule.
#pragma once

#include <cstdint>
#include <string>

namespace tarvela {

struct NounForms {
  const char* one;   // after 1, 21, 101 … (not 11)
  const char* few;   // after 2–4, 22–24 … (not 12–14), and after a fraction
  const char* many;  // after 0, 5–20, 25–30 …, 11–14, 111–114 …
};

// Nominative: "1 прогон, 2 прогона, 5 прогонов".
inline constexpr NounForms kRunsNoun{"прогон", "прогона", "прогонов"};
inline constexpr NounForms kValuesNoun{"значение", "значения", "значений"};
inline constexpr NounForms kTradesNoun{"сделка", "сделки", "сделок"};
inline constexpr NounForms kMonthsNoun{"месяц", "месяца", "месяцев"};
inline constexpr NounForms kDaysNoun{"день", "дня", "дней"};
inline constexpr NounForms kCalendarDaysNoun{"календарный день", "календарных дня", "календарных дней"};
inline constexpr NounForms kTradingDaysNoun{"торговый день", "торговых дня", "торговых дней"};
// Genitive, after "из": "из 1 прогона, из 5 прогонов".
inline constexpr NounForms kOfRunsNoun{"прогона", "прогонов", "прогонов"};
inline constexpr NounForms kOfValuesNoun{"значения", "значений", "значений"};
inline constexpr NounForms kOfTradingDaysNoun{"торгового дня", "торговых дней", "торговых дней"};
// Prepositional, after "в": "в 1 торговом дне, в 5 торговых днях".
inline constexpr NounForms kInTradingDaysNoun{"торговом дне", "торговых днях", "торговых днях"};

// The form that follows the whole number `count`.
const char* NounAfter(uint64_t count, const NounForms& forms);
// "count noun", the count grouped as GroupedCount writes it: "10 000 прогонов".
std::string CountedNoun(uint64_t count, const NounForms& forms);

}  // namespace tarvela
