#include "calc/month/manual_month.h"

#include <string>

#include "calc/month/log_writer.h"
#include "calc/month/loss_schedule.h"
#include "calc/month/week_table.h"
#include "calc/number/number_text.h"
#include "calc/number/rounding.h"

namespace tarvela {

namespace {

inline constexpr const char* kDrainNotice = "слив депо";

// One run of the manual month. Fields that the days use are read anew at
// every use, so a text that does not convert stops the run at that read.
class ManualMonth {
 public:
  ManualMonth(Panel& panel, double point_value, double margin, double deposit, const LossDays& loss_days,
              MonthWatch* watch)
      : panel_(panel),
        log_(panel),
        point_value_(point_value),
        margin_(margin),
        deposit_(deposit),
        loss_days_(loss_days),
        watch_(watch) {}

  // Computes trading day `day`, appends its lines and replaces the deposit.
  DayOutcome ManualDay(int day);

  double deposit() const { return deposit_; }

 private:
  // The lot with the risk option on, with its log lines.
  double RiskLot();

  int32_t Int(const char* field) const { return ParseInt(panel_.Text(field)); }
  // r × deposit ÷ 100 with r read anew from "edt6".
  Extended RiskAmount() const { return Div(Mul(Int("edt6"), deposit_), 100); }

