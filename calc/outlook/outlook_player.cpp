#include "calc/outlook/outlook_player.h"

#include <algorithm>

#include "calc/month/simulate_month.h"
#include "calc/number/calc_error.h"
#include "calc/outlook/month_seed.h"

namespace tarvela {

RunPlayer::RunPlayer(const PanelSnapshot& snapshot, CalculationMode mode, const OutlookSettings& settings)
    : panel_(snapshot), mode_(mode), settings_(settings), random_([this] { return seed_; }) {}

OutlookRun RunPlayer::Play(uint32_t run, SlotDeposits slots) {
  slots_ = slots;
  first_month_ = true;
  slot_ = 0;
  peak_ = 0;
  max_drawdown_ = 0;
  longest_recovery_ = 0;
  goal_slot_ = -1;
  zero_lot_days_ = 0;
  loss_days_ = 0;
  traded_ = false;
  stopped_trading_ = false;
  losses_ = 0;
  withdrawn_ = 0;
  deposit_ = 0;  // no deposit until the first month has read its field
  error_.clear();

  OutlookRun result;
  const uint32_t months = settings_.months;
  for (uint32_t month = 0; month < months; ++month) {
    seed_ = MonthSeed(settings_.seed, run, months, month);
    panel_.ClearOutput();
    day_lot_ = -1;
    day_lost_ = false;
    try {
      PlayMonth();
    } catch (const CalcError& e) {
      // Once the run has been at the cap (a month's start or any deposit
      // it recorded), what gives out is the month's arithmetic at such
      // sums, not its inputs, even if the deposit has fallen back below
      // the cap since: the run has run away and keeps the figures it
      // recorded. Otherwise the run failed and leaves every figure; its
      // error is kept for the count and for the first failure's box text.
      if (!first_month_ && peak_ >= kDepositCap) {
        result.runaway = true;
        break;
      }
      error_ = ErrorBoxText(e.message());
      result.failed = true;
      return result;
    }
    if (panel_.notices() > 0) {
      result.drained = true;
      break;
    }
    if (month + 1 < months && deposit_ > 0) {
      const Extended rest = static_cast<Extended>(deposit_) - settings_.withdrawal;
      const double kept = rest > 0 ? static_cast<double>(rest) : 0.0;
      // What the trader took: the withdrawal, or all there was. (Not the
      // difference of the stored deposits, which at huge deposits carries
      // the rounding to a double.)
      withdrawn_ += rest > 0 ? static_cast<Extended>(settings_.withdrawal) : static_cast<Extended>(deposit_);
      deposit_ = kept;
    }
  }
  // A drained run keeps its deposit to the end of the horizon, a runaway
  // run stays at the cap from its error on (outside its history).
  const int32_t last_slot = kSlotsPerMonth * static_cast<int32_t>(months);
  result.days_played = slot_;
  result.zero_lot_days = zero_lot_days_;
  result.loss_days = loss_days_;
  result.traded = traded_;
  result.stopped_trading = stopped_trading_;
  if (result.runaway && slot_ < last_slot) {
    // A month that gave out after its last slot leaves none to fill: the
    // run ends on the deposit it recorded last.
    deposit_ = kDepositCap;
    while (slot_ < last_slot) Store(deposit_);
  }
  while (slot_ < last_slot) Record(deposit_);

  result.final_deposit = std::min(deposit_, kDepositCap);
  result.max_drawdown_percent = max_drawdown_;
  result.longest_recovery_slots = longest_recovery_;
  result.total_losses = static_cast<double>(losses_);
  result.withdrawn = static_cast<double>(withdrawn_);
  result.goal_slot = goal_slot_;
  return result;
}

void RunPlayer::PlayMonth() { SimulateMonth(mode_, panel_, random_, this); }

double RunPlayer::StartingDeposit(double field_value) {
  if (!first_month_) return deposit_;
  first_month_ = false;
  starting_deposit_ = field_value;
  deposit_ = field_value;
  peak_ = field_value;
  last_peak_slot_ = 0;
  if (settings_.goal && field_value >= *settings_.goal) goal_slot_ = 0;
  return field_value;
}

void RunPlayer::SlotEnded(double deposit) {
  if (day_lot_ == 0) {
    ++zero_lot_days_;
    if (traded_) stopped_trading_ = true;
  }
  if (day_lot_ > 0) traded_ = true;
  if (day_lost_) ++loss_days_;
  day_lot_ = -1;
  day_lost_ = false;
  Record(deposit);
}

void RunPlayer::LotChosen(double lot) { day_lot_ = lot; }

void RunPlayer::LossTaken(Extended money) {
  losses_ += money;
  day_lost_ = true;
}

void RunPlayer::Store(double deposit) {
  ++slot_;
  if (slots_.first != nullptr) {
    slots_.first[static_cast<size_t>(slot_ - 1) * slots_.stride] = std::min(deposit, kDepositCap);
  }
}

void RunPlayer::Record(double deposit) {
  Store(deposit);
  deposit_ = deposit;
  if (deposit >= peak_) {
    // A new high (or equal to it): the deposit has recovered.
    peak_ = deposit;
    last_peak_slot_ = slot_;
  } else if (peak_ > 0) {
    const auto drawdown = static_cast<double>((static_cast<Extended>(peak_) - deposit) / peak_ * 100);
    if (drawdown > max_drawdown_) max_drawdown_ = drawdown;
  }
  if (slot_ - last_peak_slot_ > longest_recovery_) longest_recovery_ = slot_ - last_peak_slot_;
  if (goal_slot_ < 0 && settings_.goal && deposit >= *settings_.goal) goal_slot_ = slot_;
}

}  // namespace tarvela
