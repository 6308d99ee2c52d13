// The headless runner, in process (case reading) and as the built program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "calc/month/simulate_month.h"
#include "calc/number/decimal_separator.h"
#include "calc/outlook/month_seed.h"
#include "calc/outlook/outlook.h"
#include "calc/outlook/panel_snapshot.h"
#include "document/document_line.h"
#include "document/table_panel.h"
#include "headless/case_runner.h"

namespace tarvela {
namespace {

using Json = nlohmann::json;

// Runs a line through a new runner with a comma as its default separator and parses the answer.
// The kind is checked with EXPECT, so a refused line does not stop here: its text is added to the
// failure and then goes to Json::parse, which throws if it is not JSON.
Json RunOne(const std::string& line) {
  CaseRunner runner(",");
  const CaseOutcome outcome = runner.Run(line);
  EXPECT_EQ(outcome.kind, CaseOutcome::Kind::kResult) << outcome.text;
  return Json::parse(outcome.text);
}

// Counterpart of RunOne for lines that must be refused. The text carries no line number; the
// program puts that in front when it reports one.
std::string InputErrorOf(const std::string& line) {
  CaseRunner runner(",");
  const CaseOutcome outcome = runner.Run(line);
  EXPECT_EQ(outcome.kind, CaseOutcome::Kind::kInputError) << line;
  return outcome.text;
}

TEST(CaseRunner, DefaultSimpleCase) {
  const Json result = RunOne(R"({"mode": "simple", "seed": 12345})");
  EXPECT_EQ(result["log"], Json(std::vector<std::string>(20, "-----")));
  EXPECT_EQ(result["notices"], Json::array());
  // The commas come from the runner's default, as the case names no separator. la4 is the same
  // 6888,7 under seed 1 in RunsEveryValidLineAndReportsTheOthers.
  EXPECT_EQ(result["labels"],
            Json::parse(R"({"Label23": "0", "la1": "469,45", "la2": "1151", "la3": "2799,4", "la4": "6888,7"})"));
  EXPECT_TRUE(result["error"].is_null());
}

TEST(CaseRunner, OverridesSetStateInDocumentOrder) {
  // cbb2 at "3" with edt1 disabled: the count comes from the list, 3 a week.
  Json result = RunOne(R"({"mode": "simple", "separator": ".", "controls": {
      "cbb2": "3", "edt1": {"text": "50", "enabled": false}, "chk11": false, "la3": "x",
      "LabeledEdit5": "0.5", "chk7": null}})");
  // 3 a week over four weeks makes 12; the 50 in the disabled edt1 plays no part.
  EXPECT_EQ(result["labels"]["Label23"], "12");
  // The case's own "." wins over the runner's comma.
  EXPECT_EQ(result["labels"]["la1"], "0.5");
  EXPECT_EQ(result["notices"], Json::array({"Слишком маленький депозит"}));

  // A label given in the case holds its text when the run stops first.
  result = RunOne(R"({"mode": "simple", "controls": {"la3": "x", "LabeledEdit1": "3.1x"}})");
  EXPECT_EQ(result["labels"]["la3"], "x");
  // The case wrote 3.1x, but the message shows the runner's comma: the point was replaced before
  // the conversion failed. Unreadable text in a control is an outcome of the calculation, reported
  // in "error" of a normal result, and not a refusal of the line.
  EXPECT_EQ(result["error"], "'3,1x' is not a valid floating point value.");
}

TEST(CaseRunner, RadioButtonsAndSliders) {
  // rb1 chosen clears rb3; rb1 with 0 losses gives a fixed month.
  Json result = RunOne(R"({"mode": "manual", "controls": {"rb1": true, "edt5": "0"}})");
  EXPECT_EQ(result["labels"]["Label71"], "10365424,5");
  EXPECT_EQ(result["labels"].size(), 15u);
  // rb3 false leaves no radio button chosen: no losses either.
  result = RunOne(R"({"mode": "manual", "controls": {"rb3": false, "edt5": "x"}})");
  // Label70 reaches 300 although edt5 holds no number, so the box is not read when no radio button
  // is chosen.
  EXPECT_EQ(result["labels"]["Label70"], "300");
  // The slider's position counts in the percentage rule, the text box's text elsewhere.
  result = RunOne(R"({"mode": "manual", "seed": 1, "controls": {"TrackBar6": 20, "edt10": "0", "edt5": "0"}})");
  EXPECT_EQ(result["labels"]["Label70"], "0");
  EXPECT_EQ(result["labels"]["Label71"], "0");
}

