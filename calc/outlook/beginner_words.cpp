/*
 * Turns a finished BeginnerResult into the Russian sentences of BeginnerWords, computing no
 * outlook of its own. WordsOf drives it: it picks the headline, fills the chances and the verdict
 * when there are figures, then adds the line with one more losing trade and the sensible risk if
 * the result already holds them. WhereItLands is shared by all three outlooks and yields a bare
 * clause, so each caller adds its own opening and full stop. Ordinary spaces before percent signs
 * are replaced at the very end, once every sentence is complete.
 */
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

// The share is taken of the `runs` passed in, and the callers pass the outlook's total, failed
// runs included. The deposit sums of WhereItLands are worded as being out of the runs without an
// error, so the two bases differ as soon as a run fails.
std::string CountOfRuns(uint32_t count, uint32_t runs, std::string_view separator) {
  return GroupedCount(count) + " из " + GroupedCount(runs) + " (" + ShareText(count, runs, separator) + ")";
}

// "через 12 месяцев в половине случаев депозит будет больше …, в одном
// случае из двадцати — меньше …", or why there is no such sentence; in
// lower case and without a full stop, to stand alone or after a colon.
std::string WhereItLands(const SweepFigures& f, const std::optional<std::string>& failure,
                         const BeginnerAnswers& answers, std::string_view separator) {
  if (failure) {
    // The error text may end in a full stop of its own; it is cut off because the callers add one,
    // or go on with the sentence.
    std::string error = *failure;
    while (!error.empty() && error.back() == '.') error.pop_back();
    return "расчёт невозможен: " + error;
  }
  // The order of these two checks matters: runs without a single trade get their own explanation,
  // and only then is a missing final_deposit put down to errors. Past both, the optional can be
  // dereferenced.
  if (f.NothingTraded()) return "депозита слишком мало, чтобы торговать: ни в одном прогоне не было ни одной сделки";
  if (!f.final_deposit) return "все прогоны прервались с ошибкой";
  const auto& finals = *f.final_deposit;
  std::string text = "через " + CountedNoun(static_cast<uint64_t>(answers.months), kMonthsNoun);
  // The comma at the end closes the inserted phrase before the clause that follows. With a single
  // month the withdrawal is left unmentioned, even if one is set.
  if (answers.withdrawal > 0 && answers.months > 1) {
    text += ", снимая " + MoneyText(answers.withdrawal, separator) + " в месяц,";
  }
  // finals[2] is worded as the sum half of the runs exceed, and finals[0] as the sum one run in
  // twenty falls below.
  const std::string median = MoneyText(finals[2], separator), low = MoneyText(finals[0], separator);
  // The cases go from the worst down, and the order counts. With 0 and 0 the equality test would
  // also hold and would announce a deposit of 0, so the lost median is tested first. With a low of
  // 0 and a median of 500 only the third case fits, since "less than 0" would say nothing.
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
  // With 10 000 runs of which 3 failed, the clause names 9997 as the number the sums refer to.
  if (f.failed > 0) {
    text +=
        " (из " + GroupedCount(f.runs - f.failed) + " " + NounAfter(f.runs - f.failed, kOfRunsNoun) + " без ошибки)";
  }
  return text;
}

// The first letter in upper case: the sentences start with one of "ч",
// "д", "в" or "р".
std::string Capitalised(const std::string& text) {
  // In UTF-8 each of these letters takes two bytes, so changing the case of the first char would
  // not work; the whole letter is compared and replaced as a string. A sentence opening with a
  // letter outside this table is returned unchanged, so a new opening in WhereItLands needs its
  // letter here.
  static constexpr std::pair<const char*, const char*> kFirst[] = {{"ч", "Ч"}, {"д", "Д"}, {"в", "В"}, {"р", "Р"}};
  for (const auto& [lower, upper] : kFirst) {
    if (text.rfind(lower, 0) == 0) return upper + text.substr(std::string(lower).size());
  }
  return text;
}

