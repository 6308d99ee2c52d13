/*
 * Runs simulated trading months on a table panel and compares the log, the notices and the weekly
 * and total labels with exact texts. A test sets fields, switches and loss days through the
 * fixture, Run hands the panel to SimulateManualMonth, and the helpers read the outcome back from
 * the panel. The scheduler passed in returns the days the test chose instead of drawing them, so
 * the results depend on the fields and those days alone.
 */
#include "calc/month/manual_month.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "calc/number/calc_error.h"
#include "document/table_panel.h"
#include "tests/separator_guard.h"

namespace tarvela {
namespace {

// Runs manual months on a table panel. Losses are placed on the days the
// test names; the scheduler still asks the cap at the first placed loss, as
// the real walk does.
class ManualMonthTest : public ::testing::Test {
 protected:
  ManualMonthTest() { Reset(); }

  // Renews the panel alone: scheduled_ and count_ keep their last values, which matters to tests
  // that run several cases in a loop.
  void Reset() {
    panel_ = TablePanel();
    // The examples' common settings: no losses unless a test asks.
    Choose("rb1");
    Set("edt5", "0");
  }
  void Set(const char* name, const char* text) { panel_.SetText(name, text); }
  void Tick(const char* name, bool ticked) { panel_.SetChecked(name, ticked); }
  void Choose(const char* radio_button) { panel_.Choose(radio_button); }
  // Sets edt5 to 1 as well, because with a count of 0 the scheduler in Run would not ask the cap.
  // The number itself does not limit the days given here.
  void LoseOn(std::map<int, int> days) {
    scheduled_ = std::move(days);
    Set("edt5", "1");
  }

  // Returns an empty string when the month ends normally, otherwise the message as the error box
  // words it, with its closing full stop. Only CalcError is turned into text; another exception
  // escapes and fails the test.
  std::string Run() {
    RandomSource random([] { return 0u; });
    const ManualScheduler scheduler = [this](uint8_t count, RandomSource&, const std::function<int32_t()>& cap) {
      count_ = count;
      LossDays days;
      // The cap's value is dropped, but asking for it reads edt10, and a bad text there has to
      // fail before the first log line is written.
      if (count != 0) cap();
      for (const auto& [day, losses] : scheduled_) days[day] = static_cast<uint8_t>(losses);
      return days;
    };
    try {
      SimulateManualMonth(panel_, random, scheduler);
    } catch (const CalcError& e) {
      return ErrorBoxText(e.message());
    }
    return {};
  }

  std::vector<std::string> Lines(size_t from, size_t count) const {
    const auto log = panel_.log();
    // Both ends are clamped to the log's size, so a log shorter than expected gives fewer lines
    // and a readable mismatch instead of iterators past the end.
    from = std::min(from, log.size());
    return {log.begin() + static_cast<long>(from), log.begin() + static_cast<long>(std::min(log.size(), from + count))};
  }
  // Gives a week's points, money won and money lost, in the same order as Totals gives them for
  // the month.
  std::vector<std::string> Row(int week) const {
    const std::string n = std::to_string(week);
    return {panel_.LabelText("w" + n + "pp"), panel_.LabelText("w" + n + "m"), panel_.LabelText("w" + n + "mm")};
  }
  std::vector<std::string> Totals() const {
    return {panel_.LabelText("Label70"), panel_.LabelText("Label71"), panel_.LabelText("Label72")};
  }
  long Count(const std::string& line) const {
    const auto log = panel_.log();
    return std::count(log.begin(), log.end(), line);
  }

  // The expected texts write fractions with a comma, so the separator is held for the whole life
  // of the fixture.
  SeparatorGuard comma_{","};
  TablePanel panel_;
  std::map<int, int> scheduled_;
  // Starts at -1 to tell a scheduler that was not called from one called with a count of 0.
  int count_ = -1;
};

using Texts = std::vector<std::string>;

// The panel's defaults give these numbers: 12 hundredths of a lot at 3,17 each make 38,04 a point,
// 5 points make a deal worth 190,2, and 3 deals make 570,6 for the day.
TEST_F(ManualMonthTest, DayWithoutLosses) {
  ASSERT_EQ(Run(), "");
  EXPECT_EQ(Lines(0, 9), (Texts{
                             "    День    1",
                             "Текущий депозит           = 1000",
                             "лот = 0,12",
                             "При таком лоте стоимость 1 пп =38,04",
                             "Цена сделки               = 190,2",
                             "Прибыль дня соответсвенно = 570,6",
                             "без лосей, наращиваем депозит 1000+570,6",
                             "Итоговый депозит          = 1570,6",
                             "-----",
                         }));
  EXPECT_EQ(panel_.log().size(), 20u * 9u);
  EXPECT_TRUE(panel_.notices().empty());
}

// The loss is 15 points × 38,04 = 570,6, taken once although three were scheduled. It replaces the
// day's profit instead of reducing it: 1000 - 570,6 = 429,4.
TEST_F(ManualMonthTest, LossDayTakesOneLossWhateverWasScheduled) {
  LoseOn({{1, 3}});
  ASSERT_EQ(Run(), "");
  EXPECT_EQ(Lines(6, 2), (Texts{"ПОТЕРЯ 570,6", "Итоговый депозит          = 429,4"}));
  const auto log = panel_.log();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("ПОТЕРЯ", 0) == 0; }), 1);
  // Profit points 15 less loss points 15 on day 1, 15 on each other day.
  EXPECT_EQ(Row(1)[0], "60");
  EXPECT_EQ(Row(1)[2], "-570,6");
}