TEST(CaseRunner, RejectsCasesThatCannotRun) {
  // Each pair is a complete input line and the exact message for it. Limits are tried one step
  // past the end, such as 4294967296 for a seed and position 26 on a slider of 1..25. A format
  // that is too new names the version that wrote the file, unless that is this program's own
  // version. An unknown name of 70 letters is cut to 60 and an ellipsis.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{", "not valid JSON"},
      {"[1]", "a case must be a JSON object"},
      {R"({"seed": 1})", "mode is missing"},
      {R"({"mode": "expert"})", "unknown mode \"expert\""},
      {R"({"mode": "simple", "extra": 1})", "unknown field \"extra\""},
      {R"({"mode": "simple", "seed": -1})", "seed must be a whole number from 0 to 4294967295"},
      {R"({"mode": "simple", "seed": 4294967296})", "seed must be a whole number from 0 to 4294967295"},
      {R"({"mode": "simple", "separator": ",,"})", "separator must be one character"},
      {R"({"mode": "simple", "controls": {"edt99": "1"}})", "unknown control \"edt99\""},
      {R"({"mode": "simple", "controls": {"chk9": "yes"}})", "chk9 has no text to set"},
      {R"({"mode": "simple", "controls": {"edt1": true}})", "edt1 is neither a check box nor a radio button"},
      {R"({"mode": "simple", "controls": {"cbb1": "6"}})", "cbb1 has no item \"6\""},
      {R"({"mode": "manual", "controls": {"TrackBar2": 26}})", "TrackBar2: position 26 is outside 1..25"},
      {R"({"mode": "manual", "controls": {"TrackBar2": 2.5}})", "TrackBar2: position must be a whole number"},
      {R"({"mode": "manual", "controls": {"edt3": {"colour": "red"}}})", "edt3: unknown field \"colour\""},
      {R"({"mode": "manual", "controls": {"edt3": [1]}})",
       "edt3: a value must be a string, a bool, a number or an object"},
      {R"({"format": 3, "version": "9.0.0", "mode": "simple"})",
       "format 3 (written by version 9.0.0) is newer than this program reads (2)"},
      {R"({"format": 3, "version": ")" TARVELA_VERSION R"(", "mode": "simple"})",
       "format 3 is newer than this program reads (2)"},
      {R"({"mode": "simple", "controls": {")" + std::string(70, 'e') + R"(": "1"}})",
       "unknown control \"" + std::string(60, 'e') + "\u2026\""},
      {R"({"format": "1", "mode": "simple"})", "format must be a whole number from 1"},
      {R"({"format": 1, "version": 4, "mode": "simple"})", "version must be a string"},
  };
  for (const auto& [line, message] : cases) EXPECT_EQ(InputErrorOf(line), message) << line;
  // A line of spaces is neither a result nor an error but a kind of its own, and the program
  // writes nothing for an empty line.
  CaseRunner runner(",");
  EXPECT_EQ(runner.Run("   ").kind, CaseOutcome::Kind::kBlank);
}