  Panel& panel_;
  LogWriter log_;
  const double point_value_;
  const double margin_;
  double deposit_;
  const LossDays& loss_days_;
  MonthWatch* const watch_;
};

double ManualMonth::RiskLot() {
  // The lines' own reads of "edt6" fail, if at all, as the risk amount's
  // read just after them does: a month without a log skips them.
  if (log_.keeps()) {
    log_.Start("Риск активирован и выставлен в размере ");
    log_.AddText(panel_.Text("edt6"));
    log_.AddText("%");
    log_.Finish();
    log_.Line("Исходя из того что депозит = ", deposit_);
    log_.Start("Риск в валюте будет = ");
    log_.AddReal(deposit_);
    log_.AddText("*");
    log_.AddReal(Div(Int("edt6"), 100));
    log_.AddText(" = ");
    log_.AddReal(RiskAmount());
    log_.Finish();
    log_.Start("Убыточная позиция у нас  ");
    log_.AddText(panel_.Text("edt4"));
    log_.AddText("пп");
    log_.Finish();
  }
  const Extended risk_amount = RiskAmount();
  const Extended loss_points = ParseReal(panel_.Text("edt4"));
  const double limit = Round2(ToDouble(Div(risk_amount, loss_points)));
  if (log_.keeps()) {
    log_.Start("Значит пукнкт не должен стоить больше ");
    log_.AddReal(RiskAmount());
    log_.AddText("\\");
    log_.AddText(panel_.Text("edt4"));
    log_.AddText("=");
    log_.AddReal(limit);
    log_.Finish();
  }
  // Two roundings: first the count of 0.01 lots within the limit, then the lot.
  double lot = Round2(ToDouble(Div(Round2(ToDouble(Div(limit, point_value_))), 100)));
  if (!(MaxLot(deposit_, margin_) >= lot)) {
    log_.Line("Депо не хватает, выставляем минимальный лот возможного");
    lot = kSmallestLot;
  }
  log_.Line("лот с риском= ", lot);
  return lot;
}

DayOutcome ManualMonth::ManualDay(int day) {
  DayOutcome outcome;
  log_.Start("    День    ");
  log_.AddInt(day);
  log_.Finish();
  log_.Line("Текущий депозит           = ", deposit_);
  const double lot = panel_.Checked("chk13") ? RiskLot() : MaxLot(deposit_, margin_);
  log_.Line("лот = ", lot);
  if (watch_ != nullptr) watch_->LotChosen(lot);
  const Extended point_cost = Mul(Mul(lot, 100), point_value_);
  log_.Line("При таком лоте стоимость 1 пп =", point_cost);
  // As in RiskLot: these lines' reads fail as the reads after them do.
  if (log_.keeps()) {
    log_.Line("Цена сделки               = ", Mul(Int("edt3"), point_cost));
    const int32_t profit = Int("edt3");
    const int32_t entries = Int("edt10");
    log_.Line("Прибыль дня соответсвенно = ", Mul(Mul(profit, point_cost), entries));
  }
  {
    const int32_t profit = Int("edt3");
    const int32_t entries = Int("edt10");
    // A 32-bit product that wraps on overflow.
    outcome.profit_points = static_cast<int32_t>(static_cast<uint32_t>(profit) * static_cast<uint32_t>(entries));
  }
  if (loss_days_[day] == 0) {
    const int32_t profit = Int("edt3");
    const int32_t entries = Int("edt10");
    const Extended gain = Mul(Mul(profit, point_cost), entries);
    log_.Start("без лосей, наращиваем депозит ");
    log_.AddReal(deposit_);
    log_.AddText("+");
    log_.AddReal(gain);
    log_.Finish();
    deposit_ = ToDouble(Add(gain, deposit_));
    outcome.profit_money = gain;
  } else {
    const int32_t loss_points = Int("edt4");
    const Extended loss = Mul(loss_points, point_cost);
    log_.Line("ПОТЕРЯ ", loss);
    deposit_ = ToDouble(Sub(deposit_, loss));
    if (watch_ != nullptr) watch_->LossTaken(loss);
    outcome.loss_money = loss;
    outcome.loss_points = loss_points;
  }
  log_.Line("Итоговый депозит          = ", deposit_);
  log_.Line("-----");
  return outcome;
}

// The month's number of losing trades, by the chosen radio button, reduced to
// its low 8 bits.
uint8_t LossCount(const Panel& panel) {
  if (panel.Checked("rb1")) return static_cast<uint8_t>(ParseInt(panel.Text("edt5")));
  if (panel.Checked("rb2")) return static_cast<uint8_t>(static_cast<uint32_t>(ParseInt(panel.Text("edt5"))) * 4u);
  if (panel.Checked("rb3")) {
    const int32_t percent = ParseInt(panel.Text("edt5"));
    const int32_t entries = panel.Position("TrackBar6");
    return static_cast<uint8_t>(RoundInt(Mul(Div(static_cast<int64_t>(entries) * kTradingDays, 100), percent)));
  }
  return 0;
}

}  // namespace

void SimulateManualMonth(Panel& panel, RandomSource& random, MonthWatch* watch) {
  SimulateManualMonth(
      panel, random,
      [](uint8_t loss_count, RandomSource& source, const std::function<int32_t()>& cap) {
        return ScheduleLossesCapped(loss_count, source, cap);
      },
      watch);
}

void SimulateManualMonth(Panel& panel, RandomSource& random, const ManualScheduler& schedule, MonthWatch* watch) {
  random.Reseed();
  const double point_value = ReadReal(panel.Text("LabeledEdit3"));
  const double margin = ReadReal(panel.Text("LabeledEdit6"));
  double deposit = ReadReal(panel.Text("LabeledEdit4"));
  if (watch != nullptr) deposit = watch->StartingDeposit(deposit);
  const uint8_t loss_count = LossCount(panel);
  const LossDays loss_days = schedule(loss_count, random, [&panel] { return ParseInt(panel.Text("edt10")); });

  ManualMonth month(panel, point_value, margin, deposit, loss_days, watch);
  WeekTable table(panel);
  std::string drain_notice;
  int day_number = 1;
  table.ResetTotals();
  for (int week = 1; week <= kWeeks; ++week) {
    table.BeginWeek();
    for (int slot = 0; slot < kDaysPerWeek; ++slot) {
      if (!drain_notice.empty()) {
        panel.ShowNotice(drain_notice);
      } else if (MaxLot(month.deposit(), margin) < kSmallestLotExtended) {
        drain_notice = kDrainNotice;
      } else {
        table.AddDay(month.ManualDay(day_number));
        ++day_number;
      }
      table.ShowWeek(week);
      if (watch != nullptr) watch->SlotEnded(month.deposit());
    }
  }
  table.SumTotals();
}

}  // namespace tarvela
