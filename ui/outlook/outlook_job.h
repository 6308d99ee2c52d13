// An outlook played on a thread of its own (RunOutlook spreads it over every
// core), watched and stopped from the window thread. The window polls the
// job; the job never calls back, so nothing can reach a window that is gone.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#include "calc/outlook/outlook.h"
#include "calc/outlook/panel_snapshot.h"

namespace tarvela {

struct OutlookOutcome {
  PanelSnapshot panel;
  CalculationMode mode = CalculationMode::kSimple;
  OutlookResult result;
  // The runs with the lowest and the highest final deposit, replayed slot by
  // slot (d_0 first); absent when no run counts.
  std::optional<uint32_t> worst_run, best_run;
  std::vector<double> worst_deposits, best_deposits;
  // An exception that escaped the engine: a fault of the program, shown by
  // the window thread as any other.
  std::exception_ptr fault;
};

class OutlookJob {
 public:
  // Starts the outlook at once, on `threads` threads (0: one per core).
  OutlookJob(PanelSnapshot panel, CalculationMode mode, const OutlookSettings& settings, unsigned threads = 0);
  // Cancels a running outlook and waits for its threads.
  ~OutlookJob();
  OutlookJob(const OutlookJob&) = delete;
  OutlookJob& operator=(const OutlookJob&) = delete;

  uint32_t runs() const { return runs_; }
  uint32_t runs_done() const { return runs_done_.load(std::memory_order_relaxed); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // Asks the engine to stop soon; the outcome is then a cancelled result.
  void Cancel() { cancel_.store(true, std::memory_order_relaxed); }

  // Waits for the thread and hands the outcome over; once.
  OutlookOutcome Take();

 private:
  void Run(const OutlookSettings& settings, unsigned threads);

  const uint32_t runs_;
  OutlookOutcome outcome_;  // written by the thread until finished
  std::atomic<bool> cancel_{false};
  std::atomic<uint32_t> runs_done_{0};
  std::atomic<bool> finished_{false};
  std::thread thread_;  // last: started once everything above exists
};

// The counted runs with the lowest and the highest final deposit, the first
// in run order on ties; absent when every run failed.
std::optional<uint32_t> WorstRun(const std::vector<OutlookRun>& runs);
std::optional<uint32_t> BestRun(const std::vector<OutlookRun>& runs);

}  // namespace tarvela
