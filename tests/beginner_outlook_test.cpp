// The beginner's answer against the program's other ways to the same
// figures: the manual case line the answers map to, played by the outlook
// and swept over the risk as the risk sweep plays it, and the runner.
#include "calc/outlook/beginner_outlook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "calc/number/calc_error.h"
#include "calc/outlook/beginner_words.h"
#include "calc/outlook/sweep_pick.h"
#include "document/beginner_case.h"
#include "document/beginner_controls.h"
#include "document/case_input_error.h"
#include "document/case_line.h"
#include "document/table_panel.h"
#include "headless/case_runner.h"
#include "tests/separator_guard.h"

namespace tarvela {
namespace {

using Json = nlohmann::ordered_json;

// The manual panel as a case line with the answers' controls sets it, the
// way an opened document or a runner case sets it.
PanelSnapshot ManualCaseSnapshot(const BeginnerAnswers& answers) {
  TablePanel panel;
  ReadCaseLine(ManualLineFor(answers), panel);
  return TakeSnapshot(panel, CalculationMode::kManual);
}

std::vector<BeginnerAnswers> GeneratedAnswers() {
  std::mt19937 random(20261216);
  const auto between = [&random](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  std::vector<BeginnerAnswers> all;
  for (int i = 0; i < 8; ++i) {
    BeginnerAnswers a;
    // From too small to trade at every risk up to well off.
    a.deposit = std::vector<double>{40, 300, 1000, 2500.5, 20000}[static_cast<size_t>(between(0, 4))];
    a.trades_a_day = between(1, 10);
    a.win_points = between(1, 40);
    a.loss_points = between(3, 45);
    a.losing_in_ten = between(0, 9);
    a.risk_percent = between(1, 10);
    a.point_value = between(1, 40) / 10.0;
    a.margin = between(10, 200);
    a.withdrawal = between(0, 1) * 50.0;
    a.seed = static_cast<uint32_t>(between(0, 1 << 30));
    a.months = i == 0 ? 12 : std::vector<int32_t>{1, 3}[static_cast<size_t>(between(0, 1))];
    a.runs = 40;  // the figures agree at any count; the sanitizers are slow
    all.push_back(a);
  }
  return all;
}

TEST(BeginnerOutlook, EqualsTheMappedManualPanelsOutlookSweepAndRunner) {
  const SeparatorGuard comma(",");
  for (const BeginnerAnswers& a : GeneratedAnswers()) {
    SCOPED_TRACE(BeginnerLine(a).dump());
    const BeginnerResult result = RunBeginner(ManualStartModel(), a).value();

    // The headline and N + 1: the manual panel's own outlook.
    for (const int32_t losing : {a.losing_in_ten, a.losing_in_ten + 1}) {
      BeginnerAnswers at = a;
      at.losing_in_ten = losing;
      const OutlookResult outlook = RunOutlook(ManualCaseSnapshot(at), CalculationMode::kManual, BeginnerSettings(at));
      const BeginnerFigures& got = losing == a.losing_in_ten ? result.asked : *result.one_more_loss;
      EXPECT_EQ(got.figures, SweepFiguresOf(outlook)) << losing;
      EXPECT_EQ(got.error, outlook.error);
    }

    // The sensible risk: the largest risk of a sweep over all of 1–10 % that
    // meets every condition, though only the risks from 10 % down to it are
    // played; where no trade opens is known from the first day alone.
    std::vector<PanelSnapshot> panels;
    std::vector<std::string> values;
    for (int32_t risk = 1; risk <= 10; ++risk) {
      BeginnerAnswers at = a;
      at.risk_percent = risk;
      panels.push_back(ManualCaseSnapshot(at));
      values.push_back(std::to_string(risk));
    }
    const SweepResult sweep = RunSweep(panels, CalculationMode::kManual, "edt6", values, BeginnerSettings(a), {}, {});
    std::optional<int32_t> largest;
    for (int32_t risk = 10; risk >= 1 && !largest; --risk) {
      if (FaultsOf(sweep.points[static_cast<size_t>(risk - 1)].figures).Sensible()) largest = risk;
    }
    ASSERT_TRUE(result.sensible);
    EXPECT_EQ(result.sensible->risk, largest);
    for (size_t i = 0; i < 10; ++i) {
      const SweepFigures& swept = sweep.points[i].figures;
      if (swept.failed < swept.runs) {
        EXPECT_EQ(result.opening.opens_at_risk[i], !swept.NothingTraded()) << i + 1;
      }
      const bool played = result.opening.opens_at_risk[i] && static_cast<int32_t>(i) + 1 >= largest.value_or(1);
      ASSERT_EQ(result.sensible->by_risk[i].has_value(), played) << i + 1;
      if (played) {
        EXPECT_EQ(*result.sensible->by_risk[i], swept) << i + 1;
      }
    }
    EXPECT_EQ(result.sensible->nothing_trades, NothingTradedPoints(sweep.points).size() == 10);

    // The runner, given the same line, cut to the same runs.
    CaseRunner runner(",");
    runner.set_outlook_limit(a.runs, 12);
    const CaseOutcome outcome = runner.Run(BeginnerLine(a).dump());
    ASSERT_EQ(outcome.kind, CaseOutcome::Kind::kResult) << outcome.text;
    EXPECT_EQ(Json::parse(outcome.text)["beginner"], BeginnerJson(result, ","));
  }
}

// Each verdict at its bounds: 5 % of the runs is still green, 20 % still
// yellow.
TEST(BeginnerOutlook, VerdictBounds) {
  const struct {
    uint32_t lose_half;
    Verdict verdict;
  } rows[] = {{0, Verdict::kGreen},     {500, Verdict::kGreen}, {501, Verdict::kYellow},
              {2000, Verdict::kYellow}, {2001, Verdict::kRed},  {10000, Verdict::kRed}};
  for (const auto& row : rows) {
    BeginnerFigures figures;
    figures.figures.runs = 10000;
    figures.figures.drawdown_at_least_percent[50] = row.lose_half;
    EXPECT_EQ(VerdictOf(figures), row.verdict) << row.lose_half;
  }
}

// Each condition of the sensible risk at its bound, out of 10 000 runs:
// losing half in 5 % of them, ending below the start in half of them, no
// run that stops trading.
TEST(BeginnerOutlook, SensibleRiskConditionsAtTheirBounds) {
  const struct {
    uint32_t lose_half, below_start, stopped, traded, failed;
    bool loses_half, ends_below_start, stops_trading, no_figures;
  } rows[] = {
      {0, 0, 0, 10000, 0, false, false, false, false},  {500, 5000, 0, 10000, 0, false, false, false, false},
      {501, 0, 0, 10000, 0, true, false, false, false}, {0, 5001, 0, 10000, 0, false, true, false, false},
      {0, 0, 1, 10000, 0, false, false, true, false},   {10000, 10000, 10000, 10000, 0, true, true, true, false},
      {0, 0, 0, 0, 0, false, false, false, true},       {0, 0, 0, 0, 10000, false, false, false, true},
  };
  for (const auto& row : rows) {
    SweepFigures f;
    f.runs = 10000;
    f.drawdown_at_least_percent[50] = row.lose_half;
    f.ended_below_start = row.below_start;
    f.runs_stopped_trading = row.stopped;
    f.runs_traded = row.traded;
    f.failed = row.failed;
    const RiskFaults faults = FaultsOf(f);
    SCOPED_TRACE(testing::Message() << row.lose_half << " " << row.below_start << " " << row.stopped);
    EXPECT_EQ(faults.loses_half, row.loses_half);
    EXPECT_EQ(faults.ends_below_start, row.ends_below_start);
    EXPECT_EQ(faults.stops_trading, row.stops_trading);
    EXPECT_EQ(faults.no_figures, row.no_figures);
    EXPECT_EQ(faults.Sensible(), !row.loses_half && !row.ends_below_start && !row.stops_trading && !row.no_figures);
  }
}

// Answers that once named a sensible risk they should not have, or blamed
// the wrong thing, on 300 runs of the answers' own seed: what the answer
// names and how it says it.
TEST(BeginnerOutlook, SensibleRiskAndNoTradeCases) {
  const SeparatorGuard comma(",");
  const struct {
    const char* what;
    int32_t losing_in_ten, months, risk;
    double deposit;
    std::optional<int32_t> sensible;
    const char* headline_has;
    const char* sensible_has;
  } rows[] = {
      // Every run ends below the start at every risk, and at 3–4 % the lot
      // falls to 0 and the run stops before it could lose half.
      {"9 of 10 lose", 9, 3, 5, 1000, std::nullopt, "Через 3 месяца",
       "Разумного риска нет: при этих ответах депозит уменьшается при любом риске от 3 до 10\u00a0%"},
      // At 1 % the lot rounds to 0: the risk is the cause, not the deposit.
      {"risk 1 %", 1, 1, 1, 1000, 10, "При риске 1\u00a0% не открывается ни одной сделки", "Разумный риск — 10\u00a0%"},
      // Nothing opens at any risk: the deposit it would take.
      {"deposit 5", 1, 1, 5, 5, std::nullopt, "При риске 5\u00a0% сделка откроется с депозита от ",
       "торговать с таким депозитом нельзя"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    BeginnerAnswers a;
    a.losing_in_ten = row.losing_in_ten;
    a.months = row.months;
    a.risk_percent = row.risk;
    a.deposit = row.deposit;
    a.runs = 300;
    const BeginnerResult result = RunBeginner(ManualStartModel(), a).value();
    ASSERT_TRUE(result.sensible);
    EXPECT_EQ(result.sensible->risk, row.sensible);
    const BeginnerWords words = WordsOf(result, ",");
    EXPECT_NE(words.headline.find(row.headline_has), std::string::npos) << words.headline;
    EXPECT_NE(words.sensible.find(row.sensible_has), std::string::npos) << words.sensible;
  }
}

// The deposit the answer names is the smallest, to the cent, at which a
// trade opens.
TEST(BeginnerOutlook, DepositNeededIsTheSmallestThatOpens) {
  const SeparatorGuard comma(",");
  BeginnerAnswers a;
  a.deposit = 5;
  a.runs = 1;
  a.months = 1;
  const BeginnerResult result = RunBeginner(ManualStartModel(), a).value();
  ASSERT_TRUE(result.opening.deposit_needed);
  for (const auto& [cents_off, opens] : {std::pair{0, true}, std::pair{-1, false}}) {
    BeginnerAnswers at = a;
    at.deposit = (std::round(*result.opening.deposit_needed * 100) + cents_off) / 100;
    const OutlookResult outlook =
        RunOutlook(BeginnerSnapshot(ManualStartModel(), at), CalculationMode::kManual, BeginnerSettings(at));
    EXPECT_EQ(outlook.runs.front().traded, opens) << at.deposit;
  }
}

// A deposit too small for a lot of 0.01 at any risk: that is the answer,
// with no chances and no risk to recommend.
TEST(BeginnerOutlook, TooSmallADepositToTradeIsTheAnswer) {
  const SeparatorGuard comma(",");
  BeginnerAnswers a;
  a.deposit = 5;
  a.months = 1;
  a.runs = 20;
  const BeginnerResult result = RunBeginner(ManualStartModel(), a).value();
  ASSERT_TRUE(result.sensible);
  EXPECT_TRUE(result.sensible->nothing_trades);
  EXPECT_FALSE(result.sensible->risk);
  const BeginnerWords words = WordsOf(result, ",");
  EXPECT_FALSE(words.has_figures);
  EXPECT_TRUE(words.chances.empty());
  EXPECT_NE(words.headline.find("слишком мало"), std::string::npos) << words.headline;
  EXPECT_NE(words.sensible.find("торговать с таким депозитом нельзя"), std::string::npos) << words.sensible;
}

// The words carry every chance with its denominator and never round a few
// runs to nothing.
TEST(BeginnerOutlook, ChancesStateTheirDenominator) {
  const SeparatorGuard comma(",");
  BeginnerResult result;
  result.answers.months = 3;
  result.asked.losing_in_ten = 1;
  SweepFigures& f = result.asked.figures;
  f.runs = 10000;
  f.drawdown_at_least_percent[50] = 1;
  f.ended_below_start = 2500;
  f.drained = 0;
  f.ended_at_cap = 3;
  f.runs_traded = 10000;
  f.final_deposit = {{900, 1000, 1234.5, 1500, 2000}};
  const BeginnerWords words = WordsOf(result, ",");
  ASSERT_EQ(words.chances.size(), 4u);
  EXPECT_EQ(words.chances[0].count, "1 из 10\u00a0000 (0,01\u00a0%)");
  EXPECT_EQ(words.chances[1].count, "2500 из 10\u00a0000 (25,00\u00a0%)");
  EXPECT_EQ(words.chances[2].count, "0 из 10\u00a0000 (0,00\u00a0%)");
  // Runs at the cap are named, not silently counted among the others.
  EXPECT_EQ(words.chances[3].count, "3 из 10\u00a0000 (0,03\u00a0%)");
  EXPECT_EQ(words.headline,
            "Через 3 месяца в половине случаев депозит будет больше 1\u00a0234,50, в одном случае из двадцати — меньше "
            "900,00.");
  EXPECT_EQ(words.verdict, Verdict::kGreen);
  EXPECT_TRUE(words.sensible.empty());  // not known yet
}

// Every question refuses what it cannot take, naming itself first.
TEST(BeginnerAnswersText, RefusalsNameTheQuestion) {
  const SeparatorGuard comma(",");
  const struct {
    std::string BeginnerTexts::*field;
    const char* text;
    const char* caption;
  } rows[] = {
      {&BeginnerTexts::deposit, "0", "Начальный депозит"},
      {&BeginnerTexts::deposit, "abc", "Начальный депозит"},
      {&BeginnerTexts::deposit, "2E15", "Начальный депозит"},
      {&BeginnerTexts::trades_a_day, "11", "Количество сделок в день"},
      {&BeginnerTexts::win_points, "0", "Прибыль сделки, пунктов"},
      {&BeginnerTexts::loss_points, "2,5", "Убыток сделки, пунктов"},
      {&BeginnerTexts::losing_in_ten, "10", "Убыточных из 10 сделок"},
      {&BeginnerTexts::months, "2", "Горизонт"},
      {&BeginnerTexts::risk_percent, "0", "Риск на сделку"},
      {&BeginnerTexts::point_value, "-1", "Стоимость пункта"},
      {&BeginnerTexts::margin, "", "Маржа"},
      {&BeginnerTexts::withdrawal, "-0,01", "Снятие в месяц"},
      {&BeginnerTexts::seed, "4294967296", "Выборка"},
  };
  for (const auto& row : rows) {
    BeginnerTexts texts = TextsOf(BeginnerAnswers{});
    texts.*row.field = row.text;
    try {
      ReadBeginnerAnswers(texts);
      ADD_FAILURE() << row.caption << " took " << row.text;
    } catch (const CalcError& e) {
      EXPECT_EQ(e.message().rfind("«" + std::string(row.caption) + "»: ", 0), 0u) << e.message();
    }
  }
  // Both separators read, as in the manual panel's fields.
  BeginnerTexts texts = TextsOf(BeginnerAnswers{});
  texts.point_value = "3.5";
  texts.withdrawal = "12,25";
  const BeginnerAnswers read = ReadBeginnerAnswers(texts);
  EXPECT_EQ(read.point_value, 3.5);
  EXPECT_EQ(read.withdrawal, 12.25);
}

// A saved beginner's line reads back to the same answers; a refused answer
// is refused when the line is read.
TEST(BeginnerAnswersText, LineReadsBack) {
  const SeparatorGuard comma(",");
  BeginnerAnswers a;
  a.deposit = 2500.75;
  a.trades_a_day = 7;
  a.losing_in_ten = 3;
  a.months = 6;
  a.withdrawal = 100;
  a.seed = 4000000000u;
  Json line = BeginnerLine(a);
  line["format"] = 2;
  line["version"] = "0.4b";
  EXPECT_EQ(ReadBeginnerLine(line), a);
  line["controls"]["bgnLosing"] = "12";
  EXPECT_THROW(ReadBeginnerLine(line), CaseInputError);
  EXPECT_THROW(ReadBeginnerLine(Json{{"mode", "beginner"}, {"controls", {{"edt5", "10"}}}}), CaseInputError);
}

}  // namespace
}  // namespace tarvela
