// A sweep played on a thread of its own (each value on every core), watched
// and stopped from the window thread, which polls it for the points done.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "calc/outlook/sweep.h"

namespace tarvela {

class SweepJob {
 public:
  // Starts at once, on `threads` threads (0: one per core); panels[i] is the
  // panel with values[i].
  SweepJob(std::vector<PanelSnapshot> panels, CalculationMode mode, std::string control,
           std::vector<std::string> values, const OutlookSettings& settings, unsigned threads = 0);
  // Cancels a running sweep and waits for its threads.
  ~SweepJob();
  SweepJob(const SweepJob&) = delete;
  SweepJob& operator=(const SweepJob&) = delete;

  bool finished() const { return finished_.load(std::memory_order_acquire); }
  void Cancel() { cancel_.store(true, std::memory_order_relaxed); }
  // Runs done of the value playing now.
  uint32_t value_runs_done() const { return value_runs_done_.load(std::memory_order_relaxed); }

  // The points done since the last call, in order.
  std::vector<SweepPoint> TakeNewPoints();
  // Once finished: whether it was cancelled, and an exception that escaped
  // the engine (a fault of the program).
  bool cancelled() const { return cancelled_; }
  std::exception_ptr fault() const { return fault_; }

 private:
  void Run(const OutlookSettings& settings, unsigned threads);

  std::vector<PanelSnapshot> panels_;
  const CalculationMode mode_;
  const std::string control_;
  const std::vector<std::string> values_;
  std::mutex mutex_;
  std::vector<SweepPoint> new_points_;  // guarded by mutex_
  bool cancelled_ = false;              // written by the thread until finished
  std::exception_ptr fault_;
  std::atomic<bool> cancel_{false};
  std::atomic<uint32_t> value_runs_done_{0};  // of the value playing
  std::atomic<bool> finished_{false};
  std::thread thread_;  // last: started once everything above exists
};

}  // namespace tarvela