// The lot follows from the money at risk: 100 over 15 points allows 6,67 a point, and a whole lot
// costs 317 a point, so 6,67 / 317 comes to 0,02 lots. The cost is then worked out again from the
// rounded lot, 0,02 × 317 = 6,34, and stays under the limit.
TEST_F(ManualMonthTest, RiskLotLines) {
  Tick("chk13", true);
  ASSERT_EQ(Run(), "");
  EXPECT_EQ(Lines(1, 13), (Texts{
                              "Текущий депозит           = 1000",
                              "Риск активирован и выставлен в размере 10%",
                              "Исходя из того что депозит = 1000",
                              "Риск в валюте будет = 1000*0,1 = 100",
                              "Убыточная позиция у нас  15пп",
                              "Значит пукнкт не должен стоить больше 100\\15=6,67",
                              "лот с риском= 0,02",
                              "лот = 0,02",
                              "При таком лоте стоимость 1 пп =6,34",
                              "Цена сделки               = 31,7",
                              "Прибыль дня соответсвенно = 95,1",
                              "без лосей, наращиваем депозит 1000+95,1",
                              "Итоговый депозит          = 1095,1",
                          }));
}

// The risk would allow 16 a point, or 16 / 317 = 0,05 lots, which is more than a deposit of 200
// can carry. The fallback is the smallest lot, 0,01, and not the largest one the deposit affords.
TEST_F(ManualMonthTest, RiskLotAboveTheLargestLotTradesTheSmallest) {
  Tick("chk13", true);
  Set("LabeledEdit4", "200");
  Set("edt6", "40");
  Set("edt4", "5");
  ASSERT_EQ(Run(), "");
  EXPECT_EQ(Lines(5, 5), (Texts{
                             "Убыточная позиция у нас  5пп",
                             "Значит пукнкт не должен стоить больше 80\\5=16",
                             "Депо не хватает, выставляем минимальный лот возможного",
                             "лот с риском= 0,01",
                             "лот = 0,01",
                         }));
}

// A limit of 5 / 30 = 0,17 a point is far below the 3,17 that 0,01 lots cost, so the lot rounds to
// 0. That is no drain, since the deposit itself still affords a lot: the day runs, is logged in
// full and earns 0.
TEST_F(ManualMonthTest, RiskLotOfZeroTradesNothing) {
  Tick("chk13", true);
  Set("LabeledEdit4", "100");
  Set("edt6", "5");
  Set("edt4", "30");
  ASSERT_EQ(Run(), "");
  EXPECT_EQ(Lines(6, 9), (Texts{
                             "Значит пукнкт не должен стоить больше 5\\30=0,17",
                             "лот с риском= 0",
                             "лот = 0",
                             "При таком лоте стоимость 1 пп =0",
                             "Цена сделки               = 0",
                             "Прибыль дня соответсвенно = 0",
                             "без лосей, наращиваем депозит 100+0",
                             "Итоговый депозит          = 100",
                             "-----",
                         }));
}

// A deposit of 40 affords no lot at all. The drain is found in slot 1, which logs nothing, and the
// other 19 slots each give a notice.
TEST_F(ManualMonthTest, DrainedFromTheStart) {
  Set("LabeledEdit4", "40");
  ASSERT_EQ(Run(), "");
  EXPECT_TRUE(panel_.log().empty());
  EXPECT_EQ(panel_.notices(), std::vector<std::string>(19, "слив депо"));
  for (int week = 1; week <= 4; ++week) EXPECT_EQ(Row(week), Texts(3, "0"));
  EXPECT_EQ(Totals(), Texts(3, "0"));
}

TEST_F(ManualMonthTest, DrainInTheMiddleShowsOneNoticePerLaterSlot) {
  // Day 1 ends at 1570,6; a loss of 95 points at 0,19 lots on day 2 leaves
  // the deposit below zero.
  LoseOn({{2, 1}});
  Set("edt4", "95");
  ASSERT_EQ(Run(), "");
  EXPECT_EQ(panel_.notices().size(), 17u) << "drain found in slot 3";
  EXPECT_EQ(Count("-----"), 2);
  EXPECT_EQ(Row(2), Texts(3, "0"));
}

