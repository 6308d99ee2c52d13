/*
 * Plays the beginner's outlooks on a worker thread and leaves the results for the panel to poll.
 * Run stores the whole answer, or the exception that ended it; on the way KeepHeadline keeps the
 * headline's figures and its chart data. The flags headline_ready_ and finished_ are stored with
 * release order after the plain fields they publish, so a reader must see the flag set before it
 * touches those fields.
 */
#include "ui/beginner/beginner_job.h"

#include <utility>

namespace tarvela {

namespace {

// The headline, one more losing trade, and at most the ten risks.
uint32_t OutlooksOf(const BeginnerAnswers& answers) {
  // With six losing trades in ten this gives 1 + 1 + 10 = 12 outlooks; with ten losing there is no
  // further one to add, so 11.
  return 1 + (answers.losing_in_ten < 10 ? 1 : 0) + static_cast<uint32_t>(kHighestRisk - kLowestRisk + 1);
}

}  // namespace

// The lambda holds its own copy of manual_start, since the constructor returns while the thread
// may still read it.
BeginnerJob::BeginnerJob(const PanelModel& manual_start, const BeginnerAnswers& answers, unsigned threads)
    : answers_(answers),
      runs_(answers.runs * OutlooksOf(answers)),
      threads_(threads),
      thread_([this, manual_start] { Run(manual_start); }) {}

BeginnerJob::~BeginnerJob() {
  Cancel();
  if (thread_.joinable()) thread_.join();
}

void BeginnerJob::Run(const PanelModel& manual_start) {
  try {
    OutlookControl control;
    control.threads = threads_;
    control.cancel = &cancel_;
    control.runs_done = &runs_done_;
    result_ = RunBeginner(manual_start, answers_, control,
                          [this](const PanelSnapshot& asked, const OutlookResult& outlook,
                                 const BeginnerResult& so_far) { KeepHeadline(asked, outlook, so_far); });
  } catch (...) {
    // An exception leaving a thread's function would end the program, so it is kept for the panel
    // to rethrow.
    fault_ = std::current_exception();
  }
  finished_.store(true, std::memory_order_release);
}

void BeginnerJob::KeepHeadline(const PanelSnapshot& asked, const OutlookResult& outlook, const BeginnerResult& so_far) {
  headline_ = so_far;
  fan_.panel = asked;
  fan_.mode = CalculationMode::kManual;
  // The fan chart draws the worst and the best run too, as the outlook
  // window does.
  fan_.worst_run = WorstRun(outlook.runs);
  fan_.best_run = BestRun(outlook.runs);
  if (fan_.worst_run) {
    fan_.worst_deposits = ReplayRunDeposits(asked, CalculationMode::kManual, outlook.settings, *fan_.worst_run);
  }
  if (fan_.best_run) {
    fan_.best_deposits = ReplayRunDeposits(asked, CalculationMode::kManual, outlook.settings, *fan_.best_run);
  }
  fan_.result = outlook;
  fan_.result.runs.clear();  // the chart reads the bands; the runs are heavy
  fan_.result.runs.shrink_to_fit();
  headline_ready_.store(true, std::memory_order_release);
}

std::optional<BeginnerResult> BeginnerJob::Headline() const {
  if (!headline_ready()) return std::nullopt;
  return headline_;
}

std::optional<BeginnerResult> BeginnerJob::Take() {
  if (thread_.joinable()) thread_.join();
  return std::move(result_);
}

}  // namespace tarvela
