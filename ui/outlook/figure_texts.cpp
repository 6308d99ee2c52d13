#include "ui/outlook/figure_texts.h"

#include <cmath>

#include "calc/number/number_text.h"
#include "calc/number/percent_text.h"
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

std::array<std::string, 8> StatsTexts(const OutlookStats& stats, FigureUnit unit) {
  const std::array<double, 8> values = StatsValues(stats);
  std::array<std::string, 8> texts;
  for (size_t i = 0; i < values.size(); ++i) texts[i] = FigureText(values[i], unit);
  const bool capped = unit == FigureUnit::kDeposit && stats.max >= kDepositCap;
  if (capped && stats.mean < kDepositCap) texts.back() = "≥ " + texts.back();
  return texts;
}

}  // namespace tarvela
