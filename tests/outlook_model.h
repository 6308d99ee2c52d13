// A model of the outlook written straight from its definitions: each month
// played by the panel's own logged calculation with the run's seed, the run
// sorted into finished, drained, runaway or failed, and every figure taken
// by sorting, over capped deposits.
#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calc/month/month_watch.h"
#include "calc/month/simulate_month.h"
#include "calc/number/calc_error.h"
#include "calc/outlook/outlook.h"
#include "document/table_panel.h"

namespace tarvela::model {

using Json = nlohmann::json;
inline constexpr double kCap = 1e15;

// Starts every month but the first from the carried deposit, and remembers
// what the month read and recorded.
class ModelWatch : public MonthWatch {
 public:
  // Losses add up over the whole run, one at a time, into `losses`.
  ModelWatch(std::optional<double> carried, Extended& run_losses) : losses(run_losses), carried_(carried) {}
  double StartingDeposit(double field_value) override {
    start = carried_.value_or(field_value);
    return *start;
  }
  void SlotEnded(double deposit) override {
    slots.push_back(deposit);
    lots.push_back(lot_);
    lost.push_back(lost_);
    lot_ = std::nullopt;
    lost_ = false;
  }
  void LotChosen(double lot) override { lot_ = lot; }
  void LossTaken(Extended money) override {
    losses += money;
    lost_ = true;
  }

  std::optional<double> start;
  std::vector<double> slots;
  std::vector<std::optional<double>> lots;  // per recorded slot: the lot computed, if any
  std::vector<bool> lost;                   // per recorded slot: a losing day
  Extended& losses;

