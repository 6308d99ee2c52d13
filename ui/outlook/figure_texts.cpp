#include "ui/outlook/figure_texts.h"

#include <cmath>

#include "calc/number/calc_error.h"
#include "calc/number/number_text.h"
#include "calc/number/percent_text.h"
#include "calc/number/plural_text.h"
#include "calc/number/rounding.h"
#include "ui/outlook/deposit_scale.h"

namespace tarvela {

std::string HundredthsText(double value) { return FormatReal(std::fabs(value) < 1e13 ? Round2(value) : value); }

std::string FigureText(double value, FigureUnit unit) {
  // Sums beyond the cap come only from deposits beyond what the calculation
  // holds: they are bounds, not sums.
  const bool money = unit == FigureUnit::kMoney || unit == FigureUnit::kDeposit;
  if (money && value >= kDepositCap) return kAtCapText;
  // Percentages to two decimals that never round into a claim (a fall of
  // 99,99986 % is not "100 %"); from a million on in millions and so on.
  if (unit == FigureUnit::kPercent && std::fabs(value) < 1e6) return PercentText(value);
  const DepositScale scale = ScaleFor(value);
  std::string text = HundredthsText(value / scale.divisor);
  if (*scale.unit != '\0') text = text + ' ' + scale.unit;
  if (unit == FigureUnit::kPercent) text += " %";
  return text;
}

uint32_t RunsAtCap(const OutlookResult& result) {
  uint32_t count = 0;
  for (const OutlookRun& run : result.runs) count += EndsAtCap(run) ? 1u : 0u;
  return count;
}

std::string CountOfText(uint64_t count, uint64_t total) {
  return std::to_string(count) + " из " + std::to_string(total) + " (" + ShareText(count, total) + ")";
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
  } else if (text.find("' is not a valid floating point value") != std::string_view::npos) {
    meaning = "текст в кавычках не читается как число";
  } else if (text.find("' is not a valid integer value") != std::string_view::npos) {
    meaning = "текст в кавычках не читается как целое число";
  }
  return meaning == nullptr ? box_text : box_text + " (" + meaning + ")";
}

std::array<std::string, 8> StatsTexts(const OutlookStats& stats, FigureUnit unit) {
  const std::array<double, 8> values = StatsValues(stats);
  std::array<std::string, 8> texts;
  for (size_t i = 0; i < values.size(); ++i) texts[i] = FigureText(values[i], unit);
  const bool capped = unit == FigureUnit::kDeposit && stats.max >= kDepositCap;
  if (capped && stats.mean < kDepositCap) texts.back() = "≥ " + texts.back();
  return texts;
}

}  // namespace tarvela
