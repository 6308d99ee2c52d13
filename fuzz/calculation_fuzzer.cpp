// Both calculations driven from fuzzed panel states (any texts, ticks,
// items, slider positions, enabled states, separators and seeds): every run
// ends normally or with one of the program's errors, and never shows more
// notices than the month has days; the outlook's quiet month on the same
// state does exactly what the logged month did.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/month/month_watch.h"
#include "calc/month/simulate_month.h"
#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "calc/outlook/panel_snapshot.h"
#include "document/table_panel.h"
#include "fuzz/fuzz_check.h"

using namespace tarvela;

namespace {

// Texts that reach the interesting paths more often than random bytes do.
const char* const kTexts[] = {"0",     "1",   "5",   "15", "-1", "3,17", "3.17", "80,79", "0,5",     "1E21",
                              "1E400", "255", "300", "-5", "40", "",     "x",    "1e-5",  "9999999", "$FF"};

std::string FuzzedText(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return kTexts[input.ConsumeIntegralInRange<size_t>(0, std::size(kTexts) - 1)];
  return input.ConsumeRandomLengthString(24);
}

void SetUpPanel(FuzzedDataProvider& input, TablePanel& panel) {
  for (const ControlState& control : panel.definitions()) {
    if (!input.ConsumeBool()) continue;
    switch (control.kind) {
      case ControlKind::kTextBox:
      case ControlKind::kLabeledTextBox:
      case ControlKind::kLabel: panel.SetText(control.name, FuzzedText(input)); break;
      case ControlKind::kCheckBox: panel.SetChecked(control.name, input.ConsumeBool()); break;
      case ControlKind::kRadioButton:
        if (input.ConsumeBool()) {
          panel.Choose(control.name);
        } else {
          panel.SetChecked(control.name, false);
        }
        break;
      case ControlKind::kDropDown:
        panel.Pick(control.name, input.ConsumeIntegralInRange<int>(0, static_cast<int>(control.items.size()) - 1));
        break;
      case ControlKind::kSlider:
        panel.SetPosition(control.name, input.ConsumeIntegralInRange<int32_t>(control.minimum, control.maximum));
        break;
      default: break;
    }
    if (input.ConsumeBool()) panel.SetEnabled(control.name, input.ConsumeBool());
  }
}

// What a month did to the deposit, slot by slot and loss by loss.
struct Trace : MonthWatch {
  std::vector<double> slots;
  std::vector<Extended> losses;
  std::string error;
  void SlotEnded(double deposit) override { slots.push_back(deposit); }
  void LossTaken(Extended money) override { losses.push_back(money); }
};

Trace Play(Panel& panel, bool manual, uint32_t seed) {
  Trace trace;
  RandomSource random([seed] { return seed; });
  try {
    SimulateMonth(manual ? CalculationMode::kManual : CalculationMode::kSimple, panel, random, &trace);
  } catch (const CalcError& e) {
    trace.error = e.message();
  }
  return trace;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  SetDecimalSeparator(input.ConsumeBool() ? "," : ".");
  const uint32_t seed = input.ConsumeIntegral<uint32_t>();
  const bool manual = input.ConsumeBool();
  TablePanel panel;
  SetUpPanel(input, panel);
  SnapshotPanel quiet(TakeSnapshot(panel, manual ? CalculationMode::kManual : CalculationMode::kSimple));
  const Trace logged = Play(panel, manual, seed);
  if (!logged.error.empty() && !IsSystemMessage(logged.error)) {
    FuzzFailure("not a message of the program: " + logged.error);
  }
  if (panel.notices().size() > (manual ? 19u : 1u)) {
    FuzzFailure("too many notices: " + std::to_string(panel.notices().size()));
  }
  const Trace played = Play(quiet, manual, seed);
  if (played.error != logged.error || played.slots != logged.slots || played.losses != logged.losses ||
      static_cast<size_t>(quiet.notices()) != panel.notices().size()) {
    FuzzFailure("the quiet month differs from the logged one");
  }
  return 0;
}