 private:
  std::optional<double> carried_;
  std::optional<double> lot_;
  bool lost_ = false;
};

// The seed of run i, month k: Mix32((S + Mix32(i·M + k)) mod 2^32), Mix32
// being MurmurHash3's 32-bit finaliser.
inline uint32_t Mix(uint32_t h) {
  h ^= h >> 16;
  h = static_cast<uint32_t>(static_cast<uint64_t>(h) * 0x85EBCA6Bull % (1ull << 32));
  h ^= h >> 13;
  h = static_cast<uint32_t>(static_cast<uint64_t>(h) * 0xC2B2AE35ull % (1ull << 32));
  h ^= h >> 16;
  return h;
}
inline uint32_t Seed(uint32_t s, uint32_t i, uint32_t m, uint32_t k) {
  const uint64_t place = (static_cast<uint64_t>(i) * m + k) % (1ull << 32);
  return Mix(static_cast<uint32_t>((s + static_cast<uint64_t>(Mix(static_cast<uint32_t>(place)))) % (1ull << 32)));
}

struct ModelRun {
  enum class End { kFinished, kDrained, kRunaway, kFailed } end = End::kFinished;
  std::string error;
  std::vector<double> history;  // d_0 and every deposit recorded (a drained tail included)
  std::vector<double> capped;   // d_1 … d_T as ranked
  Extended losses = 0, withdrawn = 0;
  uint32_t days_played = 0, zero_lot_days = 0, loss_days = 0;
  bool traded = false;
};

struct ModelCase {
  CalculationMode mode;
  Json controls = Json::object();
  OutlookSettings settings;
};

// Sets the panel as a case's "controls" would: a bool ticks a check box or
// chooses a radio button, a number moves a slider, a string picks a
// drop-down item or sets a text.
inline void Apply(const Json& controls, TablePanel& panel) {
  for (const auto& [name, value] : controls.items()) {
    const ControlKind kind = panel.Definition(name)->kind;
    if (value.is_boolean() && kind == ControlKind::kRadioButton) {
      panel.Choose(name);
    } else if (value.is_boolean()) {
      panel.SetChecked(name, value.get<bool>());
    } else if (value.is_number()) {
      panel.SetPosition(name, value.get<int32_t>());
    } else if (kind == ControlKind::kDropDown) {
      const std::vector<std::string>& items = panel.Definition(name)->items;
      panel.Pick(name,
                 static_cast<int>(std::find(items.begin(), items.end(), value.get<std::string>()) - items.begin()));
    } else {
      panel.SetText(name, value.get<std::string>());
    }
  }
}

inline ModelRun PlayRun(const TablePanel& start, CalculationMode mode, const OutlookSettings& s, uint32_t run) {
  ModelRun model;
  std::optional<double> carried;
  const size_t slots = 20 * static_cast<size_t>(s.months);
  // The highest deposit the run has been at: every month's start and every
  // deposit recorded.
  std::optional<double> peak;
  auto count_days = [&](const ModelWatch& watch) {
    for (size_t t = 0; t < watch.slots.size(); ++t) {
      ++model.days_played;
      if (watch.lots[t] && *watch.lots[t] == 0) ++model.zero_lot_days;
      if (watch.lots[t] && *watch.lots[t] > 0) model.traded = true;
      if (watch.lost[t]) ++model.loss_days;
    }
  };
  for (uint32_t month = 0; month < s.months; ++month) {
    const uint32_t seed = Seed(s.seed, run, s.months, month);
    TablePanel panel = start;
    RandomSource random([seed] { return seed; });
    ModelWatch watch(carried, model.losses);
    try {
      SimulateMonth(mode, panel, random, &watch);
    } catch (const CalcError& e) {
      if (watch.start) peak = std::max(peak.value_or(*watch.start), *watch.start);
      for (double d : watch.slots) peak = std::max(*peak, d);
      if (month == 0 && watch.start) model.history.push_back(*watch.start);
      model.history.insert(model.history.end(), watch.slots.begin(), watch.slots.end());
      count_days(watch);
      if (peak && *peak >= kCap) {
        model.end = ModelRun::End::kRunaway;
        model.capped.assign(model.history.begin() + 1, model.history.end());
        model.capped.resize(slots, kCap);
        for (double& d : model.capped) d = std::min(d, kCap);
      } else {
        model.end = ModelRun::End::kFailed;
        model.error = ErrorBoxText(e.message());
      }
      return model;
    }
    peak = std::max(peak.value_or(*watch.start), *watch.start);
    for (double d : watch.slots) peak = std::max(*peak, d);
    if (month == 0) model.history.push_back(*watch.start);
    model.history.insert(model.history.end(), watch.slots.begin(), watch.slots.end());
    count_days(watch);
    double deposit = watch.slots.back();
    if (!panel.notices().empty()) {
      model.end = ModelRun::End::kDrained;
      model.history.resize(slots + 1, deposit);
      break;
    }
    if (month + 1 < s.months && deposit > 0) {
      const Extended rest = static_cast<Extended>(deposit) - s.withdrawal;
      model.withdrawn += rest > 0 ? static_cast<Extended>(s.withdrawal) : static_cast<Extended>(deposit);
      deposit = rest > 0 ? static_cast<double>(rest) : 0.0;
    }
    carried = deposit;
  }
  model.capped.assign(model.history.begin() + 1, model.history.end());
  for (double& d : model.capped) d = std::min(d, kCap);
  return model;
}

// The deepest fall below an earlier high, in per cent, and the most slots
// spent below it.
inline std::pair<double, int> DrawdownAndRecovery(const std::vector<double>& history) {
  double peak = history[0], deepest = 0;
  int since_high = 0, longest = 0;
  for (size_t t = 1; t < history.size(); ++t) {
    const double d = history[t];
    if (d >= peak) {
      peak = d;
      since_high = 0;
    } else {
      ++since_high;
      if (peak > 0) {
        deepest = std::max(deepest, static_cast<double>((static_cast<Extended>(peak) - d) / peak * 100));
      }
    }
    longest = std::max(longest, since_high);
  }
  return {deepest, longest};
}

inline Json Stats(std::vector<double> values) {
  if (values.empty()) return nullptr;
  Extended sum = 0;
  for (double v : values) sum += v;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  auto at = [&](unsigned p) { return values[(p * n + 99) / 100 - 1]; };
  return Json{{"min", values.front()}, {"p5", at(5)},   {"p25", at(25)},        {"p50", at(50)},
              {"p75", at(75)},         {"p95", at(95)}, {"max", values.back()}, {"mean", static_cast<double>(sum / n)}};
}

inline int GoalSlot(const std::vector<double>& history, std::optional<double> goal) {
  if (!goal) return -1;
  for (size_t t = 0; t < history.size(); ++t) {
    if (history[t] >= *goal) return static_cast<int>(t);
  }
  return -1;
}

// The outlook object the definitions give for a case.
inline Json ModelOutlook(const ModelCase& c) {
  TablePanel panel;
  Apply(c.controls, panel);
  const OutlookSettings& s = c.settings;
  std::vector<ModelRun> runs;
  for (uint32_t run = 0; run < s.runs; ++run) runs.push_back(PlayRun(panel, c.mode, s, run));

  Json out;
  uint32_t drained = 0, runaway = 0, failed = 0, without_trade = 0;
  uint64_t days_played = 0, zero_lot_days = 0;
  std::optional<std::string> first_failure;
  std::vector<double> finals, drawdowns, recoveries, losses, withdrawn, goal_slots, goal_days;
  std::vector<std::vector<double>> by_slot(20 * s.months);
  uint32_t goal_reached = 0;
  for (const ModelRun& run : runs) {
    drained += run.end == ModelRun::End::kDrained;
    runaway += run.end == ModelRun::End::kRunaway;
    if (run.end == ModelRun::End::kFailed) {
      if (!first_failure) first_failure = run.error;
      ++failed;
      continue;
    }
    days_played += run.days_played;
    zero_lot_days += run.zero_lot_days;
    without_trade += run.end != ModelRun::End::kDrained && !run.traded;
    finals.push_back(run.capped.back());
    const auto [deepest, longest] = DrawdownAndRecovery(run.history);
    drawdowns.push_back(deepest);
    recoveries.push_back(longest);
    losses.push_back(static_cast<double>(run.losses));
    withdrawn.push_back(static_cast<double>(run.withdrawn));
    for (size_t t = 0; t < by_slot.size(); ++t) by_slot[t].push_back(run.capped[t]);
    const int goal = GoalSlot(run.history, s.goal);
    if (goal >= 0) {
      ++goal_reached;
      goal_slots.push_back(goal);
      goal_days.push_back(goal == 0 ? 0 : 7 * ((goal - 1) / 5) + (goal - 1) % 5 + 1);
    }
  }
  out["drained"] = drained;
  out["runaway"] = runaway;
  out["failed"] = failed;
  out["days_played"] = days_played;
  out["zero_lot_days"] = zero_lot_days;
  out["runs_without_trade"] = without_trade;
  out["first_failure"] = first_failure ? Json(*first_failure) : Json(nullptr);
  out["goal_reached"] = s.goal && failed < s.runs ? Json(goal_reached) : Json(nullptr);
  out["final_deposit"] = Stats(finals);
  out["max_drawdown_percent"] = Stats(drawdowns);
  out["longest_recovery_slots"] = Stats(recoveries);
  out["total_losses"] = Stats(losses);
  out["withdrawn"] = Stats(withdrawn);
  out["goal_slots"] = s.goal ? Stats(goal_slots) : Json(nullptr);
  out["goal_calendar_days"] = s.goal ? Stats(goal_days) : Json(nullptr);

  // The median share of what the same horizon without a losing day made.
  TablePanel lossless = panel;
  if (c.mode == CalculationMode::kSimple) {
    lossless.SetChecked("chk9", false);
  } else {
    for (const char* unit : {"rb1", "rb2", "rb3"}) lossless.SetChecked(unit, false);
  }
  const ModelRun best = PlayRun(lossless, c.mode, s, 0);
  out["profit_percent_of_lossless"] = nullptr;
  if (failed < s.runs && (best.end == ModelRun::End::kFinished || best.end == ModelRun::End::kDrained) &&
      best.capped.back() > best.history[0]) {
    const Extended start = best.history[0];
    std::vector<double> shares;
    for (double final : finals) {
      shares.push_back(static_cast<double>((final - start) / (best.capped.back() - start) * 100));
    }
    out["profit_percent_of_lossless"] = Stats(shares)["p50"];
  }

  Json bands = {{"runs_used", s.runs - failed}};
  for (unsigned p : {5u, 25u, 50u, 75u, 95u}) {
    Json band = Json::array();
    if (failed < s.runs) {
      for (std::vector<double>& row : by_slot) band.push_back(Stats(row)["p" + std::to_string(p)]);
    }
    bands["p" + std::to_string(p)] = band;
  }
  out["by_slot"] = bands;
  return out;
}

// Panels whose deposits start anywhere from ordinary sums to beyond the cap.
inline ModelCase Generate(std::mt19937& random) {
  auto pick = [&](std::initializer_list<const char*> choices) {
    return *(choices.begin() + std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random));
  };
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
  ModelCase c;
  c.mode = chance(0.5) ? CalculationMode::kSimple : CalculationMode::kManual;
  const char* deposit =
      pick({"40", "200", "1000", "1E10", "1E12", "1E13", "1E14", "4,5E14", "9,99E14", "1E15", "2E16", "1E17"});
  if (c.mode == CalculationMode::kSimple) {
    c.controls["LabeledEdit5"] = deposit;
    c.controls["edt1"] = pick({"0", "5", "10", "20", "30"});
    c.controls["chk11"] = chance(0.3);
    c.controls["cbb1"] = pick({"1", "2", "3"});
  } else {
    c.controls["LabeledEdit4"] = deposit;
    c.controls["edt3"] = pick({"5", "10", "20"});
    // Hundreds of trades a day leap past what the month can hold within a
    // day now and then: runs that fail below the cap.
    c.controls["edt10"] = pick({"1", "3", "10", "200"});
    c.controls[pick({"rb1", "rb2", "rb3"})] = true;
    c.controls["edt5"] = pick({"0", "2", "5", "10", "40"});
    c.controls["chk13"] = chance(0.4);
    // At 1 or 2 % of a small deposit the risk-sized lot rounds to 0.
    c.controls["edt6"] = pick({"1", "2", "10", "40"});
    // A point worth 10^307: every winning day leaps past what a double
    // holds, so a month fails unless its losses (of 0 points) fill every day.
    if (chance(0.1)) {
      c.controls["LabeledEdit3"] = "1E307";
      c.controls["edt4"] = "0";
      c.controls["edt10"] = "1";
      for (const char* unit : {"rb2", "rb3"}) c.controls.erase(unit);
      c.controls["rb1"] = true;
      c.controls["edt5"] = "100";
    }
  }
  c.settings.runs = std::uniform_int_distribution<uint32_t>(1, 24)(random);
  c.settings.months = std::uniform_int_distribution<uint32_t>(1, 5)(random);
  c.settings.seed = static_cast<uint32_t>(random());
  c.settings.withdrawal = chance(0.5) ? 0 : std::stod(pick({"100", "1e12", "5e14"}));
  if (chance(0.6)) c.settings.goal = std::stod(pick({"1000", "5e14", "1e15", "2e15"}));
  return c;
}

// The runner's line for a case.
inline Json CaseLine(const ModelCase& c) {
  Json outlook = {{"runs", c.settings.runs},
                  {"months", c.settings.months},
                  {"seed", c.settings.seed},
                  {"withdrawal", c.settings.withdrawal}};
  if (c.settings.goal) outlook["goal"] = *c.settings.goal;
  return {{"mode", c.mode == CalculationMode::kSimple ? "simple" : "manual"},
          {"controls", c.controls},
          {"outlook", outlook}};
}

}  // namespace tarvela::model
