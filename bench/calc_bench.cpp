// Speed of the number conversions against the C library and of whole months.
// Run: build/bench/calc_bench (see README).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calc/month/manual_month.h"
#include "calc/month/simple_month.h"
#include "calc/number/decimal_separator.h"
#include "calc/number/number_text.h"
#include "calc/number/soft_extended.h"
#include "calc/outlook/beginner_outlook.h"
#include "calc/outlook/outlook.h"
#include "calc/outlook/outlook_player.h"
#include "calc/outlook/panel_snapshot.h"
#include "calc/outlook/sweep.h"
#include "calc/panel_model/value_entry.h"
#include "document/beginner_case.h"
#include "document/document_line.h"
#include "document/table_panel.h"
#include "headless/case_runner.h"

namespace {

using namespace tarvela;

// Texts as users and the program write them: prices, deposits, amounts.
std::vector<std::string> SampleTexts() {
  std::mt19937_64 generator(3);
  std::vector<std::string> texts;
  for (int i = 0; i < 1024; ++i) {
    char buffer[64];
    const double value = std::ldexp(static_cast<double>(generator() % 1000000000), -static_cast<int>(generator() % 24));
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(generator() % 6), value);
    texts.push_back(buffer);
  }
  return texts;
}

std::vector<Extended> SampleValues() {
  SetDecimalSeparator(".");
  std::vector<Extended> values;
  for (const std::string& text : SampleTexts()) values.push_back(ParseReal(text) / 7);
  return values;
}

void BM_ParseReal(benchmark::State& state) {
  SetDecimalSeparator(".");
  const auto texts = SampleTexts();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseReal(texts[i++ & 1023]));
  }
}
BENCHMARK(BM_ParseReal);

#if TARVELA_NATIVE_EXTENDED  // the C library's long double is the x87's only on x86
void BM_strtold(benchmark::State& state) {
  const auto texts = SampleTexts();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtold(texts[i++ & 1023].c_str(), nullptr));
  }
}
BENCHMARK(BM_strtold);
#endif

void BM_FormatReal(benchmark::State& state) {
  SetDecimalSeparator(".");
  const auto values = SampleValues();
  size_t i = 0;
  std::string out;
  for (auto _ : state) {
    out.clear();
    AppendReal(out, values[i++ & 1023]);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FormatReal);

#if TARVELA_NATIVE_EXTENDED
void BM_snprintf(benchmark::State& state) {
  const auto values = SampleValues();
  size_t i = 0;
  char buffer[64];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", values[i++ & 1023]));
  }
}
BENCHMARK(BM_snprintf);
#endif

// One operation of the extended type on sample values: the native x87 type
// (where there is one) against the software type, ns per operation.
template <typename T, typename Operation>
void ExtendedOperation(benchmark::State& state, Operation operation) {
  std::vector<T> values;
  for (const Extended& value : SampleValues()) values.push_back(static_cast<T>(static_cast<double>(value)) / 3);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(values[i & 1023], values[(i + 1) & 1023]));
    ++i;
  }
}
template <typename T>
void BM_ExtendedAdd(benchmark::State& state) {
  ExtendedOperation<T>(state, [](T a, T b) { return a + b; });
}
template <typename T>
void BM_ExtendedMul(benchmark::State& state) {
  ExtendedOperation<T>(state, [](T a, T b) { return a * b; });
}
template <typename T>
void BM_ExtendedDiv(benchmark::State& state) {
  ExtendedOperation<T>(state, [](T a, T b) { return a / b; });
}
template <typename T>
void BM_ExtendedToDouble(benchmark::State& state) {
  ExtendedOperation<T>(state, [](T a, T) { return static_cast<double>(a); });
}
#if defined(__x86_64__) || defined(__i386__)
BENCHMARK(BM_ExtendedAdd<long double>);
BENCHMARK(BM_ExtendedMul<long double>);
BENCHMARK(BM_ExtendedDiv<long double>);
BENCHMARK(BM_ExtendedToDouble<long double>);
#endif
BENCHMARK(BM_ExtendedAdd<SoftExtended>);
BENCHMARK(BM_ExtendedMul<SoftExtended>);
BENCHMARK(BM_ExtendedDiv<SoftExtended>);
BENCHMARK(BM_ExtendedToDouble<SoftExtended>);

void BM_SimpleMonth(benchmark::State& state) {
  SetDecimalSeparator(",");
  TablePanel start;
  for (const char* box : {"chk6", "chk1", "chk2", "chk3", "chk4", "chk5", "chk8", "chk7"}) start.SetChecked(box, true);
  RandomSource random([] { return 0u; });
  for (auto _ : state) {
    TablePanel panel = start;
    SimulateSimpleMonth(panel, random);
    benchmark::DoNotOptimize(panel.log_size());
  }
}
BENCHMARK(BM_SimpleMonth);

// The same month as the outlook plays it, once per run: no log, labels kept
// as numbers, the figures gathered slot by slot. At most a fifth of
// BM_SimpleMonth (which writes every log line).
void BM_OutlookMonth(benchmark::State& state) {
  SetDecimalSeparator(",");
  const TablePanel start;
  const PanelSnapshot snapshot = TakeSnapshot(start, CalculationMode::kSimple);
  const OutlookSettings settings;
  RunPlayer player(snapshot, CalculationMode::kSimple, settings);
  uint32_t run = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(player.Play(run++).final_deposit);
  }
}
BENCHMARK(BM_OutlookMonth);

