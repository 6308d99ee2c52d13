/*
 * Runs SimulateSimpleMonth on a TablePanel and checks, as exact text, the labels, log lines and
 * notices the run leaves there. A test sets fields through the fixture's helpers, calls Run, then
 * reads the results from the same panel_. Run does not reset the panel itself, so tests that loop
 * over cases assign a fresh one before each run. Expected numbers carry a decimal comma because
 * the fixture holds a guard for that separator.
 */
#include "calc/month/simple_month.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "calc/number/calc_error.h"
#include "document/table_panel.h"
#include "tests/separator_guard.h"

namespace tarvela {
namespace {

class SimpleMonthTest : public ::testing::Test {
 protected:
  void SetText(const char* name, const char* text) { panel_.SetText(name, text); }
  void Tick(const char* name, bool ticked) { panel_.SetChecked(name, ticked); }
  void Pick(const char* list, int index) { panel_.Pick(list, index); }
  void TickAllLogBoxes() {
    for (const char* box : {"chk6", "chk1", "chk2", "chk3", "chk4", "chk5", "chk8", "chk7"}) Tick(box, true);
  }

  // Runs the month with the random state reseeded to `seed`; returns the
  // error box's text, empty when the run ended normally.
  std::string Run(uint32_t seed = 0) {
    // The callback gives the same seed however often it is asked, so a scheduled loss falls on the
    // same day in every run of a test.
    RandomSource random([seed] { return seed; });
    // Only CalcError becomes text; any other exception leaves Run and fails the test.
    try {
      SimulateSimpleMonth(panel_, random);
    } catch (const CalcError& e) {
      return ErrorBoxText(e.message());
    }
    return {};
  }

  // The four labels hold the deposit after days 5, 10, 15 and 20: the default run's 469,45, 1151,
  // 2799,4 and 6888,7 are those entries of the list in DepositAfterEveryDay.
  std::vector<std::string> Labels() const {
    std::vector<std::string> texts;
    for (const char* name : {"la1", "la2", "la3", "la4"}) texts.push_back(panel_.LabelText(name));
    return texts;
  }

  long Count(const std::string& line) const {
    // log() returns a new vector on each call, so one copy is kept; begin and end taken from two
    // calls would belong to different vectors.
    const auto lines = log();
    return std::count(lines.begin(), lines.end(), line);
  }
  std::vector<std::string> log() const { return panel_.log(); }

  // Declared before panel_, so the comma is already set when the panel is constructed and is
  // restored only after the panel is destroyed.
  SeparatorGuard comma_{","};
  TablePanel panel_;
};

TEST_F(SimpleMonthTest, DefaultRunGivesTheKnownMonthWhateverTheSeed) {
  for (uint32_t seed : {0u, 1u, 987654321u}) {
    TablePanel fresh;
    panel_ = fresh;
    EXPECT_EQ(Run(seed), "");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"469,45", "1151", "2799,4", "6888,7"}));
    EXPECT_EQ(panel_.LabelText("Label23"), "0");
    // With none of the optional lines ticked, each of the 20 days still writes its closing dashes.
    EXPECT_EQ(log(), std::vector<std::string>(20, "-----"));
    EXPECT_TRUE(panel_.notices().empty());
  }
}

TEST_F(SimpleMonthTest, DepositAfterEveryDay) {
  Tick("chk7", true);
  ASSERT_EQ(Run(), "");
  std::vector<std::string> deposits;
  for (const std::string& line : log()) {
    // rfind with position 0 matches only at the start of the line, and the text after "= " is the
    // amount.
    if (line.rfind("Итоговый депозит          = ", 0) == 0) deposits.push_back(line.substr(line.find("= ") + 2));
  }
  EXPECT_EQ(deposits,
            (std::vector<std::string>{"231,7",  "279,25",  "326,8",   "390,2",   "469,45",  "564,55",  "675,5",
                                      "802,3",  "960,8",   "1151",    "1372,9",  "1642,35", "1959,35", "2339,75",
                                      "2799,4", "3354,15", "4019,85", "4812,35", "5763,35", "6888,7"}));
}

