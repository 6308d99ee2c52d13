/*
 * Moves outlook settings between the form's fields and OutlookSettings, and builds the texts that
 * describe them. ParseSettings does the reading for both entry points and reports the first bad
 * field through a Refusal: ReadOutlookSettings turns that into focus, selection and an exception,
 * while TypedOutlookSettings drops it. The widgets are borrowed through plain pointers and must
 * outlive each call.
 */
#include "ui/outlook/outlook_settings_fields.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/month/random_source.h"
#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "calc/number/grouped_count.h"
#include "ui/common/caption_text.h"
#include "ui/outlook/outlook_fields.h"

namespace tarvela {

// Focus and selection come before the throw, which ends the function; the next key typed then
// replaces the refused text.
void RefuseField(QLineEdit* field, const QString& caption, const char* range) {
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
  throw CalcError(FieldRefusal(CaptionText(caption).toStdString(), range, field->text().toStdString()));
}

namespace {

// The settings typed in; the first field that holds no allowed value, its
// caption and range in `refused` otherwise.
struct Refusal {
  QLineEdit* field;
  QString caption;
  const char* range;
};
std::optional<OutlookSettings> ParseSettings(const OutlookSettingsFields& fields, std::optional<Refusal>& refused) {
  // Records the refusal itself, so after a missing value the code below only has to return.
  const auto whole = [&refused](QLineEdit* field, const QLabel* caption, uint32_t low, uint32_t high,
                                const char* range) -> std::optional<uint32_t> {
    const std::optional<uint32_t> value = ParseWholeField(field->text().toStdString(), low, high);
    if (!value) refused = Refusal{field, caption->text(), range};
    return value;
  };
  OutlookSettings settings;
  const auto runs = whole(fields.runs, fields.runs_caption, 1, kMaxOutlookRuns, kRunsRange);
  if (!runs) return std::nullopt;
  const auto months = whole(fields.months, fields.months_caption, 1, kMaxOutlookMonths, kMonthsRange);
  if (!months) return std::nullopt;
  const auto seed = whole(fields.seed, fields.seed_caption, 0, UINT32_MAX, kSeedRange);
  if (!seed) return std::nullopt;
  settings.runs = *runs;
  settings.months = *months;
  settings.seed = *seed;
  const std::optional<double> withdrawal = ParseSumField(fields.withdrawal->text().toStdString());
  // The form !(x >= 0) also refuses a NaN, which x < 0 would let through.
  if (!withdrawal || !(*withdrawal >= 0) || *withdrawal > kDepositCap) {
    refused = Refusal{fields.withdrawal, fields.withdrawal_caption->text(), kWithdrawalRange};
    return std::nullopt;
  }
  settings.withdrawal = *withdrawal;
  // With the box cleared the goal field is not read, so invalid text left in it does not block a
  // start.
  if (fields.goal_check->isChecked()) {
    // A deposit beyond the cap is not known, so a goal there could not be told reached.
    const std::optional<double> goal = ParseSumField(fields.goal->text().toStdString());
    if (!goal || !(*goal > 0 && *goal <= kDepositCap)) {
      refused = Refusal{fields.goal, fields.goal_check->text(), kGoalRange};
      return std::nullopt;
    }
    settings.goal = *goal;
  }
  return settings;
}

}  // namespace

OutlookSettings ReadOutlookSettings(const OutlookSettingsFields& fields) {
  std::optional<Refusal> refused;
  const std::optional<OutlookSettings> settings = ParseSettings(fields, refused);
  // Each path that returns no settings has filled `refused` first, and RefuseField does not
  // return, so both dereferences here find a value.
  if (!settings) RefuseField(refused->field, refused->caption, refused->range);
  return *settings;
}

// The outlook window calls this through LiveInputs whenever a field's text changes, so a
// half-typed value must not move the focus or raise a refusal.
std::optional<OutlookSettings> TypedOutlookSettings(const OutlookSettingsFields& fields) {
  std::optional<Refusal> refused;
  return ParseSettings(fields, refused);
}

QString OutlookSumText(double value) {
  char digits[64];
  // Fixed notation keeps an exponent out: 1E15 is written as 1 and fifteen zeros. The point is '.'
  // in any locale, hence the replacement below.
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr;
  std::string text(digits, end);
  if (const size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, DecimalSeparator());
  return QString::fromStdString(text);
}

void WriteOutlookSettings(const OutlookSettingsFields& fields, const OutlookSettings& settings, bool with_seed) {
  fields.runs->setText(QString::number(settings.runs));
  fields.months->setText(QString::number(settings.months));
  if (with_seed) fields.seed->setText(QString::number(settings.seed));
  fields.withdrawal->setText(OutlookSumText(settings.withdrawal));
  // Without a goal only the box is cleared; the text in the goal field stays.
  fields.goal_check->setChecked(settings.goal.has_value());
  if (settings.goal) fields.goal->setText(OutlookSumText(*settings.goal));
}

void ReplaceDefault(QLineEdit* field, QString& shown_default, uint32_t value) {
  const QString text = QString::number(value);
  // Compare before `shown_default` is overwritten. When the default goes from 300 to 500, a field
  // showing 300 becomes 500 and a typed 250 stays, and `shown_default` ends as 500 either way.
  if (field->text() == shown_default) field->setText(text);
  shown_default = text;
}

void NewSeed(QLineEdit* seed) { seed->setText(QString::number(MonotonicClockLow32())); }

void FitFieldTo(QLineEdit* field, const QString& text) {
  field->setMinimumWidth(field->fontMetrics().horizontalAdvance(text) + field->textMargins().left() +
                         field->textMargins().right() + 12);
}

QString SettingsCaption(const OutlookSettings& settings) {
  // The seed is not grouped, so it can be typed back as it reads: ParseWholeField refuses blanks
  // between digits.
  QString text = QStringLiteral("Прогонов: %1; месяцев подряд: %2; начальное число: %3")
                     .arg(QString::fromStdString(GroupedCount(settings.runs)),
                          QString::fromStdString(GroupedCount(settings.months)), QString::number(settings.seed));
  if (settings.withdrawal != 0) text += QStringLiteral("; ежемесячное снятие: ") + OutlookSumText(settings.withdrawal);
  if (settings.goal) text += QStringLiteral("; финансовая цель: ") + OutlookSumText(*settings.goal);
  return text;
}

QString PanelName(CalculationMode mode) {
  return mode == CalculationMode::kSimple ? QStringLiteral("Знаю что к чему. Укажу доп. параметры")
                                          : QStringLiteral("Вручную указать все параметры");
}

QLocale ChartLocale() {
  QLocale locale = DecimalSeparator() == "," ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
  // Needed for the Russian locale, which would otherwise group the digits.
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

}  // namespace tarvela