// An outlook replaces the single month: the log stays empty, and the labels keep what the panel
// held, here the x set in la2 and 0 in the others.
TEST(CaseRunner, OutlookCaseAddsItsFiguresAndKeepsThePanel) {
  CaseRunner runner(",");
  const std::string text =
      runner
          .Run(R"({"mode": "simple", "controls": {"chk11": false, "edt1": "10", "cbb1": "2", "la2": "x"},)"
               R"( "outlook": {"runs": 300, "months": 2, "seed": 3, "withdrawal": 50, "goal": 1000}})")
          .text;
  const Json result = Json::parse(text);
  EXPECT_EQ(result["log"], Json::array());
  EXPECT_EQ(result["notices"], Json::array());
  EXPECT_EQ(result["labels"], Json::parse(R"({"Label23": "0", "la1": "0", "la2": "x", "la3": "0", "la4": "0"})"));
  EXPECT_TRUE(result["error"].is_null());
  const Json& outlook = result["outlook"];
  // Json keeps its keys sorted, so the order in which the runner wrote them can be seen only by
  // parsing the text again as ordered_json.
  const auto in_order = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& [key, value] : in_order["outlook"].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"seed",
                                            "runs",
                                            "months",
                                            "drained",
                                            "runaway",
                                            "failed",
                                            "days_played",
                                            "zero_lot_days",
                                            "runs_without_trade",
                                            "first_failure",
                                            "goal_reached",
                                            "final_deposit",
                                            "max_drawdown_percent",
                                            "longest_recovery_slots",
                                            "total_losses",
                                            "withdrawn",
                                            "goal_slots",
                                            "goal_calendar_days",
                                            "profit_percent_of_lossless",
                                            "by_slot"}));
  EXPECT_EQ(outlook["seed"], 3);
  EXPECT_EQ(outlook["runs"], 300);
  EXPECT_EQ(outlook["months"], 2);
  EXPECT_TRUE(outlook["first_failure"].is_null());

  // The numbers read back to the engine's doubles.
  TablePanel panel;
  // The case's settings are repeated by hand on a panel and run through the engine for the
  // expected figures, so the two descriptions must be changed together. Pick takes a position
  // counted from 0: 1 is the item "2" that the case names.
  panel.SetChecked("chk11", false);
  panel.SetText("edt1", "10");
  panel.Pick("cbb1", 1);
  OutlookSettings settings;
  settings.runs = 300;
  settings.months = 2;
  settings.seed = 3;
  settings.withdrawal = 50;
  settings.goal = 1000;
  // One thread is enough here; ShowsAnOutlookAsATableOnAnyNumberOfThreads compares the output of
  // one thread with that of two.
  const OutlookResult expected =
      RunOutlook(TakeSnapshot(panel, CalculationMode::kSimple), CalculationMode::kSimple, settings, {.threads = 1});
  // These are exact comparisons of doubles: a number written with too few digits would read back
  // as a neighbouring value and fail. The dereferences rely on the goal being set and on runs
  // having finished.
  EXPECT_EQ(outlook["drained"], expected.drained);
  EXPECT_EQ(outlook["goal_reached"], *expected.goal_reached);
  EXPECT_EQ(outlook["final_deposit"]["mean"].get<double>(), expected.final_deposit->mean);
  EXPECT_EQ(outlook["max_drawdown_percent"]["p95"].get<double>(), expected.max_drawdown_percent->p95);
  EXPECT_EQ(outlook["goal_calendar_days"]["p50"].get<double>(), expected.goal_calendar_days->p50);
  EXPECT_EQ(outlook["profit_percent_of_lossless"].get<double>(), *expected.profit_percent_of_lossless);
  EXPECT_EQ(outlook["by_slot"]["runs_used"], 300);
  EXPECT_EQ(outlook["by_slot"]["p25"].get<std::vector<double>>(), expected.by_slot.p25);
  for (const char* key : {"final_deposit", "withdrawn", "goal_slots"}) {
    // min, max, mean and the five percentiles p5, p25, p50, p75 and p95 make 8.
    EXPECT_EQ(outlook[key].size(), 8u) << key;
  }
}

TEST(CaseRunner, OutlookWithoutAGoalOrWhereEveryRunFails) {
  // A null goal is accepted and means no goal; the figures that depend on one are then null and
  // not 0.
  Json outlook = RunOne(R"({"mode": "manual", "outlook": {"runs": 5, "goal": null}})")["outlook"];
  EXPECT_TRUE(outlook["goal_reached"].is_null());
  EXPECT_TRUE(outlook["goal_slots"].is_null());
  EXPECT_TRUE(outlook["goal_calendar_days"].is_null());
  EXPECT_TRUE(outlook["seed"].is_number_unsigned());  // a clock reading, shown so it can be repeated

  // An edt3 that is no number makes each of the four runs fail. The line is still a valid case:
  // the message appears both as the case's error and as first_failure, and figures with no
  // finished run behind them are null, which keeps them apart from a real 0.
  const Json failed = RunOne(R"({"mode": "manual", "controls": {"edt3": "x"}, "outlook": {"runs": 4}})");
  EXPECT_EQ(failed["error"], "'x' is not a valid integer value.");
  EXPECT_EQ(failed["outlook"]["failed"], 4);
  EXPECT_EQ(failed["outlook"]["first_failure"], failed["error"]);
  EXPECT_TRUE(failed["outlook"]["final_deposit"].is_null());
  EXPECT_TRUE(failed["outlook"]["profit_percent_of_lossless"].is_null());
  EXPECT_EQ(failed["outlook"]["by_slot"]["runs_used"], 0);
}

