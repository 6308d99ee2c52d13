// The outlook's quiet month against the month "Расчитать" plays, on random
// panel states and seeds in both modes: the same deposits, losses, notices,
// labels read back and errors, whether or not a line was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "calc/month/simulate_month.h"
#include "calc/number/calc_error.h"
#include "calc/outlook/month_seed.h"
#include "calc/outlook/outlook.h"
#include "document/table_panel.h"
#include "tests/recording_watch.h"
#include "tests/separator_guard.h"

namespace tarvela {
namespace {

// Texts that reach the interesting paths: numbers that trade, drain, grow
// without bound or fail to convert.
const char* const kTexts[] = {"0",  "1",    "2",   "5",    "15",  "-1",   "3,17", "3.17",   "80,79", "0,5",
                              "40", "1000", "200", "1E21", "255", "300",  "-5",   "",       "x",     "$FF",
                              "25", "20",   "10",  "3",    "7",   "0,01", "1e-5", "9999999"};

struct RandomPanel {
  std::mt19937 random;
  explicit RandomPanel(uint32_t seed) : random(seed) {}

  bool Coin(int one_in = 2) { return std::uniform_int_distribution<int>(1, one_in)(random) == 1; }
  const char* Text() { return kTexts[std::uniform_int_distribution<size_t>(0, std::size(kTexts) - 1)(random)]; }

  // Each control of the panel changed with some chance; texts mostly left
  // as they start, so that most months run a good way.
  void Apply(TablePanel& panel) {
    for (const ControlState& control : panel.definitions()) {
      switch (control.kind) {
        case ControlKind::kTextBox:
        case ControlKind::kLabeledTextBox:
          if (Coin(4)) panel.SetText(control.name, Text());
          break;
        case ControlKind::kCheckBox:
          if (Coin()) panel.SetChecked(control.name, Coin());
          break;
        case ControlKind::kRadioButton:
          if (Coin(3)) panel.Choose(control.name);
          break;
        case ControlKind::kDropDown:
          panel.Pick(control.name,
                     std::uniform_int_distribution<int>(0, static_cast<int>(control.items.size()) - 1)(random));
          break;
        case ControlKind::kSlider:
          panel.SetPosition(control.name,
                            std::uniform_int_distribution<int32_t>(control.minimum, control.maximum)(random));
          break;
        default: break;
      }
      if (control.name == "edt1" && Coin()) panel.SetEnabled("edt1", Coin());
    }
  }
};

struct MonthRecord {
  std::vector<double> slots;
  std::vector<Extended> losses;
  size_t notices = 0;
  std::string error = "none";
  std::vector<std::string> labels;
};

MonthRecord Play(Panel& panel, CalculationMode mode, uint32_t seed) {
  MonthRecord record;
  RecordingWatch watch;
  RandomSource random([seed] { return seed; });
  try {
    SimulateMonth(mode, panel, random, &watch);
  } catch (const CalcError& e) {
    record.error = e.message();
  }
  record.slots = watch.slots;
  record.losses = watch.losses;
  return record;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

TEST(QuietMonth, EqualsTheLoggedMonthOnRandomPanels) {
  int errors = 0, drains = 0;
  for (uint32_t state = 0; state < 3000; ++state) {
    SeparatorGuard separator(state % 3 == 0 ? "." : ",");
    RandomPanel random(state);
    TablePanel logged;
    random.Apply(logged);
    const uint32_t seed = static_cast<uint32_t>(random.random());
    // The seed the outlook's only month is played on.
    const uint32_t month_seed = MonthSeed(seed, 0, 1, 0);
    for (CalculationMode mode : {CalculationMode::kSimple, CalculationMode::kManual}) {
      TablePanel logged_panel = logged;
      const PanelSnapshot snapshot = TakeSnapshot(logged_panel, mode);
      SnapshotPanel quiet(snapshot);
      MonthRecord expected = Play(logged_panel, mode, month_seed);
      expected.notices = logged_panel.notices().size();
      MonthRecord actual = Play(quiet, mode, month_seed);
      actual.notices = static_cast<size_t>(quiet.notices());
      const std::string where =
          "state " + std::to_string(state) + (mode == CalculationMode::kSimple ? " simple" : " manual");
      ASSERT_EQ(actual.error, expected.error) << where;
      ASSERT_TRUE(SameBits(actual.slots, expected.slots)) << where;
      ASSERT_EQ(actual.losses, expected.losses) << where;
      ASSERT_EQ(actual.notices, expected.notices) << where;
      if (expected.error == "none") {
        // What the calculation reads back or shows at its end.
        for (const std::string& label :
             mode == CalculationMode::kSimple ? SimpleResultLabels() : ManualResultLabels()) {
          ASSERT_EQ(quiet.LabelText(label), logged_panel.LabelText(label)) << where << " " << label;
        }
      }
      errors += expected.error != "none";
      drains += expected.notices > 0;

      // The outlook's one-run, one-month result says the same.
      OutlookSettings settings;
      settings.runs = 1;
      settings.seed = seed;
      const OutlookResult outlook = RunOutlook(snapshot, mode, settings, {.threads = 1});
      const OutlookRun& run = outlook.runs[0];
      ASSERT_EQ(run.failed || run.runaway, expected.error != "none") << where;
      if (run.failed) {
        ASSERT_EQ(outlook.error, ErrorBoxText(expected.error)) << where;
      } else if (!run.runaway) {
        ASSERT_EQ(run.drained, expected.notices > 0) << where;
        ASSERT_EQ(run.final_deposit, std::min(expected.slots.back(), kDepositCap)) << where;
      }
    }
  }
  // The states reach errors, drains and whole months alike (of 6000 months).
  EXPECT_GT(errors, 1000);
  EXPECT_GT(drains, 1000);
  EXPECT_GT(6000 - errors - drains, 1000);
}

}  // namespace
}  // namespace tarvela
