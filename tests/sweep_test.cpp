// The sweep: every point is the plain outlook of the panel with that value,
// on generated panels of both modes, in the engine and byte for byte in the
// runner's output; the values it plays; what it refuses.
#include "calc/outlook/sweep.h"

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/outlook/sweep_values.h"
#include "calc/panel_model/value_entry.h"
#include "document/case_line.h"
#include "document/document_line.h"
#include "document/table_panel.h"
#include "headless/case_runner.h"
#include "headless/outlook_case.h"
#include "tests/separator_guard.h"

namespace tarvela {
namespace {

using Json = nlohmann::ordered_json;
constexpr CalculationMode kSimple = CalculationMode::kSimple;
constexpr CalculationMode kManual = CalculationMode::kManual;

OutlookSettings Settings(uint32_t runs, uint32_t months, uint32_t seed, std::optional<double> goal = std::nullopt) {
  OutlookSettings settings;
  settings.runs = runs;
  settings.months = months;
  settings.seed = seed;
  settings.goal = goal;
  return settings;
}

// Outlooks are compared by their printed JSON, so a difference that OutlookJson does not print
// goes unseen here.
std::string Dump(const OutlookResult& result) { return OutlookJson(result).dump(); }

// The panel with each value entered into the control as a user enters it.
std::vector<PanelSnapshot> Entered(const TablePanel& panel, CalculationMode mode, const std::string& control,
                                   const std::vector<std::string>& values) {
  std::vector<PanelSnapshot> panels;
  for (const std::string& value : values) {
    // A fresh model for each value, so that nothing entered for one value carries over to the
    // next. The panels come out in the order of the values, as RunSweep pairs them by index.
    PanelModel model = panel.Model(mode);
    EnterValue(model, control, value);
    panels.push_back(TakeSnapshot(model, mode));
  }
  return panels;
}

// --- the values -------------------------------------------------------------

std::vector<std::string> Texts(const Steps& steps, const char* separator = ",") {
  std::vector<std::string> texts;
  for (const TypedNumber number : steps.values) texts.push_back(TypedNumberText(number, separator));
  return texts;
}

// For texts that must be numbers; value() throws on one that cannot be read.
TypedNumber Typed(const char* text) { return ReadTypedNumber(text).value(); }

// Reading accepts either separator and writing uses the one it is given. The written form is
// normalised: leading zeros, trailing decimals and the sign of zero go, so 007 becomes 7 and 2,50
// becomes 2,5. The limit is 18 digits: eighteen nines are read, while a one with eighteen zeros is
// refused, and so is a nineteenth decimal place.
TEST(SweepValues, ReadsAndWritesNumbersAsTyped) {
  const std::vector<std::pair<const char*, const char*>> round_trips = {
      {"0", "0"},
      {"-0", "0"},
      {"7", "7"},
      {"007", "7"},
      {"0.1", "0,1"},
      {"2,50", "2,5"},
      {"-1.25", "-1,25"},
      {"1.000", "1"},
      {".5", "0,5"},
      {"5.", "5"},
      {"999999999999999999", "999999999999999999"},
      {"0.000000000000000001", "0,000000000000000001"},
  };
  for (const auto& [text, typed] : round_trips) EXPECT_EQ(TypedNumberText(Typed(text), ","), typed) << text;
  for (const char* bad :
       {"", "-", ".", "1.2.3", "1,2.3", "1e5", "+1", " 1", "1 ", "x", "1000000000000000000", "0.0000000000000000001"}) {
    EXPECT_FALSE(ReadTypedNumber(bad)) << bad;
  }
  EXPECT_EQ(TypedNumberText(Typed("-0.5"), "."), "-0.5");
  // Whole is judged by value, not by spelling: 40.00 counts as whole, 2.5 gives nothing.
  EXPECT_EQ(WholeNumber(Typed("40.00")), 40);
  EXPECT_EQ(WholeNumber(Typed("-3")), -3);
  EXPECT_FALSE(WholeNumber(Typed("2.5")));
}

TEST(SweepValues, StepsAreExactDecimals) {
  struct Case {
    const char *from, *to, *step;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"0.1", "1", "0.1", {"0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9", "1"}},
      {"0", "1", "0.3", {"0", "0,3", "0,6", "0,9"}},
      {"1", "0", "-0.25", {"1", "0,75", "0,5", "0,25", "0"}},
      {"5", "5", "-1", {"5"}},
      {"-2", "2", "2", {"-2", "0", "2"}},
      {"100", "100.6", "0.25", {"100", "100,25", "100,5"}},
      {"1", "20", "1", {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                        "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}},
  };
  for (const Case& c : cases) {
    const Steps steps = StepValues(Typed(c.from), Typed(c.to), Typed(c.step), 200);
    EXPECT_EQ(steps.problem, StepsProblem::kNone) << c.from;
    EXPECT_EQ(Texts(steps), c.texts) << c.from << " " << c.to << " " << c.step;
  }
  // The limit is inclusive: exactly 200 values still pass, and 1 to 201 below is one too many.
  EXPECT_EQ(StepValues(Typed("1"), Typed("200"), Typed("1"), 200).values.size(), 200u);
  // 0 to 0.0201 by 0.0001 is 201 steps and so 202 values. A zero step is refused even when from
  // equals to. In the last case the start already has 18 digits, and the half step needs one
  // decimal more, which makes 19.
  const std::vector<std::pair<std::vector<const char*>, StepsProblem>> problems = {
      {{"1", "201", "1"}, StepsProblem::kTooMany},
      {{"0", "0.0201", "0.0001"}, StepsProblem::kTooMany},
      {{"1", "2", "0"}, StepsProblem::kZeroStep},
      {{"1", "1", "0.0"}, StepsProblem::kZeroStep},
      {{"1", "2", "-1"}, StepsProblem::kWrongWay},
      {{"2", "1", "0.5"}, StepsProblem::kWrongWay},
      {{"100000000000000000", "100000000000000000", "0.5"}, StepsProblem::kTooManyDigits},
  };
  for (const auto& [numbers, problem] : problems) {
    const Steps steps = StepValues(Typed(numbers[0]), Typed(numbers[1]), Typed(numbers[2]), 200);
    EXPECT_EQ(steps.problem, problem) << numbers[0] << " " << numbers[1] << " " << numbers[2];
    // A refused range gives no values at all, not the part that would have fitted.
    EXPECT_TRUE(steps.values.empty());
  }
}

// --- the engine -------------------------------------------------------------

TEST(Sweep, EachPointIsThePlainOutlookWithItsFigures) {
  const SeparatorGuard comma(",");
  TablePanel panel;
  panel.SetChecked("chk13", true);
  panel.SetText("LabeledEdit4", "300");
  const OutlookSettings settings = Settings(150, 2, 77, 2000);
  // Deliberately unsorted: the points must keep the given order, and the comparison at the end
  // relies on 40 being first and 1 second.
  const std::vector<std::string> values = {"40", "1", "15", "0"};
  const std::vector<PanelSnapshot> panels = Entered(panel, kManual, "edt6", values);
  // Two threads here against one for the plain outlook below, so the equality also covers the
  // split of the work.
  const SweepResult sweep = RunSweep(panels, kManual, "edt6", values, settings, {.threads = 2});
  EXPECT_EQ(sweep.control, "edt6");
  EXPECT_FALSE(sweep.cancelled);
  ASSERT_EQ(sweep.points.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    const SweepPoint& point = sweep.points[i];
    EXPECT_EQ(point.value, values[i]);
    const OutlookResult plain = RunOutlook(panels[i], kManual, settings, {.threads = 1});
    EXPECT_EQ(Dump(point.outlook), Dump(plain)) << values[i];
    EXPECT_EQ(point.outlook.starting_deposit, plain.starting_deposit);
    // The figures are recounted from the plain outlook because it still holds its runs; the
    // sweep's own point no longer does.
    EXPECT_EQ(point.figures, SweepFiguresOf(plain)) << values[i];
    EXPECT_TRUE(point.outlook.runs.empty());  // let go once counted
  }
  // A risk of 40 % drains more runs than one of 1 %.
  EXPECT_GT(sweep.points[0].figures.drawdown_at_least[0], sweep.points[1].figures.drawdown_at_least[0]);
}

// Works on an outlook filled by hand, without playing anything, so each expected count can be
// checked against the list of runs. The tallies of failures and goals are set directly and agree
// with that list where it shows them.
TEST(Sweep, FiguresCountEveryRunOfTheValue) {
  OutlookResult outlook;
  outlook.settings = Settings(8, 1, 0, 500);
  outlook.starting_deposit = 100;
  outlook.drained = 1;
  outlook.runaway = 1;
  outlook.failed = 2;
  outlook.goal_reached = 2;
  // Distinct numbers make a mixed-up member show. The five percentiles are the second to sixth
  // members, giving 2 to 6 below, and the median is the fourth, where the goal statistics hold 9
  // and 11.
  outlook.final_deposit = OutlookStats{1, 2, 3, 4, 5, 6, 7, 8};
  outlook.goal_slots = OutlookStats{0, 0, 0, 9, 0, 0, 0, 0};
  outlook.goal_calendar_days = OutlookStats{0, 0, 0, 11, 0, 0, 0, 0};
  auto run = [](double final, double drawdown, bool failed = false) {
    OutlookRun r;
    r.final_deposit = final;
    r.max_drawdown_percent = drawdown;
    r.failed = failed;
    return r;
  };
  // Failed runs count in no figure but the failures, and in the denominator.
  outlook.runs = {run(99.99, 24.99), run(100, 25),     run(1e15, 50), run(0, 100),
                  run(500, 75),      run(1, 80, true), run(101, 0),   run(0, 99, true)};
  const SweepFigures figures = SweepFiguresOf(outlook);
  EXPECT_EQ(figures.runs, 8u);
  EXPECT_EQ(figures.failed, 2u);
  // Of the runs that did not fail, 99.99 and 0 lie below the start of 100; a final equal to the
  // start does not count.
  EXPECT_EQ(figures.ended_below_start, 2u);
  // The thresholds are 25, 50 and 75, each inclusive: 25, 50, 75 and 100 reach the first, the last
  // three the second, the last two the third.
  EXPECT_EQ(figures.drawdown_at_least, (std::array<uint32_t, 3>{4, 3, 2}));
  // Every whole percentage: 24,99 falls short of 25, 100 reaches 100.
  for (const auto& [percent, count] : std::vector<std::pair<size_t, uint32_t>>{
           {0, 6}, {24, 5}, {25, 4}, {50, 3}, {51, 2}, {75, 2}, {76, 1}, {100, 1}}) {
    // At 0 this is every run that did not fail, 6 of the 8. At 24 the run with 24.99 is in, and at
    // 25 it is out.
    EXPECT_EQ(figures.drawdown_at_least_percent[percent], count) << percent;
  }
  EXPECT_EQ(figures.final_deposit, (std::array<double, 5>{2, 3, 4, 5, 6}));
  EXPECT_EQ(figures.goal_reached, 2u);
  EXPECT_EQ(figures.goal_median_trading_day, 9);
  EXPECT_EQ(figures.goal_median_calendar_day, 11);
  // 2 of 8 runs is 25 %; leaving the two failed runs out of the denominator would give a third.
  EXPECT_EQ(figures.PercentOfRuns(2), 25);
  // A start beyond the cap compares with the cap, as the finals do.
  outlook.starting_deposit = 3e15;
  // Five finals are below the capped start. The final of 1e15 is not, though it would be if
  // compared with 3e15 itself.
  EXPECT_EQ(SweepFiguresOf(outlook).ended_below_start, 5u);
}

TEST(Sweep, SlidersAndListsTakeTheirValuesAsOnThePanel) {
  const SeparatorGuard comma(",");
  TablePanel panel;
  panel.SetText("edt5", "40");
  const OutlookSettings settings = Settings(40, 1, 5);
  const std::vector<PanelSnapshot> slid = Entered(panel, kManual, "TrackBar6", {"1", "20"});
  const SweepResult slider = RunSweep(slid, kManual, "TrackBar6", {"1", "20"}, settings);
  // The slider moved by the user writes its position into its box.
  TablePanel at_twenty = panel;
  at_twenty.SetPosition("TrackBar6", 20);
  at_twenty.SetText("edt10", "20");
  EXPECT_EQ(Dump(slider.points[1].outlook), Dump(RunOutlook(TakeSnapshot(at_twenty, kManual), kManual, settings)));
  // Without this, the equality above could also hold for a slider that changes nothing.
  EXPECT_NE(Dump(slider.points[0].outlook), Dump(slider.points[1].outlook));

  const SweepResult list = RunSweep(Entered(TablePanel(), kSimple, "cbb1", {"4"}), kSimple, "cbb1", {"4"}, settings);
  TablePanel four;
  // The sweep names the list item by its text, while Pick takes an index from zero, so 4 is index
  // 3.
  four.Pick("cbb1", 3);
  EXPECT_EQ(Dump(list.points[0].outlook), Dump(RunOutlook(TakeSnapshot(four, kSimple), kSimple, settings)));
}

TEST(Sweep, SameOnAnyThreadsCountsProgressAndStops) {
  const SeparatorGuard comma(",");
  const OutlookSettings settings = Settings(300, 2, 1);
  const std::vector<std::string> values = {"0", "5", "10", "30"};
  const std::vector<PanelSnapshot> snapshot = Entered(TablePanel(), kSimple, "edt1", values);
  // Atomic because the sweep's worker threads add to it while they play.
  std::atomic<uint32_t> done{0};
  const SweepResult one = RunSweep(snapshot, kSimple, "edt1", values, settings, {.threads = 1, .runs_done = &done});
  // Progress is counted in runs over all values, 4 times 300 = 1200, not in finished points.
  EXPECT_EQ(done.load(), 4u * 300u);
  const SweepResult three = RunSweep(snapshot, kSimple, "edt1", values, settings, {.threads = 3});
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(Dump(one.points[i].outlook), Dump(three.points[i].outlook));
    EXPECT_EQ(one.points[i].figures, three.points[i].figures);
  }
  // Set before the start, so the sweep stops at once. Cancelling is reported by a flag and an
  // empty list of points, not by an exception or a partial result.
  const std::atomic<bool> cancel{true};
  const SweepResult stopped = RunSweep(snapshot, kSimple, "edt1", values, settings, {.cancel = &cancel});
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_TRUE(stopped.points.empty());
}

// Each call breaks one rule: no values, one value over the limit, fewer panels than values, and
// settings with zero runs. The long list gets as many panels as values, so that only its length is
// at fault.
TEST(Sweep, RefusesListsThatDoNotFit) {
  const OutlookSettings settings = Settings(10, 1, 0);
  const PanelSnapshot simple = TakeSnapshot(TablePanel(), kSimple);
  EXPECT_THROW(RunSweep({}, kSimple, "edt1", {}, settings), std::invalid_argument);
  const std::vector<std::string> many(kMaxSweepValues + 1, "1");
  EXPECT_THROW(RunSweep(std::vector<PanelSnapshot>(many.size(), simple), kSimple, "edt1", many, settings),
               std::invalid_argument);
  EXPECT_THROW(RunSweep({simple}, kSimple, "edt1", {"1", "2"}, settings), std::invalid_argument);
  EXPECT_THROW(RunSweep({simple}, kSimple, "edt1", {"1"}, Settings(0, 1, 0)), std::invalid_argument);
}

// --- the runner: byte for byte ----------------------------------------------

class PanelWriter {
 public:
  // Every draw comes from this one generator, so adding, removing or reordering a draw changes all
  // panels that follow.
  explicit PanelWriter(uint32_t seed) : random_(seed) {}

  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  // T has to be named when the choices are a braced list, as it cannot be deduced from one. The
  // choices must not be empty, since size minus one would wrap around.
  template <typename T>
  T Pick(const std::vector<T>& choices) {
    return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random_)];
  }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  uint32_t Seed() { return static_cast<uint32_t>(random_()); }