TEST(CaseRunner, RejectsBadOutlooks) {
  // One message covers a number out of range, a fraction and a number in quotes.
  const std::string runs = "outlook: runs must be a whole number from 1 to 1000000";
  // The table holds only the outlook member; the loop wraps it in a simple case. The misspelt
  // "run" must be refused, since ignoring it would start an outlook with some other number of runs
  // than the user meant.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"("outlook": 5)", "outlook must be an object"},
      {R"("outlook": {"runs": 0})", runs},
      {R"("outlook": {"runs": 1000001})", runs},
      {R"("outlook": {"runs": 2.5})", runs},
      {R"("outlook": {"runs": "10"})", runs},
      {R"("outlook": {"months": 121})", "outlook: months must be a whole number from 1 to 120"},
      {R"("outlook": {"seed": -1})", "outlook: seed must be a whole number from 0 to 4294967295"},
      {R"("outlook": {"withdrawal": -0.01})", "outlook: withdrawal must be a number of 0 or more"},
      {R"("outlook": {"withdrawal": "5"})", "outlook: withdrawal must be a number of 0 or more"},
      {R"("outlook": {"goal": true})", "outlook: goal must be a number"},
      {R"("outlook": {"run": 5})", "outlook: unknown field \"run\""},
  };
  for (const auto& [outlook, message] : cases) {
    EXPECT_EQ(InputErrorOf(R"({"mode": "simple", )" + outlook + "}"), message) << outlook;
  }
}

