/*
 * Plays an outlook on a background thread, then picks its worst and best runs and replays them for
 * their deposits. The thread alone writes outcome_ while it works; the window thread reads atomics
 * until finished() is true and then calls Take.
 */
#include "ui/outlook/outlook_job.h"

#include <utility>

namespace tarvela {

namespace {

template <typename Better>
std::optional<uint32_t> PickRun(const std::vector<OutlookRun>& runs, Better better) {
  std::optional<uint32_t> picked;
  for (uint32_t i = 0; i < runs.size(); ++i) {
    if (runs[i].failed) continue;
    // The strict comparison keeps the earlier run on ties: deposits 5, 3, 3 give run 1 as the
    // worst.
    if (!picked || better(runs[i].final_deposit, runs[*picked].final_deposit)) picked = i;
  }
  return picked;
}

}  // namespace

std::optional<uint32_t> WorstRun(const std::vector<OutlookRun>& runs) {
  return PickRun(runs, [](double a, double b) { return a < b; });
}

std::optional<uint32_t> BestRun(const std::vector<OutlookRun>& runs) {
  return PickRun(runs, [](double a, double b) { return a > b; });
}

OutlookJob::OutlookJob(PanelSnapshot panel, CalculationMode mode, const OutlookSettings& settings, unsigned threads)
    : runs_(settings.runs) {
  outcome_.panel = std::move(panel);
  outcome_.mode = mode;
  outcome_.result.settings = settings;
  // `settings` is captured by value because the caller's object may be gone before the thread
  // reads it.
  thread_ = std::thread([this, settings, threads] { Run(settings, threads); });
}

OutlookJob::~OutlookJob() {
  Cancel();
  if (thread_.joinable()) thread_.join();
}

void OutlookJob::Run(const OutlookSettings& settings, unsigned threads) {
  try {
    OutlookControl control;
    control.threads = threads;
    control.cancel = &cancel_;
    control.runs_done = &runs_done_;
    outcome_.result = RunOutlook(outcome_.panel, outcome_.mode, settings, control);
    const OutlookResult& result = outcome_.result;
    if (!result.cancelled && !result.error) {
      outcome_.worst_run = WorstRun(result.runs);
      outcome_.best_run = BestRun(result.runs);
      if (outcome_.worst_run) {
        outcome_.worst_deposits = ReplayRunDeposits(outcome_.panel, outcome_.mode, settings, *outcome_.worst_run);
      }
      if (outcome_.best_run) {
        outcome_.best_deposits = ReplayRunDeposits(outcome_.panel, outcome_.mode, settings, *outcome_.best_run);
      }
    }
  } catch (...) {
    // An exception leaving the thread function would end the program. A replay can throw after the
    // result is stored, so check `fault` before using the result.
    outcome_.fault = std::current_exception();
  }
  finished_.store(true, std::memory_order_release);
}

OutlookOutcome OutlookJob::Take() {
  if (thread_.joinable()) thread_.join();
  return std::move(outcome_);
}

}  // namespace tarvela
