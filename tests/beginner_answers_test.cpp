// A beginner's answers turned into the manual panel: the values each control
// ends with, read back from the runner's table after the case line's
// controls are set on it, and the set of controls a document keeps.
#include "calc/month/beginner_answers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "document/beginner_controls.h"
#include "document/case_line.h"
#include "document/saved_controls.h"
#include "document/table_panel.h"
#include "tests/separator_guard.h"

namespace tarvela {
namespace {

struct Pair {
  int32_t position;
  std::string text;
};

struct MappingCase {
  const char* what;
  BeginnerAnswers answers;
  std::string point_value, margin, deposit;  // LabeledEdit3, LabeledEdit6, LabeledEdit4
  Pair entries, profit, loss, risk;          // TrackBar6/edt10, TrackBar2/edt3, TrackBar3/edt4, TrackBar4/edt6
  std::string losing_percent;                // edt5
};

BeginnerAnswers Answers(double deposit, int32_t trades, int32_t win, int32_t loss, int32_t losing, int32_t risk,
                        double point_value, double margin) {
  BeginnerAnswers a;
  a.deposit = deposit;
  a.trades_a_day = trades;
  a.win_points = win;
  a.loss_points = loss;
  a.losing_in_ten = losing;
  a.risk_percent = risk;
  a.point_value = point_value;
  a.margin = margin;
  return a;
}

const MappingCase kCases[] = {
    {"defaults: the form's money, 1 in 10 is 10 %, risk 5 % at the slider's start",
     BeginnerAnswers{},
     "3,17",
     "80,79",
     "1000",
     {3, "3"},
     {5, "5"},
     {15, "15"},
     {5, "5"},
     "10"},
    // Below a slider's range the box keeps the number, the slider stops at
    // its minimum; the calculation reads the box.
    {"low ends: loss and risk below their sliders",
     Answers(250.5, 1, 1, 3, 0, 1, 0.1, 12),
     "0,1",
     "12",
     "250,5",
     {1, "1"},
     {1, "1"},
     {5, "3"},
     {5, "1"},
     "0"},
    {"high ends: points above their sliders",
     Answers(123456.78, 10, 40, 45, 9, 10, 10, 1000.01),
     "10",
     "1000,01",
     "123456,78",
     {10, "10"},
     {25, "40"},
     {30, "45"},
     {10, "10"},
     "90"},
    {"inside every range",
     Answers(5000, 7, 12, 22, 4, 8, 1.5, 99.99),
     "1,5",
     "99,99",
     "5000",
     {7, "7"},
     {12, "12"},
     {22, "22"},
     {8, "8"},
     "40"},
};

class MappingTable : public testing::TestWithParam<MappingCase> {};

TEST_P(MappingTable, SetOnTheRunnersTableGivesTheTypedPanel) {
  const SeparatorGuard comma(",");
  const MappingCase& c = GetParam();
  TablePanel panel;
  ReadCaseLine(ManualLineFor(c.answers), panel);

  EXPECT_EQ(panel.Text("LabeledEdit3"), c.point_value);
  EXPECT_EQ(panel.Text("LabeledEdit6"), c.margin);
  EXPECT_EQ(panel.Text("LabeledEdit4"), c.deposit);
  const std::pair<const char*, const char*> sliders[] = {
      {"TrackBar6", "edt10"}, {"TrackBar2", "edt3"}, {"TrackBar3", "edt4"}, {"TrackBar4", "edt6"}};
  const Pair* expected[] = {&c.entries, &c.profit, &c.loss, &c.risk};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(panel.Position(sliders[i].first), expected[i]->position) << sliders[i].first;
    EXPECT_EQ(panel.Text(sliders[i].second), expected[i]->text) << sliders[i].second;
  }
  EXPECT_FALSE(panel.Checked("rb1"));
  EXPECT_FALSE(panel.Checked("rb2"));
  EXPECT_TRUE(panel.Checked("rb3"));
  EXPECT_EQ(panel.Text("edt5"), c.losing_percent);
  EXPECT_TRUE(panel.Checked("chk13"));
  EXPECT_TRUE(panel.Enabled("TrackBar4"));
  EXPECT_TRUE(panel.Enabled("edt6"));
}

INSTANTIATE_TEST_SUITE_P(Answers, MappingTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MappingCase>& row) {
                           return "Case" + std::to_string(row.index);
                         });

// Every control a manual document keeps is set, so nothing of an earlier
// state of the panel survives; the ones a handler enables carry that state.
TEST(BeginnerMapping, SetsEveryControlAManualDocumentKeeps) {
  const nlohmann::ordered_json controls = ManualLineFor(BeginnerAnswers{})["controls"];
  const std::vector<SavedControl>& saved = SavedControls(CalculationMode::kManual);
  ASSERT_EQ(controls.size(), saved.size());
  size_t i = 0;
  for (const auto& [name, value] : controls.items()) {
    EXPECT_EQ(name, saved[i].name);
    EXPECT_EQ(value.is_object() && value.contains("enabled"), saved[i].keeps_enabled) << saved[i].name;
    ++i;
  }
}

}  // namespace
}  // namespace tarvela
