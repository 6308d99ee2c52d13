#include "calc/outlook/beginner_words.h"

#include "calc/number/percent_text.h"
#include "calc/number/plural_text.h"
#include "calc/outlook/money_text.h"

namespace tarvela {

namespace {

constexpr char kAssumptions[] =
    "Это расчёт по модели, а не обещание: каждая прибыльная сделка приносит одно и то же число пунктов, день с "
    "убыточной сделкой приносит один убыток и никакой прибыли, спреда, комиссии и проскальзывания нет, лот растёт "
    "вместе с депозитом.";

std::string CountOfRuns(uint32_t count, uint32_t runs, std::string_view separator) {
  return GroupedCount(count) + " из " + GroupedCount(runs) + " (" + ShareText(count, runs, separator) + ")";
}

// "через 12 месяцев в половине случаев депозит будет больше …, в одном
// случае из двадцати — меньше …", or why there is no such sentence.
std::string WhereItLands(const BeginnerFigures& at, int32_t months, std::string_view separator) {
  const SweepFigures& f = at.figures;
  if (at.error) return "Расчёт невозможен: " + *at.error;
  if (f.NothingTraded()) {
    return "Депозита слишком мало, чтобы торговать: ни в одном прогоне не было ни одной сделки.";
  }
  if (!f.final_deposit) return "Все прогоны прервались с ошибкой.";
  const auto& finals = *f.final_deposit;
  std::string text = "через " + CountedNoun(static_cast<uint64_t>(months), kMonthsNoun) +
                     " в половине случаев депозит будет больше " + MoneyText(finals[2], separator) +
                     ", в одном случае из двадцати — меньше " + MoneyText(finals[0], separator);
  if (f.failed > 0) {
    text +=
        " (из " + GroupedCount(f.runs - f.failed) + " " + NounAfter(f.runs - f.failed, kOfRunsNoun) + " без ошибки)";
  }
  return text;
}

std::string Capitalised(std::string text) {
  // The sentences start with "через" or "если": the first letter is "ч" or "е".
  if (text.rfind("через", 0) == 0) return "Через" + text.substr(std::string("через").size());
  return text;
}

std::string SensibleText(const SensibleRisk& sensible, std::string_view separator) {
  if (sensible.nothing_trades) {
    return "Депозита не хватает ни на одну сделку даже при риске " + FormatRisk(kHighestRisk) +
           ": торговать с таким депозитом нельзя.";
  }
  // The risks at which the lot comes out 0: "1 и 2 %".
  std::vector<int32_t> idle;
  for (size_t i = 0; i < sensible.by_risk.size(); ++i) {
    if (sensible.by_risk[i].NothingTraded()) idle.push_back(kLowestRisk + static_cast<int32_t>(i));
  }
  std::string passed;
  for (size_t k = 0; k < idle.size(); ++k) {
    if (k > 0) passed += k + 1 == idle.size() ? " и " : ", ";
    passed += std::to_string(idle[k]);
  }
  if (!passed.empty()) {
    passed = " При риске " + passed + " % сделок не было ни в одном прогоне, так что " +
             (idle.size() == 1 ? "этот риск не рассматривается." : "эти значения не рассматриваются.");
  }
  if (!sensible.risk) {
    // The lowest risk that trades, when the lowest ones trade nothing.
    int32_t lowest = kLowestRisk;
    while (lowest < kHighestRisk && sensible.by_risk[static_cast<size_t>(lowest - kLowestRisk)].NothingTraded()) {
      ++lowest;
    }
    return "Разумного риска нет: даже при " + FormatRisk(lowest) + " риск потерять половину больше 5 %." + passed;
  }
  const SweepFigures& at = sensible.by_risk[static_cast<size_t>(*sensible.risk - kLowestRisk)];
  return "Разумный риск — " + FormatRisk(*sensible.risk) +
         " на сделку: самый большой от 1 до 10 %, при котором потерять половину депозита хотя бы раз можно не "
         "чаще чем в 5 % прогонов; при нём — " +
         CountOfRuns(at.drawdown_at_least_percent[kHalfDrawdown], at.runs, separator) + "." + passed;
}

}  // namespace

std::string FormatRisk(int32_t percent) { return std::to_string(percent) + " %"; }

std::string GroupedCount(uint64_t count) {
  std::string text = std::to_string(count);
  if (text.size() > 4) {
    for (size_t at = text.size(); at > 3;) text.insert(at -= 3, "\u00a0");
  }
  return text;
}

const char* VerdictColourName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kGreen: return "зелёный";
    case Verdict::kYellow: return "жёлтый";
    case Verdict::kRed: return "красный";
  }
  return "";
}

BeginnerWords WordsOf(const BeginnerResult& result, std::string_view separator) {
  BeginnerWords words;
  const BeginnerFigures& asked = result.asked;
  const SweepFigures& f = asked.figures;
  words.assumptions = kAssumptions;
  words.headline = Capitalised(WhereItLands(asked, result.answers.months, separator)) + ".";
  words.has_figures = !asked.error && f.final_deposit && !f.NothingTraded();
  if (words.has_figures) {
    words.chances.push_back({"Потерять половину депозита хотя бы раз (просадка от 50 % от максимума)",
                             CountOfRuns(asked.LoseHalf(), f.runs, separator)});
    words.chances.push_back(
        {"Закончить с депозитом меньше начального", CountOfRuns(f.ended_below_start, f.runs, separator)});
    words.chances.push_back({"Слить депозит", CountOfRuns(f.drained, f.runs, separator)});
    if (f.runaway > 0) {
      words.chances.push_back(
          {"Дорасти до предела расчёта (" + std::string(kAtCapText) + ")", CountOfRuns(f.runaway, f.runs, separator)});
    }
    if (f.failed > 0)
      words.chances.push_back({"Прерваться с ошибкой расчёта", CountOfRuns(f.failed, f.runs, separator)});
    words.verdict = VerdictOf(asked);
    switch (words.verdict) {
      case Verdict::kGreen: words.verdict_text = "Зелёный: потерять половину депозита маловероятно."; break;
      case Verdict::kYellow: words.verdict_text = "Жёлтый: потерять половину депозита вполне возможно."; break;
      case Verdict::kRed: words.verdict_text = "Красный: велика вероятность потерять половину депозита."; break;
    }
    words.verdict_rule =
        "Правило: зелёный — потеря половины не больше чем в 5 % прогонов, жёлтый — не больше чем в 20 %, красный — "
        "больше чем в 20 %.";
  }
  if (result.one_more_loss) {
    const BeginnerFigures& more = *result.one_more_loss;
    std::string text = "Если убыточных сделок будет на одну больше (" + std::to_string(more.losing_in_ten) +
                       " из 10): " + WhereItLands(more, result.answers.months, separator);
    if (!more.error && more.figures.final_deposit && !more.figures.NothingTraded()) {
      text += "; потерять половину хотя бы раз — " + CountOfRuns(more.LoseHalf(), more.figures.runs, separator);
    }
    words.one_more_loss = text + ".";
  } else if (result.answers.losing_in_ten >= 10) {
    words.one_more_loss = "Убыточны уже все 10 сделок из 10.";
  }
  if (result.sensible) words.sensible = SensibleText(*result.sensible, separator);
  return words;
}

}  // namespace tarvela