// "1 %", "1 и 2 %", "1–3 %", "1, 3 и 5–7 %": runs of neighbouring risks as
// ranges.
std::string RisksText(const std::vector<int32_t>& risks) {
  // The risks must come in ascending order without repeats, and there must be at least one, or
  // only the percent sign is left; the callers check for an empty list first.
  std::vector<std::string> parts;
  for (size_t k = 0; k < risks.size();) {
    size_t last = k;
    while (last + 1 < risks.size() && risks[last + 1] == risks[last] + 1) ++last;
    // A range needs three neighbours or more. For 1, 2 the inner loop stops with last = k + 1, so
    // both are listed singly; for 5, 6, 7 it stops at k + 2 and gives one range.
    if (last >= k + 2) {
      parts.push_back(std::to_string(risks[k]) + "–" + std::to_string(risks[last]));
    } else {
      for (size_t i = k; i <= last; ++i) parts.push_back(std::to_string(risks[i]));
    }
    k = last + 1;
  }
  std::string text;
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) text += k + 1 == parts.size() ? " и " : ", ";
    text += parts[k];
  }
  return text + " %";
}

// The risks at which no trade opens, and why they are left out; empty when
// a trade opens at every risk.
std::string IdleRisksText(const TradeOpening& opening) {
  std::vector<int32_t> idle;
  for (size_t i = 0; i < opening.opens_at_risk.size(); ++i) {
    if (!opening.opens_at_risk[i]) idle.push_back(kLowestRisk + static_cast<int32_t>(i));
  }
  if (idle.empty()) return {};
  // Starts with a space because SensibleText appends it straight after a full stop.
  return " При риске " + RisksText(idle) +
         " не открывается ни одной сделки: под такой риск депозита не хватает на лот 0.01 (или на его маржу), "
         "поэтому " +
         (idle.size() == 1 ? "этот риск не рассматривается." : "эти значения не рассматриваются.");
}

// "потерять половину — 1 из 10 000 (0,01 %), закончить ниже начального — …":
// the figures the conditions read, and the runs that stopped trading when
// there are any.
std::string ConditionFigures(const SweepFigures& at, std::string_view separator) {
  std::string text = "потерять половину — " +
                     CountOfRuns(at.drawdown_at_least_percent[kHalfDrawdown], at.runs, separator) +
                     ", закончить ниже начального — " + CountOfRuns(at.ended_below_start, at.runs, separator);
  // A sensible risk has no such runs, so this part can only show up for a risk that was rejected.
  if (at.runs_stopped_trading > 0) {
    text += ", перестать торговать — " + CountOfRuns(at.runs_stopped_trading, at.runs, separator);
  }
  return text;
}

