// The beginner's answer played on a thread of its own: first the headline's
// outlook, then the same with one more losing trade and the outlooks of the
// sensible risk. The panel polls the job; the job never calls back, so
// nothing can reach a panel that is gone.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <optional>
#include <thread>

#include "calc/outlook/beginner_outlook.h"
#include "ui/outlook/outlook_job.h"

namespace tarvela {

class BeginnerJob {
 public:
  // Starts at once on `threads` threads (0: one per core).
  BeginnerJob(const PanelModel& manual_start, const BeginnerAnswers& answers, unsigned threads = 0);
  // Cancels a running job and waits for its thread.
  ~BeginnerJob();
  BeginnerJob(const BeginnerJob&) = delete;
  BeginnerJob& operator=(const BeginnerJob&) = delete;

  // Runs of every outlook that may be played, and those done (the sensible
  // risk may need fewer than all ten risks).
  uint32_t runs() const { return runs_; }
  uint32_t runs_done() const { return runs_done_.load(std::memory_order_relaxed); }
  // The headline's outlook is done: its figures can be taken.
  bool headline_ready() const { return headline_ready_.load(std::memory_order_acquire); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  void Cancel() { cancel_.store(true, std::memory_order_relaxed); }

  // Once headline_ready: the answer with the headline's figures only, and
  // the headline's outlook for the fan chart (its runs let go). None when
  // that outlook was cancelled.
  std::optional<BeginnerResult> Headline() const;
  const OutlookOutcome& fan() const { return fan_; }
  // Once finished: the whole answer (without the N + 1 line and the risk
  // when cancelled), or the fault that escaped the engine.
  std::optional<BeginnerResult> Take();
  std::exception_ptr fault() const { return fault_; }

 private:
  void Run(const PanelModel& manual_start);
  // On the job's thread, as the headline's outlook is done.
  void KeepHeadline(const PanelSnapshot& asked, const OutlookResult& outlook, const BeginnerResult& so_far);

  const BeginnerAnswers answers_;
  const uint32_t runs_;
  const unsigned threads_;
  // Written by the thread before headline_ready, then left alone.
  BeginnerResult headline_;
  OutlookOutcome fan_;
  std::optional<BeginnerResult> result_;  // written by the thread until finished
  std::exception_ptr fault_;
  std::atomic<bool> cancel_{false};
  std::atomic<uint32_t> runs_done_{0};
  std::atomic<bool> headline_ready_{false};
  std::atomic<bool> finished_{false};
  std::thread thread_;  // last: started once everything above exists
};

}  // namespace tarvela