TEST(CaseRunner, RejectsBadSweeps) {
  // Shared by a list that is empty, too long, no list at all or holds a string; the next message
  // covers neither form, an incomplete range and both forms at once.
  const std::string list = "sweep: values must be a list of 1 to 200 numbers";
  const std::string either = "sweep: give either from, to and step, or values";
  struct Case {
    const char* mode;
    std::string sweep;
    std::string message;
  };
  // Whether a control can be swept depends on the mode: edt6 is accepted in the manual calculation
  // and refused in the simple one. One unfit value refuses the whole line, and the message names
  // it: 1 to 2 by 0.5 gets past 1 and stops at "1,5". From 1 to 201 by 1 makes 201 values, one
  // over the limit.
  const std::vector<Case> cases = {
      {"manual", R"([1])", "sweep must be an object"},
      {"manual", R"({"values": [1]})", "sweep: control is missing"},
      {"manual", R"({"control": 6, "values": [1]})", "sweep: control must be a control's name"},
      {"manual", R"({"control": "edt66", "values": [1]})", "sweep: unknown control \"edt66\""},
      {"manual", R"({"control": "chk13", "values": [1]})", "sweep: chk13 holds no number"},
      {"manual", R"({"control": "Label30", "values": [1]})", "sweep: Label30 holds no number"},
      {"simple", R"({"control": "edt6", "values": [1]})", "sweep: the simple calculation does not read edt6"},
      {"manual", R"({"control": "TrackBar4", "values": [10]})",
       "sweep: the manual calculation does not read TrackBar4"},
      {"manual", R"({"control": "edt9", "values": [10]})", "sweep: the manual calculation does not read edt9"},
      {"manual", R"({"control": "edt6", "valuez": [1]})", "sweep: unknown field \"valuez\""},
      {"manual", R"({"control": "edt6"})", either},
      {"manual", R"({"control": "edt6", "from": 1, "to": 2})", either},
      {"manual", R"({"control": "edt6", "from": 1, "to": 2, "step": 1, "values": [1]})", either},
      {"manual", R"({"control": "edt6", "from": "1", "to": 2, "step": 1})", "sweep: from, to and step must be numbers"},
      {"manual", R"({"control": "edt6", "from": 1, "to": 20, "step": 0})", "sweep: step must not be 0"},
      {"manual", R"({"control": "edt6", "from": 1, "to": 20, "step": -1})",
       "sweep: step -1 does not lead from 1 to 20"},
      {"manual", R"({"control": "edt6", "from": 1, "to": 201, "step": 1})", "sweep: more than 200 values"},
      {"manual", R"({"control": "edt6", "from": 1, "to": 2, "step": 1e-30})", "sweep: step has too many digits"},
      {"manual", R"({"control": "edt6", "values": []})", list},
      {"manual", R"({"control": "edt6", "values": 5})", list},
      {"manual", R"({"control": "edt6", "values": ["5"]})", list},
      {"manual", R"({"control": "edt6", "values": [1e30]})", "sweep: the value 1e+30 has too many digits"},
      {"manual", R"({"control": "edt6", "from": 1, "to": 2, "step": 0.5})",
       "sweep: edt6 holds whole numbers from -2147483648 to 2147483647, not \"1,5\""},
      // Its handler reads 32-bit numbers: the window's sweep refuses it too.
      {"manual", R"({"control": "edt10", "values": [3, 3000000000]})",
       "sweep: edt10 holds whole numbers from -2147483648 to 2147483647, not \"3000000000\""},
      {"manual", R"({"control": "TrackBar6", "values": [0]})",
       "sweep: TrackBar6 holds whole numbers from 1 to 20, not \"0\""},
      {"manual", R"({"control": "TrackBar6", "values": [2.5]})",
       "sweep: TrackBar6 holds whole numbers from 1 to 20, not \"2,5\""},
      {"simple", R"({"control": "cbb1", "from": 1, "to": 6, "step": 1})", "sweep: cbb1 has no item \"6\""},
      {"simple", R"({"control": "cbb1", "values": [1.5]})", "sweep: cbb1 has no item \"1,5\""},
  };
  for (const auto& [mode, sweep, message] : cases) {
    // An empty outlook goes with each sweep, because a sweep without one is refused for that
    // reason, as the check after the loop shows.
    EXPECT_EQ(InputErrorOf(std::string(R"({"mode": ")") + mode + R"(", "outlook": {}, "sweep": )" + sweep + "}"),
              message)
        << sweep;
  }
  EXPECT_EQ(InputErrorOf(R"({"mode": "manual", "sweep": {"control": "edt6", "values": [1]}})"),
            "sweep needs \"outlook\" next to it");
  // The value as typed with the case's own separator.
  EXPECT_EQ(InputErrorOf(R"({"mode": "manual", "separator": ".", "outlook": {},)"
                         R"( "sweep": {"control": "edt5", "values": [2.25]}})"),
            "sweep: edt5 holds whole numbers from -2147483648 to 2147483647, not \"2.25\"");
  // No user can type into a box greyed with its tick on; ticking the tick
  // enables the box whatever the list shows.
  EXPECT_EQ(InputErrorOf(R"({"mode": "simple", "controls": {"edt1": {"text": "5", "enabled": false}}, "outlook": {},)"
                         R"( "sweep": {"control": "edt1", "values": [1]}})"),
            "sweep: edt1 is disabled on the panel as the case leaves it, with chk9 ticked");
  // The same disabled edt1 is accepted here because chk9 is clear.
  EXPECT_EQ(RunOne(R"({"mode": "simple", "controls": {"chk9": false, "cbb2": "2", "edt1": {"enabled": false}},)"
                   R"( "outlook": {"runs": 1}, "sweep": {"control": "edt1", "values": [1]}})")["sweep"]["points"]
                .size(),
            1u);
  std::string many = R"({"mode": "manual", "outlook": {}, "sweep": {"control": "edt6", "values": [1)";
  // The list starts with one value and the loop adds 200, which makes 201.
  for (int i = 0; i < 200; ++i) many += ", 1";
  EXPECT_EQ(InputErrorOf(many + "]}}"), list);
}

// A sweep enters each value as a user does, so that what the handlers move
// moves: the count per week picked disables the percentage, the box of
// trades a day moves the slider that the percentage of losses reads.
TEST(CaseRunner, SweepEntersValuesAsAUserDoes) {
  // Collects the drained count of each point, in the order of the swept values. The seed and the
  // 300 runs are fixed in the calls below, so the counts can be compared exactly.
  const auto drained = [](const std::string& line) {
    std::vector<int> counts;
    const Json result = RunOne(line);
    for (const auto& point : result["sweep"]["points"]) counts.push_back(point["figures"]["drained"]);
    return counts;
  };
  EXPECT_EQ(drained(R"({"mode": "simple", "controls": {"chk11": false}, "outlook": {"runs": 300, "seed": 7},)"
                    R"( "sweep": {"control": "cbb2", "values": [0, 5]}})"),
            (std::vector<int>{0, 300}));
  EXPECT_EQ(drained(R"({"mode": "manual", "controls": {"rb3": true}, "outlook": {"runs": 300, "seed": 7},)"
                    R"( "sweep": {"control": "edt10", "values": [1, 6, 12]}})"),
            (std::vector<int>{0, 119, 251}));
  // A slider moved writes its position into its box, which the month reads.
  const Json slid = RunOne(R"({"mode": "manual", "controls": {"rb3": true}, "outlook": {"runs": 300, "seed": 7},)"
                           R"( "sweep": {"control": "TrackBar6", "values": [12]}})");
  // 251 is also the count for 12 typed into edt10 above with the same seed, so moving the slider
  // and filling the box lead to the same count.
  EXPECT_EQ(slid["sweep"]["points"][0]["figures"]["drained"], 251);
}

TEST(CaseRunner, SweepCaseGivesItsPointsInPlaceOfTheOutlook) {
  // The range runs 1000, 1000.5, 1001, 1001.5; the next step, 1002, is past 1001.9, so there are
  // four points and the end of the range is not added as a fifth. "values": null counts as not
  // given, otherwise range and list together would be refused.
  CaseRunner runner(",");
  const std::string text =
      runner
          .Run(R"({"mode": "manual", "controls": {"chk13": true, "la2": "x"}, "outlook": {"runs": 50, "seed": 4},)"
               R"( "sweep": {"control": "LabeledEdit4", "from": 1000, "to": 1001.9, "step": 0.5, "values": null}})")
          .text;
  const auto result = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& [key, value] : result.items()) keys.push_back(key);
  // The outlook is not a member of its own here; the points carry theirs.
  EXPECT_EQ(keys, (std::vector<std::string>{"log", "notices", "labels", "error", "sweep"}));
  EXPECT_TRUE(result["error"].is_null());
  EXPECT_EQ(result["sweep"]["control"], "LabeledEdit4");
  ASSERT_EQ(result["sweep"]["points"].size(), 4u);
  keys.clear();
  for (const auto& [key, value] : result["sweep"]["points"][1].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"value", "outlook", "error", "figures"}));
  keys.clear();
  for (const auto& [key, value] : result["sweep"]["points"][1]["figures"].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"runs", "drained", "runaway", "failed", "days_played", "zero_lot_days",
                                            "runs_without_trade", "ended_below_start", "drawdown_at_least_25",
                                            "drawdown_at_least_50", "drawdown_at_least_75", "final_deposit",
                                            "goal_reached", "goal_median_trading_day", "goal_median_calendar_day",
                                            "profit_percent_of_lossless"}));
  std::vector<std::string> values;
  for (const auto& point : result["sweep"]["points"]) values.push_back(point["value"]);
  EXPECT_EQ(values, (std::vector<std::string>{"1000", "1000,5", "1001", "1001,5"}));
  // Numbers of a list digit for digit as the case writes them.
  const Json listed = RunOne(R"({"mode": "manual", "outlook": {"runs": 2},)"
                             R"( "sweep": {"control": "LabeledEdit4", "values": [12345678901234567, 0.1, -2.50]}})");
  values.clear();
  for (const auto& point : listed["sweep"]["points"]) values.push_back(point["value"]);
  // 12345678901234567 is odd and above 2^53, so it must not pass through a double, which cannot
  // hold it. The closing zero of -2.50 is dropped.
  EXPECT_EQ(values, (std::vector<std::string>{"12345678901234567", "0,1", "-2,5"}));

  // A value whose every run fails gives its error; the case's error only
  // when every value failed.
  Json failing = RunOne(R"({"mode": "manual", "outlook": {"runs": 3},)"
                        R"( "sweep": {"control": "LabeledEdit6", "values": [80.79, 0]}})");
  // 80.79 works and 0 divides by zero, so the failure belongs to the second point and the case as
  // a whole has no error.
  EXPECT_TRUE(failing["error"].is_null());
  EXPECT_TRUE(failing["sweep"]["points"][0]["error"].is_null());
  EXPECT_EQ(failing["sweep"]["points"][1]["error"], "Floating point division by zero.");
  EXPECT_EQ(failing["sweep"]["points"][1]["outlook"]["failed"], 3);
  EXPECT_TRUE(failing["sweep"]["points"][1]["figures"]["final_deposit"].is_null());
  failing = RunOne(R"({"mode": "manual", "controls": {"edt3": "x"}, "outlook": {"runs": 3},)"
                   R"( "sweep": {"control": "edt10", "values": [3, 4]}})");
  // edt3 is unreadable whatever edt10 holds, so both values fail and the message moves up to the
  // case.
  EXPECT_EQ(failing["error"], "'x' is not a valid integer value.");
}

