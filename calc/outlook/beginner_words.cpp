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
// случае из двадцати — меньше …", or why there is no such sentence; in
// lower case and without a full stop, to stand alone or after a colon.
std::string WhereItLands(const BeginnerFigures& at, const BeginnerAnswers& answers, std::string_view separator) {
  const SweepFigures& f = at.figures;
  if (at.error) {
    std::string error = *at.error;
    while (!error.empty() && error.back() == '.') error.pop_back();
    return "расчёт невозможен: " + error;
  }
  if (f.NothingTraded()) return "депозита слишком мало, чтобы торговать: ни в одном прогоне не было ни одной сделки";
  if (!f.final_deposit) return "все прогоны прервались с ошибкой";
  const auto& finals = *f.final_deposit;
  std::string text = "через " + CountedNoun(static_cast<uint64_t>(answers.months), kMonthsNoun);
  if (answers.withdrawal > 0 && answers.months > 1) {
    text += ", снимая " + MoneyText(answers.withdrawal, separator) + " в месяц,";
  }
  const std::string median = MoneyText(finals[2], separator), low = MoneyText(finals[0], separator);
  if (finals[2] <= 0) {
    text += " больше чем в половине случаев от депозита не останется ничего";
  } else if (finals[0] == finals[2]) {
    // Half of the runs and one in twenty end on the same sum: "больше" and
    // "меньше" would contradict each other.
    text += " в половине случаев и в одном случае из двадцати депозит будет одним и тем же: " + median;
  } else if (finals[0] <= 0) {
    text += " в половине случаев депозит будет больше " + median +
            ", в одном случае из двадцати от депозита не останется ничего";
  } else {
    text += " в половине случаев депозит будет больше " + median + ", в одном случае из двадцати — меньше " + low;
  }
  if (f.failed > 0) {
    text +=
        " (из " + GroupedCount(f.runs - f.failed) + " " + NounAfter(f.runs - f.failed, kOfRunsNoun) + " без ошибки)";
  }
  return text;
}

// The first letter in upper case: the sentences start with one of "ч",
// "д", "в" or "р".
std::string Capitalised(const std::string& text) {
  static constexpr std::pair<const char*, const char*> kFirst[] = {{"ч", "Ч"}, {"д", "Д"}, {"в", "В"}, {"р", "Р"}};
  for (const auto& [lower, upper] : kFirst) {
    if (text.rfind(lower, 0) == 0) return upper + text.substr(std::string(lower).size());
  }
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
    passed = " При риске " + passed +
             "\u00a0% не открылось ни одной сделки: под такой риск депозита не хватает "
             "на лот 0.01 (или на его маржу), поэтому " +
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
  words.headline = Capitalised(WhereItLands(asked, result.answers, separator)) + ".";
  words.has_figures = !asked.error && f.final_deposit && !f.NothingTraded();
  if (words.has_figures) {
    words.chances.push_back({"Потерять половину депозита хотя бы раз (просадка от 50 % от максимума)",
                             CountOfRuns(asked.LoseHalf(), f.runs, separator)});
    words.chances.push_back(
        {"Закончить с депозитом меньше начального", CountOfRuns(f.ended_below_start, f.runs, separator)});
    words.chances.push_back({"Слить депозит", CountOfRuns(f.drained, f.runs, separator)});
    if (f.ended_at_cap > 0) {
      words.chances.push_back(
          {"Дорасти до предела расчёта (" + std::string(kAtCapText) + "), дальше которого депозит не считается",
           CountOfRuns(f.ended_at_cap, f.runs, separator)});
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
  if (result.one_more_loss && words.has_figures) {
    const BeginnerFigures& more = *result.one_more_loss;
    std::string text = "Если убыточных сделок будет на одну больше (" + std::to_string(more.losing_in_ten) +
                       " из 10): " + WhereItLands(more, result.answers, separator);
    if (!more.error && more.figures.final_deposit && !more.figures.NothingTraded()) {
      text += "; потерять половину хотя бы раз — " + CountOfRuns(more.LoseHalf(), more.figures.runs, separator);
    }
    words.one_more_loss = text + ".";
  }
  if (result.sensible) words.sensible = SensibleText(*result.sensible, separator);
  // "5 %" never breaks between the number and its sign.
  const auto keep_together = [](std::string& text) {
    for (size_t at = text.find(" %"); at != std::string::npos; at = text.find(" %", at)) text.replace(at, 1, "\u00a0");
  };
  for (std::string* text : {&words.headline, &words.verdict_text, &words.verdict_rule, &words.one_more_loss,
                            &words.sensible, &words.assumptions}) {
    keep_together(*text);
  }
  for (ChanceLine& chance : words.chances) {
    keep_together(chance.what);
    keep_together(chance.count);
  }
  return words;
}

}  // namespace tarvela
