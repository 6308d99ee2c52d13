#include "calc/outlook/outlook.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/outlook/band_deposits.h"
#include "calc/outlook/huge_pages.h"
#include "calc/outlook/outlook_player.h"
#include "calc/outlook/parallel_runs.h"
#include "calc/outlook/run_statistics.h"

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
  if (!(settings.withdrawal >= 0)) throw std::invalid_argument("outlook withdrawal below 0");
  if (settings.band_deposit_cap < kSlotsPerMonth * settings.months) {
    throw std::invalid_argument("outlook bands must hold at least one run");
  }
}

// One RunPlayer per thread, made by the thread that uses it.
class Players {
 public:
  Players(const PanelSnapshot& snapshot, CalculationMode mode, const OutlookSettings& settings, unsigned threads)
      : snapshot_(snapshot), mode_(mode), settings_(settings), players_(threads) {}

  RunPlayer& For(unsigned worker) {
    auto& place = players_[worker].player;
    if (!place) place.emplace(snapshot_, mode_, settings_);
    return *place;
  }

 private:
  // Each player on cache lines of its own: a player changes its state at
  // every slot, and a neighbour's thread would otherwise keep losing the
  // line it reads.
  struct alignas(64) Place {
    std::optional<RunPlayer> player;
  };

  const PanelSnapshot& snapshot_;
  const CalculationMode mode_;
  const OutlookSettings& settings_;
  std::vector<Place> players_;
};

// The first failed run a thread met, by run order.
struct FirstFailure {
  uint32_t run = UINT32_MAX;
  std::string error;
  void Note(uint32_t failed_run, const std::string& text) {
    if (failed_run < run) {
      run = failed_run;
      error = text;
    }
  }
};

// One figure at a time over the runs that did not fail (finished, drained
// and runaway ones), gathered into one
// buffer that every figure reuses.
class Figures {
 public:
  explicit Figures(const std::vector<OutlookRun>& runs) : runs_(runs) {
    values_.reserve(runs.size());
    AdviseHugePages(values_.data(), runs.size() * sizeof(double));
  }

  // figure(run) gives the run's value, or nothing when the run has none.
  template <typename Figure>
  std::optional<OutlookStats> Over(Figure figure) {
    values_.clear();
    for (const OutlookRun& run : runs_) {
      if (run.failed) continue;
      if (const std::optional<double> value = figure(run)) values_.push_back(*value);
    }
    if (values_.empty()) return std::nullopt;
    return StatsOf(values_);
  }

 private:
  const std::vector<OutlookRun>& runs_;
  std::vector<double> values_;
};

// The same horizon without a losing day (run 0 of the panel with no losses),
// and d_0 as its first month read it: the same field every run reads first,
// so known whenever a run did not fail.
struct Lossless {
  OutlookRun run;
  double start = 0;
};

Lossless PlayLossless(const PanelSnapshot& snapshot, CalculationMode mode, const OutlookSettings& settings) {
  const PanelSnapshot lossless_panel = WithoutLosses(snapshot, mode);
  RunPlayer player(lossless_panel, mode, settings);
  Lossless result;
  result.run = player.Play(0);
  result.start = player.starting_deposit();
  return result;
}

// The p50 over the runs of (final − d_0) / (L − d_0) × 100, L being the final
// deposit of the same horizon without a losing day, finals and L capped;
// absent when L ≤ d_0 or when that horizon fails or runs away.
std::optional<double> ProfitPercentOfLossless(const Lossless& best, Figures& figures) {
  const OutlookRun& lossless = best.run;
  const double start = best.start;
  if (lossless.failed || lossless.runaway || !(lossless.final_deposit > start)) return std::nullopt;
  const Extended best_gain = static_cast<Extended>(lossless.final_deposit) - start;
  const std::optional<OutlookStats> stats = figures.Over([&](const OutlookRun& run) -> std::optional<double> {
    return static_cast<double>((static_cast<Extended>(run.final_deposit) - start) / best_gain * 100);
  });
  return stats ? std::optional<double>(stats->p50) : std::nullopt;
}

OutlookResult Cancelled(OutlookResult result) {
  result.cancelled = true;
  result.runs.clear();
  return result;
}

}  // namespace

