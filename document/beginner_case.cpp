/*
 * Turns the beginner's answers from texts into checked numbers and back, and writes the answers
 * and their result as JSON. A case line is laid over the texts of the default answers and then
 * read by ReadBeginnerAnswers, so it meets the same limits and wording as typed texts do. The
 * table kQuestions ties a control's name to its caption and its BeginnerTexts member, and serves
 * the reading, the writing and the refusals alike. On the way out, BeginnerJson puts the figures,
 * with null where there is none, next to the words from WordsOf.
 */
#include "document/beginner_case.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "calc/number/calc_error.h"
#include "calc/number/number_text.h"
#include "calc/number/quoted_text.h"
#include "calc/outlook/beginner_words.h"
#include "document/case_input_error.h"
#include "document/case_line.h"
#include "document/table_panel.h"

namespace tarvela {

namespace {

using Json = nlohmann::ordered_json;

// The questions by their captions, as the panel's form has them.
struct Question {
  const char* control;
  const char* caption;
  std::string BeginnerTexts::*text;
};
// BeginnerLine writes the controls in this order, as ordered_json keeps the order of insertion. A
// question added to BeginnerTexts needs a row here: without one Caption finds no name for its
// refusals, and a case line can neither carry it nor be read with it.
constexpr Question kQuestions[] = {
    {"bgnDeposit", "Начальный депозит", &BeginnerTexts::deposit},
    {"bgnTrades", "Количество сделок в день", &BeginnerTexts::trades_a_day},
    {"bgnWin", "Прибыль сделки, пунктов", &BeginnerTexts::win_points},
    {"bgnLoss", "Убыток сделки, пунктов", &BeginnerTexts::loss_points},
    {"bgnLosing", "Убыточных из 10 сделок", &BeginnerTexts::losing_in_ten},
    {"bgnMonths", "Горизонт", &BeginnerTexts::months},
    {"bgnRisk", "Риск на сделку", &BeginnerTexts::risk_percent},
    {"bgnPointValue", "Стоимость пункта", &BeginnerTexts::point_value},
    {"bgnMargin", "Маржа", &BeginnerTexts::margin},
    {"bgnWithdrawal", "Снятие в месяц", &BeginnerTexts::withdrawal},
    {"bgnSeed", "Выборка", &BeginnerTexts::seed},
};

// The questions are named by their captions (without the lot's footnote
// mark).
[[noreturn]] void Refuse(const char* caption, const std::string& need, const std::string& typed) {
  // Only a text of no characters at all is called an empty field; a text of spaces takes the other
  // branch and is quoted back.
  const std::string what = typed.empty() ? ", а поле пустое." : ", а введено «" + QuotedText(typed) + "».";
  throw CalcError("«" + std::string(caption) + "»: " + need + what);
}

// Strips ordinary spaces only, not tabs or no-break spaces. The result is a view into the
// argument, so it must not outlive the string behind it.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// from_chars accepts a minus but no plus, so a leading plus is dropped first: " +5 " gives 5. The
// number must reach the end of the text, so "5.0" and "5 000" give none, and so does a number too
// large for int64_t.
std::optional<int64_t> WholeNumber(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Both limits are inclusive. They must not be negative, because the message casts them to
// unsigned. The callers narrow the result to 32 bits without a check of their own, so the limits
// they pass have to fit the type they cast to.
int64_t ReadWhole(const char* caption, const std::string& text, int64_t low, int64_t high) {
  const std::optional<int64_t> value = WholeNumber(text);
  if (!value || *value < low || *value > high) {
    // The limits as people read them: "4 294 967 295".
    Refuse(caption,
           "нужно целое число от " + GroupedCount(static_cast<uint64_t>(low)) + " до " +
               GroupedCount(static_cast<uint64_t>(high)),
           text);
  }
  return *value;
}

// A sum's whole part typed in groups of three digits, as the answer writes
// sums ("1 000", "12 345 678,5"; the space ordinary or no-break), without
// its spaces; any other text as it is, for the reading to refuse.
std::string Ungrouped(std::string_view text) {
  constexpr std::string_view kNoBreakSpace = "\u00a0";
  std::string digits;
  std::vector<size_t> groups;  // the length of each group of digits
  size_t at = 0, group = 0;
  while (at < text.size()) {
    if (text[at] >= '0' && text[at] <= '9') {
      digits += text[at++];
      ++group;
      continue;
    }
    // The no-break space takes more than one byte in UTF-8, so the step forward is the length of
    // the space that was found. Any other character ends the scan, and the rest of the text from
    // there on is kept as it stands.
    const size_t space = text[at] == ' ' ? 1 : text.substr(at).starts_with(kNoBreakSpace) ? kNoBreakSpace.size() : 0;
    if (space == 0) break;
    groups.push_back(group);
    group = 0;
    at += space;
  }
  // Without a space there is nothing to ungroup. A text that starts with a sign also ends here, as
  // the scan stops at its first character.
  if (groups.empty()) return std::string(text);
  groups.push_back(group);
  // The first group may have one to three digits, the others exactly three. "12 345 678,5" gives
  // the groups 2, 3, 3 and becomes "12345678,5"; "1 00" gives 1, 2 and "1  000" gives 1, 0, 3, so
  // both go back unchanged.
  const bool grouped = groups.front() >= 1 && groups.front() <= 3 &&
                       std::all_of(groups.begin() + 1, groups.end(), [](size_t n) { return n == 3; });
  return grouped ? digits + std::string(text.substr(at)) : std::string(text);
}

// A sum as the manual panel reads its fields ("3,17" and "3.17" alike),
// its thousands grouped or not.
double ReadSum(const char* caption, const std::string& text, bool zero_allowed) {
  const std::string need = zero_allowed ? "нужно число не меньше 0" : "нужно число больше 0";
  std::optional<double> value;
  // A text that does not convert leaves `value` empty instead of letting the CalcError through, so
  // that the refusal below can name the question and say what is needed.
  try {
    if (!Trimmed(text).empty()) value = ReadReal(Ungrouped(Trimmed(text)));
  } catch (const CalcError&) {
  }
  if (!value || !std::isfinite(*value) || *value < 0 || (*value == 0 && !zero_allowed)) Refuse(caption, need, text);
  // Checked apart from the lower limit, so that the upper one is mentioned only to someone who
  // went over it. Exactly kDepositCap is still accepted.
  if (*value > kDepositCap) Refuse(caption, need + " и не больше 1000 трлн (1E15)", text);
  return *value;
}

const char* Caption(std::string BeginnerTexts::*text) {
  for (const Question& question : kQuestions) {
    if (question.text == text) return question.caption;
  }
  return "";
}

}  // namespace

BeginnerAnswers ReadBeginnerAnswers(const BeginnerTexts& texts) {
  // The first wrong answer throws, so the order of these statements decides which question is
  // named when several are wrong. It follows the order of kQuestions.
  BeginnerAnswers answers;
  answers.deposit = ReadSum(Caption(&BeginnerTexts::deposit), texts.deposit, false);
  answers.trades_a_day =
      static_cast<int32_t>(ReadWhole(Caption(&BeginnerTexts::trades_a_day), texts.trades_a_day, 1, 10));
  answers.win_points = static_cast<int32_t>(ReadWhole(Caption(&BeginnerTexts::win_points), texts.win_points, 1, 1000));
  answers.loss_points =
      static_cast<int32_t>(ReadWhole(Caption(&BeginnerTexts::loss_points), texts.loss_points, 1, 1000));
  answers.losing_in_ten =
      static_cast<int32_t>(ReadWhole(Caption(&BeginnerTexts::losing_in_ten), texts.losing_in_ten, 0, 9));
  const std::optional<int64_t> months = WholeNumber(texts.months);
  // The horizon is one of four values and not a range, so ReadWhole does not fit: 2 lies between 1
  // and 12 but is refused.
  if (!months || (*months != 1 && *months != 3 && *months != 6 && *months != 12)) {
    Refuse(Caption(&BeginnerTexts::months), "нужно 1, 3, 6 или 12 месяцев", texts.months);
  }
  answers.months = static_cast<int32_t>(*months);
  answers.risk_percent =
      static_cast<int32_t>(ReadWhole(Caption(&BeginnerTexts::risk_percent), texts.risk_percent, 1, 10));
  answers.point_value = ReadSum(Caption(&BeginnerTexts::point_value), texts.point_value, false);
  answers.margin = ReadSum(Caption(&BeginnerTexts::margin), texts.margin, false);
  answers.withdrawal = ReadSum(Caption(&BeginnerTexts::withdrawal), texts.withdrawal, true);
  // The upper limit is the largest uint32_t, so the cast keeps every accepted seed exactly as
  // typed.
  answers.seed = static_cast<uint32_t>(ReadWhole(Caption(&BeginnerTexts::seed), texts.seed, 0, 4294967295LL));
  return answers;
}

BeginnerTexts TextsOf(const BeginnerAnswers& answers) {
  BeginnerTexts texts;
  texts.deposit = FormatReal(answers.deposit);
  texts.trades_a_day = std::to_string(answers.trades_a_day);
  texts.win_points = std::to_string(answers.win_points);
  texts.loss_points = std::to_string(answers.loss_points);
  texts.losing_in_ten = std::to_string(answers.losing_in_ten);
  texts.risk_percent = std::to_string(answers.risk_percent);
  texts.months = std::to_string(answers.months);
  texts.point_value = FormatReal(answers.point_value);
  texts.margin = FormatReal(answers.margin);
  texts.withdrawal = FormatReal(answers.withdrawal);
  texts.seed = std::to_string(answers.seed);
  return texts;
}

Json BeginnerLine(const BeginnerAnswers& answers) {
  const BeginnerTexts texts = TextsOf(answers);
  Json controls = Json::object();
  for (const Question& question : kQuestions) controls[question.control] = texts.*question.text;
  Json line = Json::object();
  line["mode"] = "beginner";
  line["controls"] = std::move(controls);
  return line;
}

// A value that is no object, or whose mode is missing or not a string, is simply not a beginner
// line. The answer is false without an exception, so this can be asked before the line has been
// checked in other ways.
bool IsBeginnerLine(const Json& line) {
  if (!line.is_object()) return false;
  const auto mode = line.find("mode");
  return mode != line.end() && mode->is_string() && mode->get<std::string>() == "beginner";
}

BeginnerAnswers ReadBeginnerLine(const Json& line) {
  // Comes before the keys are read, so that a document of a newer format is refused for its format
  // and not for the first key this program does not know.
  CheckDocumentFormat(line);
  // The defaults are taken as texts, so a control the line leaves out passes through the same
  // reading as one it gives.
  BeginnerTexts texts = TextsOf(BeginnerAnswers{});
  for (const auto& [key, value] : line.items()) {
    if (key == "mode" || key == "format" || key == "version") continue;
    if (key == "separator") {
      if (!value.is_null() && (!value.is_string() || value.get<std::string>().empty())) {
        throw CaseInputError{"separator must be a string of one character",
                             "разделитель должен быть строкой из одного знака"};
      }
      continue;
    }
    if (key != "controls") {
      throw CaseInputError{"unknown field \"" + QuotedText(key) + "\"", "неизвестное поле «" + QuotedText(key) + "»"};
    }
    // A null "controls" counts as absent and every answer keeps its default. A null for a single
    // question is not skipped: it falls to the refusal at the end of the chain below.
    if (value.is_null()) continue;
    if (!value.is_object()) {
      throw CaseInputError{"controls must be an object", "поля панели («controls») должны быть объектом JSON"};
    }
    for (const auto& [name, answer] : value.items()) {
      const Question* question = nullptr;
      for (const Question& q : kQuestions) {
        if (name == q.control) question = &q;
      }
      if (question == nullptr) {
        throw CaseInputError{"unknown control \"" + QuotedText(name) + "\"",
                             "неизвестное поле панели «" + QuotedText(name) + "»"};
      }
      if (answer.is_string()) {
        texts.*question->text = answer.get<std::string>();
      } else if (answer.is_number_integer()) {
        // A JSON number is turned into text as well, so 1000 and "1000" go through one set of
        // checks and are refused in the same words.
        texts.*question->text = std::to_string(answer.get<int64_t>());
      } else if (answer.is_number()) {
        texts.*question->text = FormatReal(answer.get<double>());
      } else {
        throw ControlRefusal(question->caption, "\"" + name + "\" must be a string or a number",
                             "ответ должен быть строкой или числом");
      }
    }
  }
  try {
    return ReadBeginnerAnswers(texts);
  } catch (const CalcError& e) {
    // The CalcError already names the question by its caption in Russian, so its message serves as
    // the Russian text unchanged; the English one only adds an introduction.
    throw CaseInputError{"a beginner's answer is refused: " + e.message(), e.message()};
  }
}

const PanelModel& ManualStartModel() {
  // Built on the first call and kept until the program ends, so the reference stays valid for
  // callers. The model is const and shared by them all: whoever wants to enter answers has to work
  // on a copy.
  static const PanelModel model = TablePanel().Model(CalculationMode::kManual);
  return model;
}

namespace {

Json FiguresJson(const SweepFigures& f, const std::optional<std::string>& error) {
  Json out = Json::object();
  out["runs"] = f.runs;
  // Entry 2 of final_deposit goes out as the median and entry 0 as "p5". When there are no final
  // deposits both are null, so that a reader can tell a missing figure from a deposit of 0.
  out["median"] = f.final_deposit ? Json((*f.final_deposit)[2]) : Json(nullptr);
  out["p5"] = f.final_deposit ? Json((*f.final_deposit)[0]) : Json(nullptr);
  out["lose_half"] = f.drawdown_at_least_percent[kHalfDrawdown];
  out["below_start"] = f.ended_below_start;
  out["drained"] = f.drained;
  out["at_cap"] = f.ended_at_cap;
  out["runaway"] = f.runaway;
  out["failed"] = f.failed;
  out["runs_without_trade"] = f.runs_without_trade;
  out["stopped_trading"] = f.runs_stopped_trading;
  out["error"] = error ? Json(*error) : Json(nullptr);
  return out;
}

Json FiguresJson(const BeginnerFigures& at) {
  Json out = Json::object();
  // Inserted first so that it leads the object; update then appends the shared keys after it.
  out["losing_in_ten"] = at.losing_in_ten;
  out.update(FiguresJson(at.figures, at.error));
  return out;
}

// One count of each risk played, 1 % first; null for a risk not played.
Json ByRisk(const SensibleRisk& sensible, uint32_t (*count)(const SweepFigures&)) {
  Json out = Json::array();
  // The position in the array is what tells the risk, so a risk not played must leave a null
  // behind. Skipping it would shift the counts after it to the wrong risks.
  for (const std::optional<SweepFigures>& f : sensible.by_risk) out.push_back(f ? Json(count(*f)) : Json(nullptr));
  return out;
}

Json SensibleJson(const SensibleRisk& sensible) {
  Json out = Json::object();
  out["risk"] = sensible.risk ? Json(*sensible.risk) : Json(nullptr);
  // A reason is given only when no risk was found. That nothing trades takes precedence over no
  // risk qualifying.
  out["reason"] = sensible.risk ? Json(nullptr) : Json(sensible.nothing_trades ? "nothing_trades" : "none_qualifies");
  out["nothing_trades"] = sensible.nothing_trades;
  // The risks played that break each condition.
  Json broken = {{"loses_half", Json::array()}, {"ends_below_start", Json::array()}, {"stops_trading", Json::array()}};
  // A risk that breaks several conditions is listed under each of them, and one not played under
  // none. All three lists are present even when empty.
  for (size_t i = 0; i < sensible.by_risk.size(); ++i) {
    if (!sensible.by_risk[i]) continue;
    const RiskFaults faults = FaultsOf(*sensible.by_risk[i]);
    // Index 0 stands for kLowestRisk; with 1 % as the lowest, index 2 is a risk of 3 %.
    const int32_t risk = kLowestRisk + static_cast<int32_t>(i);
    if (faults.loses_half) broken["loses_half"].push_back(risk);
    if (faults.ends_below_start) broken["ends_below_start"].push_back(risk);
    if (faults.stops_trading) broken["stops_trading"].push_back(risk);
  }
  out["broken"] = std::move(broken);
  // The reverse of the index above: with 1 % as the lowest, a risk of 3 % is entry 2. A sensible
  // risk must be one that was played, as its entry is read without asking whether it is there.
  out["at_risk"] = sensible.risk
                       ? FiguresJson(*sensible.by_risk[static_cast<size_t>(*sensible.risk - kLowestRisk)], std::nullopt)
                       : Json(nullptr);
  out["lose_half_by_risk"] =
      ByRisk(sensible, [](const SweepFigures& f) { return f.drawdown_at_least_percent[kHalfDrawdown]; });
  out["below_start_by_risk"] = ByRisk(sensible, [](const SweepFigures& f) { return f.ended_below_start; });
  out["stopped_trading_by_risk"] = ByRisk(sensible, [](const SweepFigures& f) { return f.runs_stopped_trading; });
  return out;
}

Json OpeningJson(const TradeOpening& opening) {
  Json out = Json::object();
  out["opens_by_risk"] = opening.opens_at_risk;
  out["deposit_needed"] = opening.deposit_needed ? Json(*opening.deposit_needed) : Json(nullptr);
  return out;
}

const char* VerdictKey(Verdict verdict) {
  // There is no default case, so a compiler that warns of unhandled enumerators points here when a
  // verdict is added.
  switch (verdict) {
    case Verdict::kGreen: return "green";
    case Verdict::kYellow: return "yellow";
    case Verdict::kRed: return "red";
  }
  return "";
}

}  // namespace

Json BeginnerJson(const BeginnerResult& result, std::string_view separator) {
  // The words come first because the figures' part needs them too: the "verdict" key below is
  // taken from them and not worked out a second time.
  const BeginnerWords words = WordsOf(result, separator);
  Json out = Json::object();
  out["months"] = result.answers.months;
  out["seed"] = result.answers.seed;
  out["opening"] = OpeningJson(result.opening);
  out["asked"] = FiguresJson(result.asked);
  // Without figures there is nothing to judge, so the key is null whatever `words.verdict` holds.
  out["verdict"] = words.has_figures ? Json(VerdictKey(words.verdict)) : Json(nullptr);
  out["one_more_loss"] = result.one_more_loss ? FiguresJson(*result.one_more_loss) : Json(nullptr);
  out["sensible"] = result.sensible ? SensibleJson(*result.sensible) : Json(nullptr);
  Json text = Json::object();
  text["headline"] = words.headline;
  Json chances = Json::array();
  // A chance becomes one string, "what: count", so the order of the lines is all that is left of
  // their structure.
  for (const ChanceLine& chance : words.chances) chances.push_back(chance.what + ": " + chance.count);
  text["chances"] = std::move(chances);
  text["verdict"] = words.verdict_text;
  text["verdict_rule"] = words.verdict_rule;
  text["one_more_loss"] = words.one_more_loss;
  text["sensible"] = words.sensible;
  text["assumptions"] = words.assumptions;
  out["words"] = std::move(text);
  return out;
}

}  // namespace tarvela