TEST_F(SimpleMonthTest, FirstDayWithEveryLogLine) {
  TickAllLogBoxes();
  ASSERT_EQ(Run(), "");
  const auto lines = log();
  const std::vector<std::string> first_day(lines.begin(), lines.begin() + 9);
  // The lines follow from one another: 6,34 a point times 5 gives 31,7, the risk is three times
  // that, 95,1, and 200 + 31,7 gives 231,7.
  EXPECT_EQ(first_day, (std::vector<std::string>{
                           "    День    1",
                           "Текущий депозит           = 200",
                           "Максимальный лот          = 0,02",
                           "Цена пункта будет         = 6,34",
                           "Цена сделки               = 31,7",
                           "Прибыль дня соответсвенно = 31,7",
                           "РИСК ПОТЕРИ таким лотом   = 95,1",
                           "Итоговый депозит          = 231,7",
                           "-----",
                       }));
  // Eight ticked boxes give eight lines a day, and the dashes make nine.
  EXPECT_EQ(log().size(), 20u * 9u);
}

TEST_F(SimpleMonthTest, ScheduledLossOnDayThree) {
  // One loss (5 % of 20 trades) and no random count: from state 0 the walk's
  // first success is the third toss, so day 3 loses.
  Tick("chk11", false);
  Tick("chk7", true);
  ASSERT_EQ(Run(0), "");
  EXPECT_EQ(panel_.LabelText("Label23"), "1");
  // Day 3 opens at 279,25 and would have gained 47,55; a loss costs three times the gain, 142,65,
  // which leaves 136,6.
  EXPECT_EQ(Count("ПОТЕРЯ 142,65"), 1);
  EXPECT_EQ(Count("Итоговый депозит          = 136,6"), 1);
  // Days 4 and 5 bring 136,6 back to the starting 200, so the later labels repeat the default
  // run's, one place further on.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"200", "469,45", "1151", "2799,4"}));
}

TEST_F(SimpleMonthTest, DayWithTwoLossesLosesOnce) {
  // 40 % of 20 trades is 8; from state 0 the walk puts two on day 3.
  // Days 1 and 2 lose 95,1 and 47,55; day 3 loses 47,55 once, leaving 9,8,
  // which no longer carries a lot.
  SetText("edt1", "40");
  Tick("chk11", false);
  ASSERT_EQ(Run(0), "");
  EXPECT_EQ(panel_.LabelText("Label23"), "8");
  EXPECT_EQ(Count("ПОТЕРЯ 95,1"), 1);
  // One line is from day 2 and one from day 3; taking both of day 3's losses would write a third.
  EXPECT_EQ(Count("ПОТЕРЯ 47,55"), 2);
  EXPECT_EQ(panel_.LabelText("la1"), "9,8");
  EXPECT_EQ(panel_.notices().size(), 1u);
}

TEST_F(SimpleMonthTest, SmallDepositShowsTheNoticeOnce) {
  SetText("LabeledEdit5", "0,5");
  ASSERT_EQ(Run(), "");
  EXPECT_EQ(panel_.notices(), std::vector<std::string>{"Слишком маленький депозит"});
  // The first day short of money shows the notice and the other 19 write this line instead,
  // without dashes.
  EXPECT_EQ(log(), std::vector<std::string>(19, "Депозита не достаточно"));
  EXPECT_EQ(Labels(), std::vector<std::string>(4, "0,5"));
}

