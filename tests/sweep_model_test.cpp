// The runner's sweep against the outlook model (tests/outlook_model.h): each
// point is the model's outlook of the panel with that value, and its figures
// are counted run by run from the model's runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "headless/case_runner.h"
#include "tests/outlook_model.h"
#include "tests/separator_guard.h"

namespace tarvela {
namespace {

using Json = nlohmann::json;
using model::ModelCase;
using model::ModelRun;

// One sweep that a generated case can be given. The sweep text is spliced into the request as it
// stands, and values lists, in order, the texts expected back as the points' values.
struct SweepChoice {
  CalculationMode mode;
  const char* control;
  const char* sweep;                // the sweep object's values part
  std::vector<std::string> values;  // as a user types them, with ","
};

// The JSON part and the expected texts are kept in step by hand: 100 to 100.6 by 0.25 ends at
// 100,5 because 100,75 would pass the end, and 2e16 is expected written out in full. Each mode
// needs at least one entry, since the test draws from those that fit the case's mode.
const std::vector<SweepChoice>& Choices() {
  static const std::vector<SweepChoice> choices = {
      {CalculationMode::kSimple, "edt1", R"("from": 0, "to": 30, "step": 10)", {"0", "10", "20", "30"}},
      {CalculationMode::kSimple, "cbb1", R"("values": [1, 3])", {"1", "3"}},
      {CalculationMode::kSimple,
       "LabeledEdit5",
       R"("from": 100, "to": 100.6, "step": 0.25)",
       {"100", "100,25", "100,5"}},
      {CalculationMode::kSimple,
       "LabeledEdit5",
       R"("values": [1e14, 9.99e14, 2e16])",
       {"100000000000000", "999000000000000", "20000000000000000"}},
      {CalculationMode::kManual, "edt6", R"("from": 1, "to": 40, "step": 13)", {"1", "14", "27", "40"}},
      {CalculationMode::kManual, "edt10", R"("values": [1, 200])", {"1", "200"}},
      {CalculationMode::kManual, "edt5", R"("from": 10, "to": 0, "step": -5)", {"10", "5", "0"}},
      {CalculationMode::kManual, "edt4", R"("values": [5, 30])", {"5", "30"}},
      {CalculationMode::kManual, "edt3", R"("from": 5, "to": 20, "step": 5)", {"5", "10", "15", "20"}},
      {CalculationMode::kManual, "TrackBar6", R"("values": [1, 20])", {"1", "20"}},
      {CalculationMode::kManual,
       "LabeledEdit4",
       R"("values": [0.1, 1e13, 2e16])",
       {"0,1", "10000000000000", "20000000000000000"}},
  };
  return choices;
}

// The point's figures, counted over the model's runs.
Json ModelFigures(const ModelCase& c, const Json& outlook) {
  TablePanel panel;
  model::Apply(c.controls, panel);
  const OutlookSettings& s = c.settings;
  uint32_t drained = 0, runaway = 0, failed = 0, below = 0, dd25 = 0, dd50 = 0, dd75 = 0, without_trade = 0;
  uint64_t days_played = 0, zero_lot_days = 0;
  for (uint32_t i = 0; i < s.runs; ++i) {
    const ModelRun run = model::PlayRun(panel, c.mode, s, i);
    drained += run.end == ModelRun::End::kDrained;
    runaway += run.end == ModelRun::End::kRunaway;
    // A failed run counts only as failed. It is left before its history and capped values are
    // read, so it adds nothing to the days, drawdowns or final comparisons.
    if (run.end == ModelRun::End::kFailed) {
      ++failed;
      continue;
    }
    days_played += run.days_played;
    zero_lot_days += run.zero_lot_days;
    // A drained run is left out even if it never traded.
    without_trade += run.end != ModelRun::End::kDrained && !run.traded;
    // The start is cut to the cap as well; otherwise a start beyond it would count as a loss
    // merely because the final value is capped.
    below += run.capped.back() < std::min(run.history[0], model::kCap);
    const double deepest = model::DrawdownAndRecovery(run.history).first;
    // The thresholds are cumulative: a deepest drawdown of 60 adds to the 25 and 50 counts but not
    // to the 75 count.
    dd25 += deepest >= 25;
    dd50 += deepest >= 50;
    dd75 += deepest >= 75;
  }
  // Null stays null when the outlook has no final deposits; otherwise just these five percentiles
  // are copied.
  Json finals = nullptr;
  if (!outlook["final_deposit"].is_null()) {
    finals = Json::object();
    for (const char* p : {"p5", "p25", "p50", "p75", "p95"}) finals[p] = outlook["final_deposit"][p];
  }
  const auto median = [&outlook](const char* key) {
    return outlook[key].is_null() ? Json(nullptr) : outlook[key]["p50"];
  };
  return {{"runs", s.runs},
          {"drained", drained},
          {"runaway", runaway},
          {"failed", failed},
          {"days_played", days_played},
          {"zero_lot_days", zero_lot_days},
          {"runs_without_trade", without_trade},
          {"ended_below_start", below},
          {"drawdown_at_least_25", dd25},
          {"drawdown_at_least_50", dd50},
          {"drawdown_at_least_75", dd75},
          {"final_deposit", finals},
          {"goal_reached", outlook["goal_reached"]},
          {"goal_median_trading_day", median("goal_slots")},
          {"goal_median_calendar_day", median("goal_calendar_days")},
          {"profit_percent_of_lossless", outlook["profit_percent_of_lossless"]}};
}

// Sweeps each generated case through the runner, then has the model compute each point on its own
// from the same case with that one value changed. The small limits on runs and months are set
// before the request line is built, so both sides use them.
TEST(SweepModel, RunnerSweepFollowsTheModelOnSmallCases) {
  const SeparatorGuard comma(",");
  CaseRunner runner(",");
  runner.set_outlook_threads(2);
  std::mt19937 random(20261216);
  uint32_t below = 0, deep = 0, failed = 0;
  for (int i = 0; i < 120; ++i) {
    ModelCase c = model::Generate(random);
    c.settings.runs = std::min<uint32_t>(c.settings.runs, 12);
    c.settings.months = std::min<uint32_t>(c.settings.months, 3);
    std::vector<const SweepChoice*> fitting;
    for (const SweepChoice& choice : Choices()) {
      if (choice.mode == c.mode) fitting.push_back(&choice);
    }
    // The upper bound is inclusive, hence size minus one, which would wrap around if no choice
    // fitted the mode.
    const SweepChoice& choice = *fitting[std::uniform_int_distribution<size_t>(0, fitting.size() - 1)(random)];
    Json line = model::CaseLine(c);
    line["sweep"] = Json::parse(std::string(R"({"control": ")") + choice.control + "\", " + choice.sweep + "}");
    const Json result = Json::parse(runner.Run(line.dump()).text);
    const Json& sweep = result["sweep"];
    ASSERT_EQ(sweep["control"], choice.control) << line.dump();
    // Asserted rather than expected, because the loop below indexes the points by the expected
    // count.
    ASSERT_EQ(sweep["points"].size(), choice.values.size()) << line.dump();
    bool all_failed = true;
    for (size_t k = 0; k < choice.values.size(); ++k) {
      const Json& point = sweep["points"][k];
      EXPECT_EQ(point["value"], choice.values[k]) << line.dump();
      ModelCase with_value = c;
      const bool slider = std::string(choice.control).rfind("TrackBar", 0) == 0;
      // A slider takes its position as a JSON number, the other controls their text as typed.
      with_value.controls[choice.control] = slider ? Json(std::stoi(choice.values[k])) : Json(choice.values[k]);
      // As a user enters it: the risk's option ticked first; the box of
      // entries a day moves its slider (which the percentage of losses
      // reads), and the slider writes its position into the box.
      const std::string control = choice.control;
      if (control == "edt6") with_value.controls["chk13"] = true;
      // The box may hold more than the slider can show: 200 stays in edt10 while TrackBar6 goes to
      // 20.
      if (control == "edt10") with_value.controls["TrackBar6"] = std::clamp(std::stoi(choice.values[k]), 1, 20);
      if (control == "TrackBar6") with_value.controls["edt10"] = choice.values[k];
      Json expected = model::ModelOutlook(with_value);
      Json got = point["outlook"];
      // The model's outlook does not carry these three settings, so they must go before the two
      // objects are compared whole.
      for (const char* key : {"seed", "runs", "months"}) got.erase(key);
      EXPECT_EQ(got, expected) << line.dump() << " value " << choice.values[k];
      const Json figures = ModelFigures(with_value, expected);
      EXPECT_EQ(point["figures"], figures) << line.dump() << " value " << choice.values[k] << "\n"
                                           << Json::diff(figures, point["figures"]).dump(1);
      // A point has an error only if all its runs failed; with 12 runs, 11 failures still leave it
      // null.
      const bool point_failed = expected["failed"] == c.settings.runs;
      EXPECT_EQ(point["error"].is_null(), !point_failed);
      all_failed = all_failed && point_failed;
      below += figures["ended_below_start"].get<uint32_t>();
      deep += figures["drawdown_at_least_75"].get<uint32_t>();
      failed += figures["failed"].get<uint32_t>();
    }
    // The line as a whole follows the same rule over its points: one point with a run that did not
    // fail keeps the error null.
    EXPECT_EQ(result["error"].is_null(), !all_failed) << line.dump();
  }
  // The cases reach every figure.
  EXPECT_GT(below, 0u);
  EXPECT_GT(deep, 0u);
  EXPECT_GT(failed, 0u);
}

}  // namespace
}  // namespace tarvela
