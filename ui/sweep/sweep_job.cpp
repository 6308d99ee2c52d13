/*
 * Plays a sweep on a worker thread, which queues its points under mutex_ for the window to
 * collect.
 */
#include "ui/sweep/sweep_job.h"

#include <utility>

namespace tarvela {

SweepJob::SweepJob(std::vector<PanelSnapshot> panels, CalculationMode mode, std::string control,
                   std::vector<std::string> values, const OutlookSettings& settings, unsigned threads)
    : panels_(std::move(panels)), mode_(mode), control_(std::move(control)), values_(std::move(values)) {
  // settings is copied into the thread: the caller's object may be gone while it runs.
  thread_ = std::thread([this, settings, threads] { Run(settings, threads); });
}

SweepJob::~SweepJob() {
  Cancel();
  if (thread_.joinable()) thread_.join();
}

void SweepJob::Run(const OutlookSettings& settings, unsigned threads) {
  try {
    OutlookControl control;
    control.threads = threads;
    control.cancel = &cancel_;
    control.runs_done = &value_runs_done_;
    const SweepResult result =
        RunSweep(panels_, mode_, control_, values_, settings, control, [this](size_t, const SweepPoint& point) {
          value_runs_done_.store(0, std::memory_order_relaxed);
          const std::lock_guard<std::mutex> lock(mutex_);
          new_points_.push_back(point);
        });
    cancelled_ = result.cancelled;
  } catch (...) {
    // An exception that left the thread's function would end the program.
    fault_ = std::current_exception();
  }
  // Stored last, with release: whoever reads true through finished() also sees cancelled_ and
  // fault_.
  finished_.store(true, std::memory_order_release);
}

std::vector<SweepPoint> SweepJob::TakeNewPoints() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(new_points_, {});
}

}  // namespace tarvela