OutlookResult RunOutlook(const PanelSnapshot& panel, CalculationMode mode, const OutlookSettings& settings,
                         const OutlookControl& control) {
  CheckSettings(settings);
  OutlookResult result;
  result.settings = settings;
  const uint32_t run_count = settings.runs;
  BandDeposits band_deposits(run_count, kSlotsPerMonth * settings.months, settings.band_deposit_cap);
  const uint32_t stored = band_deposits.places();

  const unsigned threads = ThreadsFor(control.threads, (run_count + kRunsPerChunk - 1) / kRunsPerChunk);
  Players players(panel, mode, result.settings, threads);
  std::vector<FirstFailure> failures(threads);
  result.runs.reserve(run_count);
  AdviseHugePages(result.runs.data(), run_count * sizeof(OutlookRun));
  result.runs.resize(run_count);
  const bool finished = ForEachIndex(
      run_count, threads, kRunsPerChunk, control.cancel, control.runs_done, [&](unsigned worker, uint32_t run) {
        RunPlayer& player = players.For(worker);
        OutlookRun& played = result.runs[run];
        played = player.Play(run, run < stored ? band_deposits.Column(run) : SlotDeposits{});
        if (played.failed) failures[worker].Note(run, player.error());
      });
  if (!finished) return Cancelled(std::move(result));

  FirstFailure first;
  for (const FirstFailure& failure : failures) first.Note(failure.run, failure.error);
  for (const OutlookRun& run : result.runs) {
    result.failed += run.failed ? 1 : 0;
    result.drained += run.drained ? 1 : 0;
    result.runaway += run.runaway ? 1 : 0;
    if (run.failed) continue;
    result.days_played += static_cast<uint64_t>(run.days_played);
    result.zero_lot_days += static_cast<uint64_t>(run.zero_lot_days);
    result.loss_days += static_cast<uint64_t>(run.loss_days);
    result.runs_without_trade += !run.drained && !run.traded ? 1 : 0;
  }
  if (result.failed > 0) result.first_failure = first.error;
  if (result.failed == run_count) {
    result.error = first.error;
    return result;
  }

  // The bands come from the first runs that did not fail: a failed run among
  // the stored ones leaves its place to the next good run after them, played
  // again (a run replays bit for bit); places left over are dropped.
  std::vector<uint32_t> gaps;
  for (uint32_t run = 0; run < stored; ++run) {
    if (result.runs[run].failed) gaps.push_back(run);
  }
  std::vector<uint32_t> stand_ins;
  for (uint32_t run = stored; run < run_count && stand_ins.size() < gaps.size(); ++run) {
    if (!result.runs[run].failed) stand_ins.push_back(run);
  }
  const bool replayed = ForEachIndex(
      static_cast<uint32_t>(stand_ins.size()), threads, 1, control.cancel, nullptr,
      [&](unsigned worker, uint32_t i) { players.For(worker).Play(stand_ins[i], band_deposits.Column(gaps[i])); });
  if (!replayed) return Cancelled(std::move(result));
  band_deposits.Drop(std::vector<uint32_t>(gaps.begin() + static_cast<ptrdiff_t>(stand_ins.size()), gaps.end()));
  result.by_slot = band_deposits.Bands(threads);

  Figures figures(result.runs);
  using Value = std::optional<double>;
  result.final_deposit = figures.Over([](const OutlookRun& r) -> Value { return r.final_deposit; });
  result.max_drawdown_percent = figures.Over([](const OutlookRun& r) -> Value { return r.max_drawdown_percent; });
  result.longest_recovery_slots = figures.Over([](const OutlookRun& r) -> Value { return r.longest_recovery_slots; });
  result.total_losses = figures.Over([](const OutlookRun& r) -> Value { return r.total_losses; });
  result.withdrawn = figures.Over([](const OutlookRun& r) -> Value { return r.withdrawn; });
  if (settings.goal) {
    uint32_t reached = 0;
    for (const OutlookRun& run : result.runs) reached += !run.failed && run.goal_slot >= 0 ? 1 : 0;
    result.goal_reached = reached;
    result.goal_slots = figures.Over([](const OutlookRun& r) -> Value {
      if (r.goal_slot < 0) return std::nullopt;
      return r.goal_slot;
    });
    result.goal_calendar_days = figures.Over([](const OutlookRun& r) -> Value {
      if (r.goal_slot < 0) return std::nullopt;
      return CalendarDayOfSlot(r.goal_slot);
    });
  }
  const Lossless lossless = PlayLossless(panel, mode, settings);
  result.starting_deposit = lossless.start;
  result.profit_percent_of_lossless = ProfitPercentOfLossless(lossless, figures);
  return result;
}

std::vector<double> ReplayRunDeposits(const PanelSnapshot& panel, CalculationMode mode, const OutlookSettings& settings,
                                      uint32_t run) {
  CheckSettings(settings);
  std::vector<double> deposits(kSlotsPerMonth * settings.months + 1);
  RunPlayer player(panel, mode, settings);
  if (player.Play(run, SlotDeposits{deposits.data() + 1, 1}).failed) return {};
  deposits[0] = std::min(player.starting_deposit(), kDepositCap);
  return deposits;
}

}  // namespace tarvela