// Why no risk qualifies: each condition with the risks played that break
// it, the deposit's shrinking first; a condition broken at every risk
// played is said of them all.
std::string NoSensibleRiskText(const SensibleRisk& sensible) {
  // All four lists are filled in ascending order of risk, and the last three are subsets of
  // `played`. That is why comparing sizes is enough below to tell whether a condition is broken at
  // every risk played.
  std::vector<int32_t> played, shrinks, stops, loses_half;
  for (size_t i = 0; i < sensible.by_risk.size(); ++i) {
    if (!sensible.by_risk[i]) continue;
    const RiskFaults faults = FaultsOf(*sensible.by_risk[i]);
    if (faults.no_figures) continue;
    const int32_t risk = kLowestRisk + static_cast<int32_t>(i);
    played.push_back(risk);
    if (faults.ends_below_start) shrinks.push_back(risk);
    if (faults.stops_trading) stops.push_back(risk);
    if (faults.loses_half) loses_half.push_back(risk);
  }
  if (played.empty()) return "Разумного риска нет: ни при одном риске от 1 до 10 % расчёт не дал результата.";
  // "при любом риске от 3 до 10 %" when the risks that trade run up to 10 % without a gap.
  const bool from_lowest =
      played.back() == kHighestRisk && played.back() - played.front() + 1 == static_cast<int32_t>(played.size());
  // Played risks 3 to 10 give 10 - 3 + 1 = 8, equal to their number, so there is no gap and the
  // "any risk from 3 to 10 %" wording is true. With a gap, or a top risk other than 10, the risks
  // are listed instead.
  const auto at = [&](const std::vector<int32_t>& risks) {
    if (risks.size() == played.size() && from_lowest) {
      return "при любом риске от " + std::to_string(played.front()) + " до " + FormatRisk(kHighestRisk);
    }
    return "при риске " + RisksText(risks);
  };
  // When no risk qualifies, each risk with figures breaks at least one condition, so at least one
  // reason follows the colon.
  std::vector<std::string> reasons;
  if (!shrinks.empty()) {
    reasons.push_back(shrinks.size() == played.size()
                          ? "при этих ответах депозит уменьшается " + at(shrinks) +
                                " — больше чем в половине прогонов он заканчивается ниже начального"
                          : at(shrinks) + " больше чем в половине прогонов депозит заканчивается ниже начального");
  }
  if (!stops.empty()) {
    reasons.push_back(at(stops) +
                      " в части прогонов торговля останавливается (после убыточных дней лот становится меньше "
                      "0.01, и сделки прекращаются)");
  }
  if (!loses_half.empty()) {
    reasons.push_back(at(loses_half) + " потерять половину депозита хотя бы раз можно чаще чем в 5 % прогонов");
  }
  std::string text = "Разумного риска нет: ";
  for (size_t k = 0; k < reasons.size(); ++k) text += (k > 0 ? "; " : "") + reasons[k];
  return text + ".";
}

// The sentence of the sensible risk, or of its absence with what the risk
// asked gives.
std::string SensibleText(const BeginnerResult& result, std::string_view separator) {
  // Call only when result.sensible is set; it is dereferenced unchecked.
  const SensibleRisk& sensible = *result.sensible;
  // Has to come first: with no trade at any risk nothing was played, and the text below would
  // blame a calculation without results instead of the deposit.
  if (sensible.nothing_trades) {
    return "Депозита не хватает ни на одну сделку даже при риске " + FormatRisk(kHighestRisk) +
           ": торговать с таким депозитом нельзя.";
  }
  const std::string idle = IdleRisksText(result.opening);
  if (!sensible.risk) {
    std::string text = NoSensibleRiskText(sensible);
    const int32_t asked = result.answers.risk_percent;
    // Slot 0 belongs to risk 1, so an asked risk of 3 reads slot 2; the risk must lie from 1 to
    // 10. The slot is empty if no trade opens at that risk, and then the sentence about it is
    // dropped.
    const std::optional<SweepFigures>& at = sensible.by_risk[static_cast<size_t>(asked - kLowestRisk)];
    if (at && !FaultsOf(*at).no_figures) {
      text += " При выбранном риске " + FormatRisk(asked) + " " + ConditionFigures(*at, separator) + ".";
    }
    return text + idle;
  }
  const int32_t risk = *sensible.risk;
  // The risk named was itself played, so its slot is filled. It also has figures, which is why
  // WhereItLands gets no failure text below.
  const SweepFigures& at = *sensible.by_risk[static_cast<size_t>(risk - kLowestRisk)];
  std::string text = "Разумный риск — " + FormatRisk(risk) +
                     " на сделку: самый большой от 1 до 10 %, при котором потерять половину депозита хотя бы раз "
                     "можно не чаще чем в 5 % прогонов, ниже начального заканчивается не больше половины "
                     "прогонов и ни в одном прогоне торговля не останавливается; при нём " +
                     ConditionFigures(at, separator) + ". При этом риске " +
                     WhereItLands(at, std::nullopt, result.answers, separator) + ".";
  // The warning starts at 6 %; a sensible risk of exactly 5 % still fits the usual rule.
  if (risk > kModerateRisk) {
    text +=
        " Это больше обычного правила — рисковать не больше 2–5 % депозита на сделку. Модель допускает такой "
        "риск, потому что в ней все сделки одинаковы, убыточные сделки разбросаны по месяцу случайно, а лот "
        "уменьшается вместе с депозитом; на рынке бывают длинные серии убытков, спред и проскальзывание, "
        "поэтому на деле такой риск опаснее.";
  }
  return text + idle;
}