// A whole outlook of 10,000 months of a panel's start state on one thread,
// figures and bands included.
void PlayStartOutlook(benchmark::State& state, CalculationMode mode) {
  SetDecimalSeparator(",");
  const PanelSnapshot snapshot = TakeSnapshot(TablePanel(), mode);
  OutlookSettings settings;
  OutlookControl control;
  control.threads = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunOutlook(snapshot, mode, settings, control).runs.size());
  }
  state.SetItemsProcessed(state.iterations() * settings.runs);
}

void BM_Outlook10000(benchmark::State& state) { PlayStartOutlook(state, CalculationMode::kSimple); }
BENCHMARK(BM_Outlook10000)->Unit(benchmark::kMillisecond);

// The manual panel's: the outlook that bench/wasm_outlook_bench.js plays in
// WebAssembly.
void BM_ManualOutlook10000(benchmark::State& state) { PlayStartOutlook(state, CalculationMode::kManual); }
BENCHMARK(BM_ManualOutlook10000)->Unit(benchmark::kMillisecond);

// The risk sweep: the manual panel with its risk option on, edt6 from 1 to
// 20 % in steps of 1, 10,000 runs of state.range(0) months each, on 2
// threads. Must take under 2 s for 1 month and under 20 s for 12. The CPU
// column is the processor time of both threads: on a shared machine a
// steadier measure than the wall time for comparing with BM_RiskOutlooks.
std::vector<std::string> RiskValues() {
  std::vector<std::string> values;
  for (int risk = 1; risk <= 20; ++risk) values.push_back(std::to_string(risk));
  return values;
}

// The manual panel with each risk entered as a user enters it.
std::vector<PanelSnapshot> RiskPanels() {
  std::vector<PanelSnapshot> panels;
  for (const std::string& risk : RiskValues()) {
    PanelModel panel = TablePanel().Model(CalculationMode::kManual);
    EnterValue(panel, "edt6", risk);
    panels.push_back(TakeSnapshot(panel, CalculationMode::kManual));
  }
  return panels;
}

OutlookSettings RiskSettings(const benchmark::State& state) {
  OutlookSettings settings;
  settings.months = static_cast<uint32_t>(state.range(0));
  return settings;
}

void BM_RiskSweep(benchmark::State& state) {
  SetDecimalSeparator(",");
  const std::vector<PanelSnapshot> panels = RiskPanels();
  const OutlookSettings settings = RiskSettings(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        RunSweep(panels, CalculationMode::kManual, "edt6", RiskValues(), settings, {.threads = 2}).points.size());
  }
}
BENCHMARK(BM_RiskSweep)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same twenty values as plain outlooks one after another: the sweep may
// cost at most 1.1 times this.
void BM_RiskOutlooks(benchmark::State& state) {
  SetDecimalSeparator(",");
  const std::vector<PanelSnapshot> panels = RiskPanels();
  const OutlookSettings settings = RiskSettings(state);
  for (auto _ : state) {
    for (const PanelSnapshot& with_risk : panels) {
      benchmark::DoNotOptimize(RunOutlook(with_risk, CalculationMode::kManual, settings, {.threads = 2}).runs.size());
    }
  }
}
BENCHMARK(BM_RiskOutlooks)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The beginner's panel on its defaults (12 months), on two threads as on a
// two-core machine: the headline's outlook alone, and the whole answer
// (the headline, one more losing trade and the ten risks).
void BM_BeginnerHeadline(benchmark::State& state) {
  SetDecimalSeparator(",");
  const PanelModel& start = ManualStartModel();
  for (auto _ : state) {
    const BeginnerAnswers answers;
    benchmark::DoNotOptimize(RunOutlook(BeginnerSnapshot(start, answers), CalculationMode::kManual,
                                        BeginnerSettings(answers), {.threads = 2})
                                 .runs.size());
  }
}
BENCHMARK(BM_BeginnerHeadline)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_BeginnerWhole(benchmark::State& state) {
  SetDecimalSeparator(",");
  const PanelModel& start = ManualStartModel();
  for (auto _ : state) benchmark::DoNotOptimize(RunBeginner(start, BeginnerAnswers{}, {.threads = 2})->sensible);
}
BENCHMARK(BM_BeginnerWhole)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ManualMonth(benchmark::State& state) {
  SetDecimalSeparator(",");
  TablePanel start;
  start.SetChecked("chk13", true);  // risk option on, 15 % of the trades lost
  RandomSource random([] { return 12345u; });
  for (auto _ : state) {
    TablePanel panel = start;
    SimulateManualMonth(panel, random);
    benchmark::DoNotOptimize(panel.log_size());
  }
}
BENCHMARK(BM_ManualMonth);

// Cases a second through the runner: read, run with every log line, write.
void BM_RunnerCase(benchmark::State& state) {
  CaseRunner runner(",");
  const std::string line =
      R"({"mode": "simple", "seed": 7, "controls": {"chk6": true, "chk1": true, "chk2": true, "chk3": true,)"
      R"( "chk4": true, "chk5": true, "chk8": true, "chk7": true}})";
  for (auto _ : state) {
    benchmark::DoNotOptimize(runner.Run(line).text.size());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunnerCase);

// The document line of a panel, which the window builds on every change of a
// field of a panel with a file, to mark the file changed.
void BM_DocumentLine(benchmark::State& state) {
  const TablePanel panel;
  const CalculationMode mode = state.range(0) != 0 ? CalculationMode::kManual : CalculationMode::kSimple;
  for (auto _ : state) benchmark::DoNotOptimize(DocumentLine(panel, mode, ",", std::nullopt));
}
BENCHMARK(BM_DocumentLine)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
