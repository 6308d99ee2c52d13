/*
 * Turns the outlook's numbers into the Russian text that people read. FigureText is the core: it
 * picks a format by unit and size. FigureTexts runs it over a row through NeighbourTexts, and
 * StatsTexts builds a table row on that. The other functions stand alone, wording counts, shares
 * and failures.
 */
#include "ui/outlook/figure_texts.h"

#include <algorithm>
#include <cmath>

#include "calc/number/calc_error.h"
#include "calc/number/grouped_count.h"
#include "calc/number/number_text.h"
#include "calc/number/percent_text.h"
#include "calc/number/plural_text.h"
#include "calc/number/rounding.h"
#include "ui/outlook/deposit_scale.h"

namespace tarvela {

std::string HundredthsText(double value) { return FormatReal(std::fabs(value) < 1e13 ? Round2(value) : value); }

std::string FigureText(double value, FigureUnit unit, int digits) {
  // Sums beyond the cap come only from deposits beyond what the calculation
  // holds: they are bounds, not sums.
  const bool money = unit == FigureUnit::kMoney || unit == FigureUnit::kDeposit;
  // Tested before any formatting, so a capped sum gives the same text whatever `digits` is.
  if (money && value >= kDepositCap) return kAtCapText;
  // Percentages to two decimals that never round into a claim (a fall of
  // 99,99986 % is not "100 %"); from a million on in millions and so on.
  if (unit == FigureUnit::kPercent && std::fabs(value) < 1e6) return PercentText(value);
  if (unit == FigureUnit::kDays) {
    // Days are counted whole; only their mean has a fraction.
    std::string text = RoundedDigits(value, value == std::floor(value) ? 0 : 2);
    // RoundedDigits writes a point, which gives way to the program's own separator.
    if (const size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, DecimalSeparator());
    // The minus is added only if a non-zero digit survives rounding: -0.004 becomes "0.00" and
    // shows no sign.
    return value < 0 && text.find_first_of("123456789") != std::string::npos ? "-" + text : text;
  }
  // Percentages from a million on also arrive here, so `digits` matters to them as it does to
  // money.
  std::string text = MoneyText(value, DecimalSeparator(), digits);
  if (unit == FigureUnit::kPercent) text += " %";
  return text;
}

std::vector<std::string> FigureTexts(const std::vector<double>& values, FigureUnit unit) {
  // Asking for more digits changes nothing for days or for percentages below a million, as
  // FigureText ignores `digits` there.
  return NeighbourTexts(values, [unit](double value, int digits) { return FigureText(value, unit, digits); });
}

uint32_t RunsAtCap(const OutlookResult& result) {
  uint32_t count = 0;
  for (const OutlookRun& run : result.runs) count += EndsAtCap(run) ? 1u : 0u;
  return count;
}

std::string CountOfText(uint64_t count, uint64_t total) {
  return GroupedCount(count) + " из " + GroupedCount(total) + " (" + ShareText(count, total) + ")";
}

std::string ZeroLotDaysText(uint64_t zero_lot_days, uint64_t days_played) {
  return "Лот 0 в " + CountedNoun(zero_lot_days, kInTradingDaysNoun) + " из " +
         CountedNoun(days_played, kOfTradingDaysNoun) + " (" + ShareText(zero_lot_days, days_played) +
         "): сделок не было.";
}

std::string FailureText(const std::string& box_text) {
  const std::string_view text = box_text;
  const char* meaning = nullptr;
  if (text.starts_with(kInvalidOperationMessage)) {
    meaning = "недопустимое действие с дробными числами: у него нет определённого результата";
  } else if (text.starts_with(kOverflowMessage)) {
    meaning = "переполнение: число вышло за пределы, которые может хранить расчёт";
  } else if (text.starts_with(kDivisionByZeroMessage)) {
    meaning = "деление на ноль";
  } else if (text.find(kRealRest) != std::string_view::npos) {
    // Sought anywhere in the text, not at its start, because the quoted input varies.
    meaning = "текст в кавычках не читается как число";
  } else if (text.find(kIntegerRest) != std::string_view::npos) {
    meaning = "текст в кавычках не читается как целое число";
  }
  // A text that matches none of the known messages is returned unchanged.
  return meaning == nullptr ? box_text : box_text + " (" + meaning + ")";
}

std::array<std::string, 8> StatsTexts(const OutlookStats& stats, FigureUnit unit) {
  const std::array<double, 8> values = StatsValues(stats);
  const std::vector<std::string> row = FigureTexts({values.begin(), values.end()}, unit);
  std::array<std::string, 8> texts;
  // The copy is unchecked: FigureTexts must give no more than eight texts.
  std::copy(row.begin(), row.end(), texts.begin());
  const bool capped = unit == FigureUnit::kDeposit && stats.max >= kDepositCap;
  // The mean is the last of StatsValues, hence back(). A mean at the cap already reads as
  // kAtCapText and gets no mark.
  if (capped && stats.mean < kDepositCap) texts.back() = "≥ " + texts.back();
  return texts;
}

}  // namespace tarvela