  // Writes only controls of the chosen mode; the others keep the panel's defaults. The texts mix
  // both separators, very large deposits and an x that is no number, so that some cases fail when
  // played.
  Json Controls(bool manual) {
    Json controls = Json::object();
    if (!manual) {
      controls["LabeledEdit1"] = Pick<std::string>({"3,17", "0.5", "12"});
      controls["LabeledEdit2"] = Pick<std::string>({"80,79", "5", "400"});
      controls["LabeledEdit5"] = Pick<std::string>({"200", "5000", "1E14", "x"});
      controls["cbb1"] = Pick<std::string>({"1", "2", "3", "4", "5"});
      controls["chk9"] = Chance(0.8);
      // The object form can also carry the enabled flag, so edt1 is sometimes greyed and may then
      // refuse the value a sweep wants to enter.
      controls["edt1"] = Json{{"text", Pick<std::string>({"0", "5", "30", "x"})}, {"enabled", Chance(0.7)}};
      controls["cbb2"] = Pick<std::string>({"0", "1", "3", "5"});
      controls["chk11"] = Chance(0.5);
    } else {
      controls["LabeledEdit3"] = Pick<std::string>({"3,17", "0.5", "12"});
      controls["LabeledEdit6"] = Pick<std::string>({"80,79", "5", "400"});
      controls["LabeledEdit4"] = Pick<std::string>({"1000", "300", "1E13", "x"});
      // The key itself is drawn, so exactly one of the three buttons is set.
      controls[Pick<std::string>({"rb1", "rb2", "rb3"})] = true;
      controls["edt5"] = Pick<std::string>({"0", "3", "15", "40"});
      controls["TrackBar6"] = Between(1, 20);
      controls["edt10"] = Pick<std::string>({"1", "3", "12"});
      controls["edt3"] = Pick<std::string>({"5", "10", "25"});
      controls["edt4"] = Pick<std::string>({"5", "15", "30"});
      controls["chk13"] = Chance(0.6);
      controls["edt6"] = Pick<std::string>({"1", "10", "40"});
    }
    return controls;
  }