// The headline when the risk asked opens no trade: whether the risk or the
// deposit is the cause, and what would let a trade open.
std::string NoTradeHeadline(const BeginnerResult& result, std::string_view separator) {
  const TradeOpening& opening = result.opening;
  const int32_t asked = result.answers.risk_percent;
  // With 1 % asked and 3 % the lowest that opens a trade, the risk is the cause and the deposit is
  // not blamed.
  if (const std::optional<int32_t> lowest = opening.LowestOpeningRisk(); lowest && *lowest > asked) {
    return "При риске " + FormatRisk(asked) +
           " не открывается ни одной сделки: под такой риск лот получается меньше 0.01. Лот 0.01 открывается при "
           "риске от " +
           FormatRisk(*lowest) + ".";
  }
  // Kept as it stands only when the risk asked is not below the lowest opening one and yet no run
  // traded; no cause is named then.
  std::string text = "Депозита слишком мало, чтобы торговать: ни в одном прогоне не было ни одной сделки";
  if (!opening.LowestOpeningRisk()) {
    text =
        "Депозита слишком мало, чтобы торговать: ни при каком риске от 1 до 10 % не открывается ни одной "
        "сделки (не хватает на лот 0.01 или на его маржу).";
    if (opening.deposit_needed) {
      text += " При риске " + FormatRisk(asked) + " сделка откроется с депозита от " +
              MoneyText(*opening.deposit_needed, separator) + ".";
    }
    return text;
  }
  return text + ".";
}

}  // namespace

// Uses an ordinary space. WordsOf makes it a no-break one in its own texts; other callers get it
// as it is.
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
  // The error is ruled out first, so a failed outlook shows its error text and is not mistaken for
  // one without trades. NoTradeHeadline returns whole sentences, while the other branch still
  // needs its capital and full stop.
  words.headline = !asked.error && f.NothingTraded()
                       ? NoTradeHeadline(result, separator)
                       : Capitalised(WhereItLands(f, asked.error, result.answers, separator)) + ".";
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
    // The bounds are spelled out in the text, so a change to kSensibleLimitPercent or
    // kYellowLimitPercent has to be repeated here.
    words.verdict_rule =
        "Правило: зелёный — потеря половины не больше чем в 5 % прогонов, жёлтый — не больше чем в 20 %, красный — "
        "больше чем в 20 %.";
  }
  if (result.one_more_loss && words.has_figures) {
    const BeginnerFigures& more = *result.one_more_loss;
    std::string text = "Если убыточных сделок будет на одну больше (" + std::to_string(more.losing_in_ten) +
                       " из 10): " + WhereItLands(more.figures, more.error, result.answers, separator);
    // If the harsher outlook failed or never traded, WhereItLands has already said why, and a
    // count of halved deposits would mean nothing.
    if (!more.error && more.figures.final_deposit && !more.figures.NothingTraded()) {
      text += "; потерять половину хотя бы раз — " + CountOfRuns(more.LoseHalf(), more.figures.runs, separator);
    }
    words.one_more_loss = text + ".";
  }
  if (result.sensible) words.sensible = SensibleText(result, separator);
  // "5 %" never breaks between the number and its sign.
  const auto keep_together = [](std::string& text) {
    // After a replacement the search resumes at the same place, where the no-break space no longer
    // matches, so the loop moves on and ends.
    for (size_t at = text.find(" %"); at != std::string::npos; at = text.find(" %", at)) text.replace(at, 1, "\u00a0");
  };
  // A new text field of BeginnerWords has to join this list to get the same treatment.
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
