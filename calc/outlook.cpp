/*
 * Plays many runs of a panel snapshot and condenses them into percentile bands by slot and
 * statistics over the runs. RunOutlook spreads the runs over threads, each with its own player and
 * failure record, while the first runs also write their deposits into one shared table. When all
 * are played, it merges the failures, fills or closes the columns of failed runs, and only then
 * takes the bands, which need complete rows. Cancelling while runs are played or replayed returns
 * a result marked cancelled, without runs. ReplayRunDeposits plays one run by itself for its full
 * deposit curve.
 */
#include "calc/outlook.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/outlook_figures.h"
#include "calc/outlook_player.h"
#include "calc/parallel_runs.h"

namespace tarvela {

namespace {

// Runs a thread takes at a time: small enough for a quick cancel and an even
// share at the end, large enough that the shared counter costs nothing.
constexpr uint32_t kRunsPerChunk = 64;

void CheckSettings(const OutlookSettings& settings) {
  if (settings.runs < 1 || settings.runs > kMaxOutlookRuns) throw std::invalid_argument("outlook runs out of range");
  if (settings.months < 1 || settings.months > kMaxOutlookMonths) {
    throw std::invalid_argument("outlook months out of range");
  }
  // Written as a negated comparison so that a NaN is refused too.
  if (!(settings.withdrawal >= 0)) throw std::invalid_argument("outlook withdrawal below 0");
  // The cap must cover one deposit for each slot of a run; this keeps the number of stored runs in
  // RunOutlook at 1 or more.
  if (settings.band_deposit_cap < kSlotsPerMonth * settings.months) {
    throw std::invalid_argument("outlook bands must hold at least one run");
  }
}

// One RunPlayer per thread, made by the thread that uses it.
class Players {
 public:
  // Keeps references to the snapshot and the settings, so both must outlive this object.
  Players(const PanelSnapshot& snapshot, CalculationMode mode, const OutlookSettings& settings, unsigned threads)
      : snapshot_(snapshot), mode_(mode), settings_(settings), players_(threads) {}

  // Needs no lock as long as each worker passes only its own number: the vector keeps its size,
  // and a call touches one element.
  RunPlayer& For(unsigned worker) {
    auto& player = players_[worker];
    if (!player) player.emplace(snapshot_, mode_, settings_);
    return *player;
  }