  // Values the control holds, as a list or as from, to and step.
  Json Sweep(const ControlState& control) {
    Json sweep = {{"control", control.name}};
    std::vector<double> choices;
    switch (control.kind) {
      case ControlKind::kLabeledTextBox: choices = {0.1, 0.3, 2.5, 80.79, 200, 1234.5, 1e6}; break;
      case ControlKind::kTextBox: choices = {-1, 0, 1, 2, 5, 15, 40, 60}; break;
      case ControlKind::kSlider:
        // A slider holds every whole position of its range, both ends included.
        for (int32_t p = control.minimum; p <= control.maximum; ++p) choices.push_back(p);
        break;
      // Reached by drop-down lists, the only other kind the caller passes. Their items must be
      // numbers, as stod throws on other text.
      default:
        for (const std::string& item : control.items) choices.push_back(std::stod(item));
    }
    if (Chance(0.5)) {
      Json values = Json::array();
      // The count is drawn once, when the loop starts. The values are drawn independently, so the
      // same one may appear twice in a list.
      for (int i = Between(1, 4); i > 0; --i) values.push_back(Pick(choices));
      sweep["values"] = values;
    } else if (control.kind == ControlKind::kLabeledTextBox) {
      // to as a double sum, so that it may lie a hair beyond the last step.
      const double from = Pick(choices), step = Pick<double>({0.1, 0.25, 50}) * (Chance(0.5) ? 1 : -1);
      sweep["from"] = from;
      // From 0.1 with two steps of 0.1 this gives 0.30000000000000004. Zero steps give to equal to
      // from, a sweep of one value.
      sweep["to"] = from + Between(0, 4) * step;
      sweep["step"] = step;
    } else {
      const double from = Pick(choices), to = Pick(choices);
      sweep["from"] = from;
      sweep["to"] = to;
      // The step takes its sign from the direction, since one pointing away from the end is
      // refused. It need not land on the end: 0 to 5 by 3 plays 0 and 3.
      sweep["step"] = Between(1, 3) * (to < from ? -1 : 1);
    }
    return sweep;
  }

