/*
 * Plays 20 slots on a running deposit. The loss count is settled first and the losing days are
 * scheduled from it; each slot then sizes a lot from the current deposit, wins or loses, and
 * writes its log lines and week label. Random numbers are drawn only before the walk, so the order
 * of reseeding, LossTarget and ScheduleLosses decides which month a clock reading gives.
 */
#include "calc/month/simple_month.h"

#include <string>

#include "calc/month/log_writer.h"
#include "calc/month/loss_schedule.h"
#include "calc/number/number_text.h"
#include "calc/number/rounding.h"

namespace tarvela {

namespace {

// Which lines of a traded day the log shows, read from the log check boxes.
struct LogChoice {
  bool day_number, deposit_before, lot, point_price, trade_price, day_profit, risk, loss, deposit_after;

  explicit LogChoice(const Panel& panel)
      : day_number(panel.Checked("chk6")),
        deposit_before(panel.Checked("chk1")),
        lot(panel.Checked("chk2")),
        point_price(panel.Checked("chk3")),
        trade_price(panel.Checked("chk4")),
        day_profit(panel.Checked("chk5")),
        risk(panel.Checked("chk8")),
        loss(panel.Checked("chk10")),
        deposit_after(panel.Checked("chk7")) {}
};

// The month's number of losing trades, reduced to 8 bits, drawn at random
// below it when "Имитировать random*" is ticked.
uint8_t LossTarget(const Panel& panel, RandomSource& random, uint8_t trades_per_day) {
  if (!panel.Checked("chk9")) return 0;
  uint8_t target;
  if (panel.Enabled("edt1")) {
    const int32_t percent = ParseInt(panel.Text("edt1"));
    // With 10 percent and 3 trades a day this is 0.1 × 60 = 6 losses. The cast below keeps the low
    // 8 bits: 50 percent of 30 trades a day is 300, which becomes 44.
    const Extended share = Mul(Div(percent, 100), trades_per_day * kTradingDays);
    target = static_cast<uint8_t>(RoundInt(share));
  } else {
    // The picked number counts losses a week, so 3 gives 12 for the month.
    target = static_cast<uint8_t>(ParseInt(panel.PickedItem("cbb2")) * kWeeks);
  }
  // The draw runs from 0 to target - 1, so the full target is never reached; a target of 0 stays 0
  // but still advances the generator.
  if (panel.Checked("chk11")) target = static_cast<uint8_t>(random.RandomInt(target));
  return target;
}

}  // namespace

void SimulateSimpleMonth(Panel& panel, RandomSource& random, MonthWatch* watch) {
  random.Reseed();
  const double point_value = ReadReal(panel.Text("LabeledEdit1"));
  const double margin = ReadReal(panel.Text("LabeledEdit2"));
  double deposit = ReadReal(panel.Text("LabeledEdit5"));
  if (watch != nullptr) deposit = watch->StartingDeposit(deposit);
  const auto trades_per_day = static_cast<uint8_t>(ParseInt(panel.PickedItem("cbb1")));

  const uint8_t target = LossTarget(panel, random, trades_per_day);
  const LossDays loss_days = ScheduleLosses(target, random);
  panel.SetLabel("Label23", FormatInt(target));

  const LogChoice show(panel);
  LogWriter log(panel);
  // Counts traded days, not slots, and indexes loss_days from 1. A slot without a trade leaves it
  // alone, so a scheduled loss waits for the next traded day.
  int day_number = 1;
  bool told_too_small = false;
  for (int week = 1; week <= kWeeks; ++week) {
    const std::string week_label = "la" + FormatInt(week);
    for (int slot = 0; slot < kDaysPerWeek; ++slot) {
      const double lot = MaxLot(deposit, margin);
      if (lot < kSmallestLotExtended) {
        // The modal notice appears once a month; later slots that cannot trade only add a log
        // line.
        if (!told_too_small) {
          panel.ShowNotice("Слишком маленький депозит");
          told_too_small = true;
        } else {
          log.Line("Депозита не достаточно");
        }
      } else {
        if (watch != nullptr) watch->LotChosen(lot);
        // Computed whatever the check boxes say, because an overflow here must end the run even
        // when no line shows the number. Lot 0.5, point value 1 and 4 trades give a point price of
        // 50, a trade price of 250, a day profit of 1000 and a risk of 750.
        const Extended point_price = Mul(Mul(lot, 100), point_value);
        const Extended trade_price = Mul(point_price, 5);
        const Extended day_profit = Mul(point_price, trades_per_day * 5);
        const Extended risk = Mul(point_price, 15);
        if (show.day_number) {
          log.Start("    День    ");
          log.AddInt(day_number);
          log.Finish();
        }
        if (show.deposit_before) log.Line("Текущий депозит           = ", deposit);
        if (show.lot) log.Line("Максимальный лот          = ", lot);
        if (show.point_price) log.Line("Цена пункта будет         = ", point_price);
        if (show.trade_price) log.Line("Цена сделки               = ", trade_price);
        if (show.day_profit) log.Line("Прибыль дня соответсвенно = ", day_profit);
        if (show.risk) log.Line("РИСК ПОТЕРИ таким лотом   = ", risk);
        if (loss_days[day_number] == 0) {
          // The day's money is rounded before it is applied, while the log shows it unrounded. A
          // losing day takes the whole risk once and earns nothing, whatever the number of trades.
          deposit = ToDouble(Add(Round2(ToDouble(day_profit)), deposit));
        } else {
          if (show.loss) log.Line("ПОТЕРЯ ", risk);
          const double loss = Round2(ToDouble(risk));
          deposit = ToDouble(Sub(deposit, loss));
          if (watch != nullptr) watch->LossTaken(loss);
        }
        if (show.deposit_after) log.Line("Итоговый депозит          = ", deposit);
        log.Line("-----");
        ++day_number;
      }
      // Rewritten after every slot, traded or not, so the label ends up holding the deposit at the
      // week's close.
      panel.SetLabelNumber(week_label, Round2(deposit));
      if (watch != nullptr) watch->SlotEnded(deposit);
    }
  }
}

}  // namespace tarvela