TEST_F(SimpleMonthTest, LossTargets) {
  struct Case {
    const char* name;
    bool chk9;
    bool edt1_enabled;
    const char* edt1;
    int cbb2;
    int cbb1;
    const char* label23;
  };
  // Three a week over four weeks is 12. With edt1 enabled the target is a percentage of the
  // month's trades: index 4 of cbb1 means 5 a day, 100 trades, so 5 % is 5 and 300 % is 300, kept
  // as 300 - 256 = 44. Index 0 means 20 trades, where -5 % is -1, kept as 255.
  const std::vector<Case> cases = {
      {"losses off, edt1 not read", false, true, "не число", 0, 0, "0"},
      {"three a week", true, false, "5", 3, 0, "12"},
      {"five percent of 5 a day", true, true, "5", 0, 4, "5"},
      {"low 8 bits of 300", true, true, "300", 0, 4, "44"},
      {"low 8 bits of -1", true, true, "-5", 0, 0, "255"},
  };
  for (const Case& c : cases) {
    TablePanel fresh;
    panel_ = fresh;
    Tick("chk9", c.chk9);
    Tick("chk11", false);
    panel_.SetEnabled("edt1", c.edt1_enabled);
    SetText("edt1", c.edt1);
    Pick("cbb2", c.cbb2);
    Pick("cbb1", c.cbb1);
    EXPECT_EQ(Run(7), "") << c.name;
    EXPECT_EQ(panel_.LabelText("Label23"), c.label23) << c.name;
  }
}

TEST_F(SimpleMonthTest, BadFieldsStopBeforeAnythingIsWritten) {
  struct Case {
    const char* field;
    const char* text;
    const char* error;
  };
  // The first message shows '3,1x' for the typed 3.1x because the full stop is turned into the
  // current separator before conversion. 1E400 is a well-formed number but too large for a double,
  // so it reports overflow instead of a bad value.
  const std::vector<Case> cases = {
      {"LabeledEdit1", "3.1x", "'3,1x' is not a valid floating point value."},
      {"LabeledEdit1", "", "'' is not a valid floating point value."},
      {"LabeledEdit2", "8O", "'8O' is not a valid floating point value."},
      {"LabeledEdit5", "1 000", "'1 000' is not a valid floating point value."},
      {"LabeledEdit5", "1E400", "Floating point overflow."},
      {"edt1", "5%", "'5%' is not a valid integer value."},
  };
  for (const Case& c : cases) {
    TablePanel fresh;
    panel_ = fresh;
    panel_.SetLabel("Label23", "старое");
    panel_.SetLabel("la2", "старое");
    SetText(c.field, c.text);
    EXPECT_EQ(Run(), c.error) << c.field;
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(panel_.LabelText("Label23"), "старое");
    EXPECT_EQ(panel_.LabelText("la2"), "старое");
  }
  TablePanel fresh;
  panel_ = fresh;
  SetText("LabeledEdit1", "x");
  SetText("LabeledEdit2", "y");
  EXPECT_EQ(Run(), "'x' is not a valid floating point value.") << "fields are read in order";
}

TEST_F(SimpleMonthTest, ZeroMarginFailsOnTheFirstDayAfterTheLossCount) {
  // A non-zero deposit over a zero margin is a division by zero, while 0 / 0 is an invalid
  // operation, so the two report different errors.
  for (const auto& [deposit, error] : {std::pair<const char*, const char*>{"200", "Floating point division by zero."},
                                       {"0", "Invalid floating point operation."}}) {
    TablePanel fresh;
    panel_ = fresh;
    panel_.SetLabel("Label23", "старое");
    SetText("LabeledEdit2", "0");
    SetText("LabeledEdit5", deposit);
    EXPECT_EQ(Run(), error);
    // The old text is gone: the loss count is written before the first day is calculated.
    EXPECT_EQ(panel_.LabelText("Label23"), "0");
    EXPECT_EQ(Labels(), std::vector<std::string>(4, "0"));
    EXPECT_TRUE(log().empty());
  }
}

TEST_F(SimpleMonthTest, OppositeSignsTakeTheSmallDepositPath) {
  SetText("LabeledEdit2", "-80,79");
  ASSERT_EQ(Run(), "");
  EXPECT_EQ(panel_.notices().size(), 1u);
  EXPECT_EQ(Labels(), std::vector<std::string>(4, "200"));
}

TEST_F(SimpleMonthTest, FullStopSeparatorWritesFullStops) {
  // This guard nests inside comma_: it is destroyed first and puts the comma back, then comma_
  // restores what was set before the test.
  SeparatorGuard point(".");
  ASSERT_EQ(Run(), "");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"469.45", "1151", "2799.4", "6888.7"}));
}

}  // namespace
}  // namespace tarvela