 private:
  const PanelSnapshot& snapshot_;
  const CalculationMode mode_;
  const OutlookSettings& settings_;
  std::vector<std::optional<RunPlayer>> players_;
};

// The first failed run a thread met, by run order.
struct FirstFailure {
  // UINT32_MAX stands for no failure. As Note takes only smaller run numbers, merging a record
  // without a failure changes nothing.
  uint32_t run = UINT32_MAX;
  std::string error;
  void Note(uint32_t failed_run, const std::string& text) {
    if (failed_run < run) {
      run = failed_run;
      error = text;
    }
  }
};

// Leaves out failed runs and runs for which the figure is absent; with no value left the result is
// absent, so StatsOf is not called on an empty list.
template <typename Figure>
std::optional<OutlookStats> StatsOver(const std::vector<OutlookRun>& runs, Figure figure) {
  std::vector<double> values;
  for (const OutlookRun& run : runs) {
    if (run.failed) continue;
    if (const std::optional<double> value = figure(run)) values.push_back(*value);
  }
  if (values.empty()) return std::nullopt;
  return StatsOf(values);
}

// The p50 over the runs of (final − d_0) / (L − d_0) × 100, L being the final
// deposit of the same horizon without a losing day; absent when L ≤ d_0 or
// when that horizon fails.
std::optional<double> ProfitPercentOfLossless(const PanelSnapshot& snapshot, CalculationMode mode,
                                              const OutlookSettings& settings, const std::vector<OutlookRun>& runs) {
  const PanelSnapshot lossless_panel = WithoutLosses(snapshot, mode);
  RunPlayer player(lossless_panel, mode, settings);
  const OutlookRun lossless = player.Play(0);
  const double start = player.starting_deposit();
  // The negated test also catches a NaN, and it keeps the divisor below above zero.
  if (lossless.failed || !(lossless.final_deposit > start)) return std::nullopt;
  const Extended best_gain = static_cast<Extended>(lossless.final_deposit) - start;
  const std::optional<OutlookStats> stats = StatsOver(runs, [&](const OutlookRun& run) -> std::optional<double> {
    // Starting at 1000 with a lossless end of 3000, a run that ends at 1500 scores 500 / 2000 *
    // 100 = 25. A run that ends below the start scores below 0.
    return static_cast<double>((static_cast<Extended>(run.final_deposit) - start) / best_gain * 100);
  });
  return stats ? std::optional<double>(stats->p50) : std::nullopt;
}

}  // namespace

OutlookResult RunOutlook(const PanelSnapshot& panel, CalculationMode mode, const OutlookSettings& settings,
                         const OutlookControl& control) {
  CheckSettings(settings);
  OutlookResult result;
  result.settings = settings;
  const uint32_t run_count = settings.runs;
  const uint32_t slot_count = kSlotsPerMonth * settings.months;

  // The deposits after each slot of the first runs, for the bands: slot t's
  // row holds one deposit per stored run.
  const auto stored = static_cast<uint32_t>(std::min<uint64_t>(run_count, settings.band_deposit_cap / slot_count));
  std::vector<double> band_deposits(static_cast<size_t>(stored) * slot_count);
  // A run's deposits lie `stored` elements apart, starting at its place, so threads playing
  // different runs write different elements.
  auto column = [&](uint32_t place) { return SlotDeposits{band_deposits.data() + place, stored}; };

  // The second argument is the number of chunks, rounded up: 130 runs make 3.
  const unsigned threads = ThreadsFor(control.threads, (run_count + kRunsPerChunk - 1) / kRunsPerChunk);
  Players players(panel, mode, result.settings, threads);
  std::vector<FirstFailure> failures(threads);
  // Sized before the threads start, so each run is written to its own element and the vector does
  // not move under them.
  result.runs.resize(run_count);
  const bool finished = ForEachIndex(run_count, threads, kRunsPerChunk, control.cancel, control.runs_done,
                                     [&](unsigned worker, uint32_t run) {
                                       RunPlayer& player = players.For(worker);
                                       OutlookRun& played = result.runs[run];
                                       played = player.Play(run, run < stored ? column(run) : SlotDeposits{});
                                       if (played.failed) failures[worker].Note(run, player.error());
                                     });
  if (!finished) {
    result.cancelled = true;
    result.runs.clear();
    return result;
  }

  // Taking the lowest run number over all threads makes the reported failure independent of how
  // the runs were shared out.
  FirstFailure first;
  for (const FirstFailure& failure : failures) first.Note(failure.run, failure.error);
  for (const OutlookRun& run : result.runs) {
    result.failed += run.failed ? 1 : 0;
    result.drained += run.drained ? 1 : 0;
  }
  if (result.failed > 0) result.first_failure = first.error;
  // With no good run there is nothing to take bands or statistics from. Past this point at least
  // one run is good.
  if (result.failed == run_count) {
    result.error = first.error;
    return result;
  }

  // The bands come from the first runs that did not fail: a failed run among
  // the stored ones leaves its place to the next good run after them, played
  // again (a run replays bit for bit).
  std::vector<uint32_t> gaps;
  for (uint32_t run = 0; run < stored; ++run) {
    if (result.runs[run].failed) gaps.push_back(run);
  }
  std::vector<uint32_t> stand_ins;
  for (uint32_t run = stored; run < run_count && stand_ins.size() < gaps.size(); ++run) {
    if (!result.runs[run].failed) stand_ins.push_back(run);
  }
  // Only the deposits written to the gap's column matter here; the returned run is already in the
  // result. No progress counter is passed, so replays are not counted as further runs.
  const bool replayed = ForEachIndex(static_cast<uint32_t>(stand_ins.size()), threads, 1, control.cancel, nullptr,
                                     [&](unsigned worker, uint32_t i) {
                                       players.For(worker).Play(stand_ins[i], column(gaps[i]));
                                     });
  if (!replayed) {
    result.cancelled = true;
    result.runs.clear();
    return result;
  }
  const uint32_t used = stored - static_cast<uint32_t>(gaps.size() - stand_ins.size());
  if (used < stored) {
    // Too few good runs to fill every gap: close the rest up, row by row.
    std::vector<bool> gap(stored, false);
    for (size_t i = stand_ins.size(); i < gaps.size(); ++i) gap[gaps[i]] = true;
    for (uint32_t t = 0; t < slot_count; ++t) {
      double* row = band_deposits.data() + static_cast<size_t>(t) * stored;
      uint32_t kept = 0;
      for (uint32_t place = 0; place < stored; ++place) {
        // Compacting in place works because `kept` never passes `place`, so no unread deposit is
        // overwritten.
        if (!gap[place]) row[kept++] = row[place];
      }
    }
  }

  OutlookBands& bands = result.by_slot;
  bands.runs_used = used;
  for (auto* band : {&bands.p5, &bands.p25, &bands.p50, &bands.p75, &bands.p95}) band->resize(slot_count);
  // Each index touches only its own row and its own band entries, so no lock is needed. No cancel
  // flag is passed, so this pass runs to its end.
  ForEachIndex(slot_count, threads, 1, nullptr, nullptr, [&](unsigned, uint32_t t) {
    double* row = band_deposits.data() + static_cast<size_t>(t) * stored;
    // Rows still start `stored` apart after gaps are closed; only the first `used` deposits count.
    const auto at = BandsOf(row, row + used);
    bands.p5[t] = at[0];
    bands.p25[t] = at[1];
    bands.p50[t] = at[2];
    bands.p75[t] = at[3];
    bands.p95[t] = at[4];
  });
  band_deposits = {};

  const auto& runs = result.runs;
  result.final_deposit = StatsOver(runs, [](const OutlookRun& r) -> std::optional<double> { return r.final_deposit; });
  result.max_drawdown_percent =
      StatsOver(runs, [](const OutlookRun& r) -> std::optional<double> { return r.max_drawdown_percent; });
  result.longest_recovery_slots =
      StatsOver(runs, [](const OutlookRun& r) -> std::optional<double> { return r.longest_recovery_slots; });
  result.total_losses = StatsOver(runs, [](const OutlookRun& r) -> std::optional<double> { return r.total_losses; });
  result.withdrawn = StatsOver(runs, [](const OutlookRun& r) -> std::optional<double> { return r.withdrawn; });
  if (settings.goal) {
    uint32_t reached = 0;
    for (const OutlookRun& run : runs) reached += !run.failed && run.goal_slot >= 0 ? 1 : 0;
    result.goal_reached = reached;
    // A negative goal slot means the goal was not reached. Such runs are left out, so these
    // figures describe only the runs that got there, and goal_reached tells how many they are.
    result.goal_slots = StatsOver(runs, [](const OutlookRun& r) -> std::optional<double> {
      if (r.goal_slot < 0) return std::nullopt;
      return r.goal_slot;
    });
    result.goal_calendar_days = StatsOver(runs, [](const OutlookRun& r) -> std::optional<double> {
      if (r.goal_slot < 0) return std::nullopt;
      return CalendarDayOfSlot(r.goal_slot);
    });
  }
  result.profit_percent_of_lossless = ProfitPercentOfLossless(panel, mode, settings, runs);
  return result;
}

std::vector<double> ReplayRunDeposits(const PanelSnapshot& panel, CalculationMode mode,
                                      const OutlookSettings& settings, uint32_t run) {
  CheckSettings(settings);
  // One element more than there are slots: index 0 holds the starting deposit and the slots follow
  // from index 1. A failed run gives an empty vector instead.
  std::vector<double> deposits(kSlotsPerMonth * settings.months + 1);
  RunPlayer player(panel, mode, settings);
  if (player.Play(run, SlotDeposits{deposits.data() + 1, 1}).failed) return {};
  deposits[0] = player.starting_deposit();
  return deposits;
}

// Slots count from 1, five to a week of seven days: slot 5 is day 5, slot 6 is day 8 and slot 10
// is day 12. Slot 0, the start, stays day 0.
int32_t CalendarDayOfSlot(int32_t slot) {
  if (slot == 0) return 0;
  return 7 * ((slot - 1) / 5) + (slot - 1) % 5 + 1;
}

}  // namespace tarvela
