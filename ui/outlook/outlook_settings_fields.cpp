#include "ui/outlook/outlook_settings_fields.h"

#include <cstdint>
#include <optional>

#include "calc/month/random_source.h"
#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "ui/outlook/outlook_fields.h"

namespace tarvela {

void RefuseField(QLineEdit* field, const QString& caption, const char* range) {
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
  QString shown = caption;
  shown.remove(QLatin1Char('&'));
  throw CalcError(FieldRefusal(shown.toStdString(), range, field->text().toStdString()));
}

OutlookSettings ReadOutlookSettings(const OutlookSettingsFields& fields) {
  const auto whole = [](QLineEdit* field, const QLabel* caption, uint32_t low, uint32_t high, const char* range) {
    const std::optional<uint32_t> value = ParseWholeField(field->text().toStdString(), low, high);
    if (!value) RefuseField(field, caption->text(), range);
    return *value;
  };
  OutlookSettings settings;
  settings.runs = whole(fields.runs, fields.runs_caption, 1, kMaxOutlookRuns, kRunsRange);
  settings.months = whole(fields.months, fields.months_caption, 1, kMaxOutlookMonths, kMonthsRange);
  settings.seed = whole(fields.seed, fields.seed_caption, 0, UINT32_MAX, kSeedRange);
  const std::optional<double> withdrawal = ParseSumField(fields.withdrawal->text().toStdString());
  if (!withdrawal || !(*withdrawal >= 0) || *withdrawal > kDepositCap) {
    RefuseField(fields.withdrawal, fields.withdrawal_caption->text(), kWithdrawalRange);
  }
  settings.withdrawal = *withdrawal;
  if (fields.goal_check->isChecked()) {
    // A deposit beyond the cap is not known, so a goal there could not be told reached.
    const std::optional<double> goal = ParseSumField(fields.goal->text().toStdString());
    if (!goal || !(*goal > 0 && *goal <= kDepositCap)) RefuseField(fields.goal, fields.goal_check->text(), kGoalRange);
    settings.goal = *goal;
  }
  return settings;
}

void NewSeed(QLineEdit* seed) { seed->setText(QString::number(MonotonicClockLow32())); }

void FitFieldTo(QLineEdit* field, const QString& text) {
  field->setMinimumWidth(field->fontMetrics().horizontalAdvance(text) + field->textMargins().left() +
                         field->textMargins().right() + 12);
}

QString PanelName(CalculationMode mode) {
  return mode == CalculationMode::kSimple ? QStringLiteral("Знаю что к чему. Укажу доп. параметры")
                                          : QStringLiteral("Вручную указать все параметры");
}

QLocale ChartLocale() {
  QLocale locale = DecimalSeparator() == "," ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

}  // namespace tarvela
