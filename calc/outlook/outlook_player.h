// Plays one run of an outlook: its months one after another on a quiet
// panel, the deposit carried over and the withdrawal taken between them,
// and the run's figures gathered slot by slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/month/month_watch.h"
#include "calc/month/random_source.h"
#include "calc/outlook/outlook.h"
#include "calc/outlook/panel_snapshot.h"

namespace tarvela {

// Where a run's deposits after slots 1 … 20·months go: slot t to
// first[(t − 1) · stride].
struct SlotDeposits {
  double* first = nullptr;
  size_t stride = 1;
};

class RunPlayer final : private MonthWatch {
 public:
  // One player serves one thread; the snapshot and settings must outlive it.
  RunPlayer(const PanelSnapshot& snapshot, CalculationMode mode, const OutlookSettings& settings);
  RunPlayer(const RunPlayer&) = delete;
  RunPlayer& operator=(const RunPlayer&) = delete;

  // Plays run `run`; a failed run has failed set and its error box text in
  // error().
  OutlookRun Play(uint32_t run, SlotDeposits slots = {});

  // d_0 of the last run played (the starting deposit field's value), once
  // its first month has read it.
  double starting_deposit() const { return starting_deposit_; }
  const std::string& error() const { return error_; }

 private:
  double StartingDeposit(double field_value) override;
  void SlotEnded(double deposit) override;
  void LotChosen(double lot) override;
  void LossTaken(Extended money) override;

  void PlayMonth();
  // Deposit d_t after the next slot: the run's figures move on by one slot.
  void Record(double deposit);
  // Only into the slot deposits, capped: the slot moves on, the figures do not.
  void Store(double deposit);

  SnapshotPanel panel_;
  const CalculationMode mode_;
  const OutlookSettings& settings_;
  uint32_t seed_ = 0;  // the clock's reading at the next reseed
  RandomSource random_;
  std::string error_;

  // The run under way.
  SlotDeposits slots_;
  bool first_month_ = true;
  double starting_deposit_ = 0;
  double deposit_ = 0;
  int32_t slot_ = 0;
  double peak_ = 0;
  int32_t last_peak_slot_ = 0;  // the slot of the last high (or a deposit equal to it)
  double max_drawdown_ = 0;
  int32_t longest_recovery_ = 0;
  int32_t goal_slot_ = -1;
  // The day under way: the lot it computed (none: below 0) and whether it
  // lost; counted when its slot is recorded.
  double day_lot_ = -1;
  bool day_lost_ = false;
  int32_t zero_lot_days_ = 0;
  int32_t loss_days_ = 0;
  bool traded_ = false;
  bool stopped_trading_ = false;
  Extended losses_ = 0;
  Extended withdrawn_ = 0;
};

}  // namespace tarvela