 private:
  std::mt19937 random_;
};

// The raw text of the top-level object under key in a result line.
std::string RawOutlook(const std::string& line) {
  // Relies on outlook being the last key of the line: the text runs from behind the key to just
  // before the closing brace, which the final minus one drops. It suits plain results only, as in
  // a sweep's result the first match would lie inside a point.
  const std::string key = "\"outlook\":";
  const size_t start = line.find(key);
  return line.substr(start + key.size(), line.size() - start - key.size() - 1);
}

// One runner plays the line with its sweep, the other a plain line for each point with the value
// already in its controls. The texts are compared rather than parsed values, so a number printed
// differently fails too.
TEST(SweepRunner, EveryPointIsThePlainOutlookByteForByte) {
  CaseRunner sweeps(",");
  CaseRunner plain(",");
  PanelWriter writer(20261215);
  const TablePanel table;
  int points = 0, failed_points = 0;
  for (int i = 0; i < 60; ++i) {
    const bool manual = writer.Chance(0.5);
    const CalculationMode mode = manual ? kManual : kSimple;
    std::vector<const ControlState*> sweepable;
    for (const ControlState& control : table.definitions()) {
      const bool holds_number = control.kind == ControlKind::kTextBox || control.kind == ControlKind::kLabeledTextBox ||
                                control.kind == ControlKind::kSlider || control.kind == ControlKind::kDropDown;
      // A control the mode does not read is left out. The list is rebuilt for each case because
      // the mode changes.
      if (holds_number && ReadsValueOf(mode, control.name)) sweepable.push_back(&control);
    }
    const ControlState& control = *writer.Pick(sweepable);
    Json outlook = {{"runs", writer.Between(1, 40)}, {"months", writer.Between(1, 3)}, {"seed", writer.Seed()}};
    if (writer.Chance(0.3)) outlook["goal"] = writer.Pick<double>({300, 5000, 1e14});
    if (writer.Chance(0.3)) outlook["withdrawal"] = writer.Pick<double>({10, 1000});
    Json line = {{"mode", manual ? "manual" : "simple"},
                 {"separator", writer.Pick<std::string>({",", "."})},
                 {"controls", writer.Controls(manual)},
                 {"outlook", outlook},
                 {"sweep", writer.Sweep(control)}};
    sweeps.set_outlook_threads(static_cast<unsigned>(writer.Between(1, 2)));
    const CaseOutcome outcome = sweeps.Run(line.dump());
    Json plain_line = line;
    // Everything else stays the same, the seed above all; otherwise the two runners would play
    // different runs.
    plain_line.erase("sweep");
    TablePanel cased;
    ReadCaseLine(plain_line, cased);
    const PanelModel model = cased.Model(mode);
    // Asked of the case's own panel, since the generated controls may have greyed this one.
    if (!TakesValue(model, control.name)) {
      // Greyed even with its tick on: no user can enter a value.
      EXPECT_EQ(outcome.kind, CaseOutcome::Kind::kInputError) << line.dump();
      // A refused sweep has no points to compare.
      continue;
    }
    ASSERT_EQ(outcome.kind, CaseOutcome::Kind::kResult) << line.dump() << "\n" << outcome.text;
    const Json result = Json::parse(outcome.text);
    for (const Json& point : result["sweep"]["points"]) {
      const std::string value = point["value"].get<std::string>();
      // The case's panel with the value entered by hand, as a document.
      PanelModel by_hand = model;
      EnterValue(by_hand, control.name, value);
      // Replaces the generated controls with the complete panel after the entry, including
      // whatever else entering the value changed.
      plain_line["controls"] = SavedControlsJson(by_hand, mode);
      const std::string plain_result = plain.Run(plain_line.dump()).text;
      const Json expected = Json::parse(plain_result);
      // Byte for byte: the value, the outlook as printed and its error.
      const std::string raw = "{\"value\":" + Json(value).dump() + ",\"outlook\":" + RawOutlook(plain_result) +
                              ",\"error\":" + expected["error"].dump() + ",\"figures\":";
      // The searched text starts with the point's value and stops at the figures key, so an
      // outlook cannot be matched to another value. The figures are not compared in this test.
      EXPECT_NE(outcome.text.find(raw), std::string::npos) << line.dump() << "\nvalue " << value;
      // The labels belong to the whole line, so they must match whichever value was entered.
      EXPECT_EQ(result["labels"], expected["labels"]);
      ++points;
      failed_points += expected["error"].is_null() ? 0 : 1;
    }
  }
  // Refused sweeps skip the comparison, so this makes sure enough points were really compared.
  EXPECT_GT(points, 100);
  EXPECT_GT(failed_points, 0);
}

}  // namespace
}  // namespace tarvela