// The count is kept in a byte. With rb1 edt5 is the count itself, so 300 becomes 300 - 256 = 44
// and -5 becomes 251. With rb2 it is multiplied by 4: 70 gives 280 - 256 = 24. With rb3 it is a
// percentage of TrackBar6 × 20 deals: 15% of 60 is 9, and 15% of 400 is 60.
TEST_F(ManualMonthTest, LossCounts) {
  struct Case {
    const char* radio;
    const char* edt5;
    int track_bar6;
    int count;
  };
  const std::vector<Case> cases = {
      {"rb2", "70", 3, 24}, {"rb1", "0", 3, 0},    {"rb3", "15", 3, 9},   {"rb1", "-5", 3, 251},
      {"rb2", "2", 3, 8},   {"rb3", "15", 20, 60}, {"rb1", "300", 3, 44},
  };
  for (const Case& c : cases) {
    Reset();
    Choose(c.radio);
    Set("edt5", c.edt5);
    panel_.SetPosition("TrackBar6", c.track_bar6);
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(count_, c.count) << c.radio << " " << c.edt5;
  }
  Reset();
  for (const char* radio : {"rb1", "rb2", "rb3"}) panel_.SetChecked(radio, false);
  Set("edt5", "не число");
  EXPECT_EQ(Run(), "") << "no radio button chosen: edt5 is not read";
  EXPECT_EQ(count_, 0);
}

// Fields are read when the calculation reaches them, so the number of log lines pins the order of
// the reads. edt10 fails before the first line when losses are scheduled, but after five lines
// when the day's profit is its first use. edt4 is read as a real for the risk and as an integer
// for a loss, and the risk line shows its raw text before it is converted. A nonzero number over
// zero and zero over zero give different messages.
TEST_F(ManualMonthTest, BadFieldsStopAtTheirRead) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> texts;
    bool risk;
    std::map<int, int> losses;
    const char* error;
    size_t lines;      // log lines written before the error
    const char* last;  // the last of them
  };
  const std::vector<Case> cases = {
      {"point value", {{"LabeledEdit3", "abc"}}, false, {}, "'abc' is not a valid floating point value.", 0, ""},
      {"margin first",
       {{"LabeledEdit6", "?"}, {"LabeledEdit4", "!"}},
       false,
       {},
       "'?' is not a valid floating point value.",
       0,
       ""},
      {"edt5", {{"edt5", ""}}, false, {}, "'' is not a valid integer value.", 0, ""},
      {"edt10 with losses", {{"edt10", "3,5"}}, false, {{2, 1}}, "'3,5' is not a valid integer value.", 0, ""},
      {"edt10 without losses",
       {{"edt10", "x"}},
       false,
       {},
       "'x' is not a valid integer value.",
       5,
       "Цена сделки               = 190,2"},
      {"edt3",
       {{"edt3", "-"}},
       false,
       {},
       "'-' is not a valid integer value.",
       4,
       "При таком лоте стоимость 1 пп =38,04"},
      {"edt6",
       {{"edt6", "10%"}},
       true,
       {},
       "'10%' is not a valid integer value.",
       4,
       "Исходя из того что депозит = 1000"},
      {"edt4 as a real",
       {{"edt4", "15.5"}},
       true,
       {},
       "'15.5' is not a valid floating point value.",
       6,
       "Убыточная позиция у нас  15.5пп"},
      {"edt4 as an integer",
       {{"edt4", "15,5"}},
       false,
       {{1, 1}},
       "'15,5' is not a valid integer value.",
       6,
       "Прибыль дня соответсвенно = 570,6"},
      {"zero margin", {{"LabeledEdit6", "0"}}, false, {}, "Floating point division by zero.", 0, ""},
      {"zero margin and deposit",
       {{"LabeledEdit6", "0"}, {"LabeledEdit4", "0"}},
       false,
       {},
       "Invalid floating point operation.",
       0,
       ""},
      {"zero loss with risk",
       {{"edt4", "0"}},
       true,
       {},
       "Floating point division by zero.",
       6,
       "Убыточная позиция у нас  0пп"},
      {"zero loss and risk",
       {{"edt4", "0"}, {"edt6", "0"}},
       true,
       {},
       "Invalid floating point operation.",
       6,
       "Убыточная позиция у нас  0пп"},
      {"zero point value with risk",
       {{"LabeledEdit3", "0"}},
       true,
       {},
       "Floating point division by zero.",
       7,
       "Значит пукнкт не должен стоить больше 100\\15=6,67"},
      {"huge deposit", {{"LabeledEdit4", "1E21"}}, false, {}, "Invalid floating point operation.", 0, ""},
  };
  for (const Case& c : cases) {
    Reset();
    panel_.SetLabel("Label70", "прежний");
    for (const auto& [field, text] : c.texts) Set(field, text);
    Tick("chk13", c.risk);
    if (!c.losses.empty()) LoseOn(c.losses);
    EXPECT_EQ(Run(), c.error) << c.name;
    // Stops the test on a wrong count, so that back() below is not called on an empty log.
    ASSERT_EQ(panel_.log().size(), c.lines) << c.name;
    if (c.lines > 0) {
      EXPECT_EQ(panel_.log().back(), c.last) << c.name;
    }
  }
}