// Outcome of one run of the built program: its exit status, or -1 if it did not end by a normal
// exit, and what it wrote to each stream.
struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

// Runs the program through the shell with its three streams tied to files. The arguments are
// pasted in unquoted, so "--threads 1" arrives as two words. A second call in the same test writes
// over the files of the first, which works because their contents were already copied into the
// result.
ProgramRun RunProgram(const std::string& input, const std::string& arguments = "") {
  // ctest runs tests in parallel: each test gets files of its own.
  const std::string base = ::testing::TempDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string in_path = base + ".jsonl", out_path = base + ".out", err_path = base + ".err";
  // The temporary stream closes at the end of this statement, so the input is on file before the
  // program opens it.
  std::ofstream(in_path) << input;
  const std::string command =
      std::string(TARVELA_SIM_PATH) + " " + arguments + " < " + in_path + " > " + out_path + " 2> " + err_path;
  const int status = std::system(command.c_str());
  auto slurp = [](const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  // std::system returns a wait status, and the exit code has to be taken out of it.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out_path), slurp(err_path)};
}

TEST(RunnerProgram, RunsEveryValidLineAndReportsTheOthers) {
  const ProgramRun run = RunProgram(
      "{\"mode\": \"simple\", \"seed\": 1, \"separator\": \",\"}\n"
      "\n"
      "{\"mode\": \"simple\", \"controls\": {\"nope\": 1}}\n"
      "{\"mode\": \"manual\", \"separator\": \".\", \"controls\": {\"LabeledEdit4\": \"40\"}}\n"
      "not json\n");
  // A refused line does not stop the ones after it, but it turns the exit status to 2.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "line 3: unknown control \"nope\"\nline 5: not valid JSON\n");
  std::istringstream lines(run.out);
  std::string first, second, extra;
  ASSERT_TRUE(std::getline(lines, first));
  ASSERT_TRUE(std::getline(lines, second));
  EXPECT_FALSE(std::getline(lines, extra));
  EXPECT_EQ(Json::parse(first)["labels"]["la4"], "6888,7");
  EXPECT_EQ(Json::parse(second)["notices"], Json(std::vector<std::string>(19, "слив депо")));
}

TEST(RunnerProgram, ExitsZeroWhenEveryLineIsACaseAndExplainsItself) {
  const ProgramRun run = RunProgram("{\"mode\": \"simple\", \"controls\": {\"LabeledEdit2\": \"0\"}}\n");
  // Dividing by zero is a result of the calculation, so the line counts as a case and the status
  // stays 0.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Json::parse(run.out)["error"], "Floating point division by zero.");
  const ProgramRun help = RunProgram("", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: tarvela-sim"), std::string::npos);
  const ProgramRun version = RunProgram("", "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tarvela-sim " TARVELA_VERSION "\n");
  EXPECT_NE(help.out.find("\"outlook\": {\"seed\""), std::string::npos);
}

// The help is what a user checks an outlook against: it must give the month
// seed rule with a test value the engine agrees with, every count the
// results carry and the format files are written in.
TEST(RunnerProgram, HelpStatesTheSeedRuleTheCountsAndTheFormat) {
  const std::string help = RunProgram("", "--help").out;
  for (const char* text : {"Mix32((S + Mix32(i*M + k)) mod 2^32)", "h ^= h >> 16; h = h * 0x85EBCA6B mod 2^32;",
                           "h ^= h >> 13; h = h * 0xC2B2AE35 mod 2^32;", "\"days_played\"", "\"zero_lot_days\"",
                           "\"runs_without_trade\"", "the format (2;"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text;
  }
  const std::string example = "S = 1, i = 0, k = 0 gives";
  const size_t at = help.find(example);
  // Without this stop, a missing example would make at + example.size() wrap round to an offset
  // near the start of the help, and the number would be looked for there.
  ASSERT_NE(at, std::string::npos);
  // stoul skips the space before the number and ends at the first character that is no digit, so
  // text may follow it. With i and k at 0 the term i*M + k is 0 for whatever M.
  EXPECT_EQ(std::stoul(help.substr(at + example.size())), MonthSeed(1, 0, 1, 0));
}

// A document written from a panel replays as the calculation on that panel,
// in process and as a file given to the program.
TEST(RunnerProgram, ReplaysDocumentsOfBothModes) {
  // Lists of name and value pairs become JSON objects, in the form a case uses for its controls.
  const std::vector<std::pair<CalculationMode, Json>> panels = {
      {CalculationMode::kSimple, {{"LabeledEdit5", "1000"}, {"chk9", false}, {"chk1", true}, {"cbb1", "3"}}},
      {CalculationMode::kSimple, {{"cbb2", "2"}, {"edt1", {{"enabled", false}}}, {"chk6", true}}},
      {CalculationMode::kManual, {{"TrackBar6", 5}, {"edt10", "5"}, {"rb2", true}, {"edt5", "2"}, {"chk13", true}}},
  };
  for (const auto& [mode, controls] : panels) {
    TablePanel panel;
    // The order of the branches matters: a radio button is also given as a bool and has to be
    // picked out before SetChecked, and a drop-down is given as text and has to be picked out
    // before SetText. Choose takes no value, so false for a radio button would choose it too; the
    // table uses true.
    for (const auto& [name, value] : controls.items()) {
      if (value.is_object()) {
        panel.SetEnabled(name, value["enabled"].get<bool>());
      } else if (value.is_boolean() && panel.Definition(name)->kind == ControlKind::kRadioButton) {
        panel.Choose(name);
      } else if (value.is_boolean()) {
        panel.SetChecked(name, value.get<bool>());
      } else if (value.is_number()) {
        panel.SetPosition(name, value.get<int32_t>());
      } else if (panel.Definition(name)->kind == ControlKind::kDropDown) {
        const auto& items = panel.Definition(name)->items;
        // Pick wants the position, so the text is looked up in the items. A text that is not among
        // them would give the position past the last item.
        panel.Pick(name,
                   static_cast<int>(std::find(items.begin(), items.end(), value.get<std::string>()) - items.begin()));
      } else {
        panel.SetText(name, value.get<std::string>());
      }
    }
    // Written before the month runs, so that it describes the panel as set and not as the run
    // leaves it.
    const std::string document = DocumentLine(panel, mode, ",", std::nullopt);
    // Returns 99, the same number the document gets as its seed below, so both sides draw the same
    // random numbers.
    RandomSource random([] { return 99u; });
    SetDecimalSeparator(",");  // the document's, as the runner sets it
    SimulateMonth(mode, panel, random);
    // The document with the seed the window's test seam gives its clock.
    auto seeded = nlohmann::ordered_json::parse(document);
    seeded["seed"] = 99;
    const std::string path = ::testing::TempDir() + "/replay.tarvela";
    std::ofstream(path) << seeded.dump() << "\n";
    const ProgramRun run = RunProgram("", path);
    EXPECT_EQ(run.status, 0) << run.err;
    // Both answers must match the panel that SimulateMonth filled; labels are compared as far as
    // the result carries them.
    for (const Json& result : {RunOne(seeded.dump()), Json::parse(run.out)}) {
      EXPECT_EQ(result["log"], Json(panel.log())) << document;
      for (const auto& [label, text] : result["labels"].items()) EXPECT_EQ(text, panel.LabelText(label)) << label;
    }
  }
}

TEST(RunnerProgram, ShowsAnOutlookAsATableOnAnyNumberOfThreads) {
  const std::string outlook =
      "{\"mode\": \"simple\", \"separator\": \",\", \"outlook\": {\"runs\": 200, \"seed\": 9}}\n";
  const ProgramRun one = RunProgram(outlook, "--threads 1");
  const ProgramRun two = RunProgram(outlook, "--threads 2");
  EXPECT_EQ(one.status, 0);
  // The outputs must be equal byte for byte, so neither the figures nor their order may depend on
  // how runs are shared among threads.
  EXPECT_EQ(one.out, two.out);
  const ProgramRun text = RunProgram(outlook, "--text");
  EXPECT_NE(text.out.find("Outlook: 200 runs of 1 month, seed 9\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("final deposit"), std::string::npos);
  EXPECT_NE(text.out.find("6888,70"), std::string::npos);
  EXPECT_EQ(text.out.find("la1 ="), std::string::npos);  // the untouched labels are no result
  // A thread count of 0 and a missing one both give status 2, as refused lines do.
  EXPECT_EQ(RunProgram(outlook, "--threads 0").status, 2);
  EXPECT_EQ(RunProgram(outlook, "--threads").status, 2);
}

TEST(RunnerProgram, ShowsASweepAsOneRowPerValue) {
  const ProgramRun run = RunProgram(
      R"({"mode": "manual", "separator": ",", "controls": {"chk13": true}, "outlook": {"runs": 100, "seed": 2,)"
      R"( "goal": 2000}, "sweep": {"control": "LabeledEdit6", "values": [80.79, 100, 0]}})"
      "\n",
      "--text");
  // The value 0 fails in each run, yet the status is 0: the failure is part of the table.
  EXPECT_EQ(run.status, 0);
  std::istringstream lines(run.out);
  std::vector<std::string> text;
  for (std::string line; std::getline(lines, line);) text.push_back(line);
  // A title, one more line, the headings and a row for each of the three values. ASSERT, because
  // the lines are read by number from here on.
  ASSERT_EQ(text.size(), 6u) << run.out;
  EXPECT_EQ(text[0], "Sweep of LabeledEdit6 over 3 values, each 100 runs of 1 month, seed 2");
  // rfind with position 0 can match only at the start, so it tests a prefix.
  EXPECT_EQ(text[2].rfind("value ", 0), 0u);
  for (const char* heading : {"drained", "no trade", "below start", "dd>=75", "final p5", "p95", "goal", "goal day"}) {
    EXPECT_NE(text[2].find(heading), std::string::npos) << heading;
  }
  // The first column is 12 characters wide: 80,79 with seven spaces, 100 with nine, 0 with eleven.
  EXPECT_EQ(text[3].rfind("80,79       ", 0), 0u);
  EXPECT_EQ(text[4].rfind("100         ", 0), 0u);
  // A margin of 0: every run fails.
  EXPECT_EQ(text[5], "0           [error] Floating point division by zero.");
  // Every row has a cell under every heading.
  EXPECT_EQ(text[3].size(), text[2].size());
}

}  // namespace
}  // namespace tarvela
