// The outlook: a panel's month played over many loss scatters, and over
// several months in a row with a monthly withdrawal, summed up in figures a
// trader asks for: how often the deposit drains, the worst and best months,
// how deep and how long the deposit sinks, when a goal is reached.
//
// Run i, month k is one month of the panel's own calculation, bit for bit,
// with the random state reseeded to MonthSeed(seed, i, months, k) (see
// month_seed.h) and the deposit carried over from the month before. Any month can thus be replayed,
// and nothing depends on the number of threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/month/trading_calendar.h"
#include "calc/outlook/panel_snapshot.h"

namespace tarvela {

struct OutlookSettings {
  uint32_t runs = 10000;  // 1 .. 1,000,000
  uint32_t months = 1;    // 1 .. 120
  uint32_t seed = 0;
  double withdrawal = 0;  // taken after every month but the last; >= 0
  std::optional<double> goal;
  // The most deposits the by-slot bands read: runs × 20·months of them,
  // else those of the first runs that fit.
  uint64_t band_deposit_cap = 10000000;
};

inline constexpr uint32_t kMaxOutlookRuns = 1000000;
inline constexpr uint32_t kMaxOutlookMonths = 120;

// Deposits are ranked with every value taken as min(deposit, cap): from
// about 10^17 on the month's own arithmetic overflows, and a run whose month
// fails after the run has been at or above the cap has run away rather than
// failed.
inline constexpr double kDepositCap = 1e15;

// min, p5, p25, p50, p75, p95, max and mean of one figure over runs.
struct OutlookStats {
  double min = 0, p5 = 0, p25 = 0, p50 = 0, p75 = 0, p95 = 0, max = 0, mean = 0;
};

// One run's figures. Every run is exactly one of: finished, drained (the
// month's notice came), runaway (a month failed after the run's deposit had
// been at or above the cap: a month's starting deposit or any deposit it
// recorded) or failed (any other month that failed, and a first month that
// failed before reading its deposit). A runaway run's history figures cover
// the deposits it recorded before its error; its deposit stays at the cap
// from there to the end of the horizon.
//
// A day is one of a month's 20 slots. It trades when the month computes a
// lot above 0 for it, and is a zero-lot day when the lot it computes is 0
// (the risk-sized lot, rounded); a slot that computes no lot (the deposit
// too small, the month drained) is neither.
struct OutlookRun {
  double final_deposit = 0;  // capped
  double max_drawdown_percent = 0;
  int32_t longest_recovery_slots = 0;
  double total_losses = 0;
  double withdrawn = 0;
  int32_t goal_slot = -1;  // the first slot with a deposit at or above the goal; -1: never
  // The slots the run played: all of them, a drained run's up to the end
  // of the month that drained it, a runaway run's up to its last recorded
  // one; of those, the zero-lot days and the losing days (a "ПОТЕРЯ" line
  // in the log, whether or not it cost money).
  int32_t days_played = 0;
  int32_t zero_lot_days = 0;
  int32_t loss_days = 0;
  bool traded = false;  // some day played traded
  // A zero-lot day came after a day that traded: the lot fell below 0.01
  // and the run stopped trading (its deposit stands still from there).
  bool stopped_trading = false;
  bool drained = false;
  bool runaway = false;
  bool failed = false;
};

// Percentile bands of the (capped) deposit after each slot t = 1 .. 20·months.
struct OutlookBands {
  uint32_t runs_used = 0;
  std::vector<double> p5, p25, p50, p75, p95;
};

struct OutlookResult {
  OutlookSettings settings;
  bool cancelled = false;  // stopped before every run was played: no figures
  uint32_t drained = 0;
  uint32_t runaway = 0;
  uint32_t failed = 0;
  // Over the runs that did not fail: the days they played, the zero-lot
  // days and the losing days of those, and the runs that did not drain
  // either and never traded.
  uint64_t days_played = 0;
  uint64_t zero_lot_days = 0;
  uint64_t loss_days = 0;
  uint32_t runs_without_trade = 0;
  std::optional<std::string> first_failure;  // the error box text of the first failed run
  std::optional<uint32_t> goal_reached;      // runs that reached the goal; absent without a goal
  std::optional<OutlookStats> final_deposit, max_drawdown_percent, longest_recovery_slots, total_losses, withdrawn,
      goal_slots, goal_calendar_days;
  std::optional<double> profit_percent_of_lossless;
  // d_0, the starting deposit field's value as the first months read it;
  // absent when every run failed.
  std::optional<double> starting_deposit;
  OutlookBands by_slot;
  std::vector<OutlookRun> runs;  // in run order
  // Every run failed: the error box text of the first run, no figures.
  std::optional<std::string> error;
};

// How a caller watches and stops a running outlook; all optional.
struct OutlookControl {
  unsigned threads = 0;                        // 0: one per core
  const std::atomic<bool>* cancel = nullptr;   // set to stop soon; the result is then cancelled
  std::atomic<uint32_t>* runs_done = nullptr;  // raised as runs finish, for a progress bar
};

// Plays the outlook on the calling thread and control.threads − 1 more.
// The months read the decimal separator as they run: it must not change
// until the outlook returns. Settings out of range (runs, months, a
// withdrawal below 0) are a fault of the caller: std::invalid_argument.
OutlookResult RunOutlook(const PanelSnapshot& panel, CalculationMode mode, const OutlookSettings& settings,
                         const OutlookControl& control = {});

// The (capped) deposit after each slot t = 0 .. 20·months of one run (d_0
// first), replayed on its own: the fan chart's worst and best runs. Empty
// when the run fails; a runaway run stays at the cap from its error on.
std::vector<double> ReplayRunDeposits(const PanelSnapshot& panel, CalculationMode mode, const OutlookSettings& settings,
                                      uint32_t run);

}  // namespace tarvela