// The scheduling comes before the totals are touched, so a failure there leaves the previous run's
// text on the panel.
TEST_F(ManualMonthTest, TotalsKeepOldTextsWhenTheSchedulingFails) {
  panel_.SetLabel("Label70", "прежний");
  Set("edt10", "x");
  LoseOn({{2, 1}});
  EXPECT_EQ(Run(), "'x' is not a valid integer value.");
  EXPECT_EQ(panel_.LabelText("Label70"), "прежний");
}

// A day now brings 25 × 20 = 500 points, and the deposit grows about twentyfold daily until slot
// 15 fails with the error that a starting deposit of 1E21 gives at once. Week 4 is not reached and
// keeps its old label, and the totals stay at 0 although two weeks were completed.
TEST_F(ManualMonthTest, RunawayGrowthFailsInSlotFifteen) {
  Set("edt3", "25");
  Set("edt10", "20");
  panel_.SetLabel("w4pp", "старый");
  EXPECT_EQ(Run(), "Invalid floating point operation.");
  EXPECT_EQ(panel_.log().size(), 14u * 9u);
  EXPECT_EQ(panel_.log()[13 * 9], "    День    14");
  EXPECT_EQ(panel_.LabelText("w4pp"), "старый");
  EXPECT_EQ(Totals(), Texts(3, "0"));
}

// The weeks' money adds up to 10365424,5, and the last deposit is that sum plus the starting 1000.
TEST_F(ManualMonthTest, MonthWithoutLossesFillsTheTable) {
  ASSERT_EQ(Run(), "");
  EXPECT_EQ(Row(1), (Texts{"75", "8986,95", "0"}));
  EXPECT_EQ(Row(2), (Texts{"75", "91296", "0"}));
  EXPECT_EQ(Row(3), (Texts{"75", "923421", "0"}));
  EXPECT_EQ(Row(4), (Texts{"75", "9341720,55", "0"}));
  EXPECT_EQ(Totals(), (Texts{"300", "10365424,5", "0"}));
  EXPECT_EQ(panel_.log().back(), "-----");
  EXPECT_EQ(panel_.log()[panel_.log().size() - 2], "Итоговый депозит          = 10366424,5");
}

// Points and money treat a loss day differently. Week 1 counts 5 × 15 - 20 = 55 points, while its
// money won leaves day 3 out. The loss of day 3 is 20 × 98,27 = 1965,4, the cost of 0,31 lots, and
// the second loss scheduled there changes nothing.
TEST_F(ManualMonthTest, TableWithLossesOnDaysThreeAndSeven) {
  LoseOn({{3, 2}, {7, 1}});
  Set("edt4", "20");
  ASSERT_EQ(Run(), "");
  EXPECT_EQ(Row(1), (Texts{"55", "2234,85", "-1965,4"}));
  EXPECT_EQ(Row(2), (Texts{"55", "2139,75", "-1585"}));
  EXPECT_EQ(Row(3), (Texts{"75", "16690,05", "0"}));
  EXPECT_EQ(Row(4), (Texts{"75", "168707,4", "0"}));
  EXPECT_EQ(Totals(), (Texts{"260", "189772,05", "-3550,4"}));
}

// The four weeks add up to exactly 10453497. Rounding the running sum to hundredths after each
// week drops 0,005 four times, through 9001,12, 100583,99 and 1029414,36, and ends 0,02 lower.
// Rounding once at the end would not give this text.
TEST_F(ManualMonthTest, TotalsAreRoundedAfterEveryWeek) {
  Set("LabeledEdit3", "3,175");
  ASSERT_EQ(Run(), "");
  EXPECT_EQ((Texts{Row(1)[1], Row(2)[1], Row(3)[1], Row(4)[1]}),
            (Texts{"9001,125", "91582,875", "928830,375", "9424082,625"}));
  EXPECT_EQ(panel_.LabelText("Label71"), "10453496,98");
}

}  // namespace
}  // namespace tarvela
