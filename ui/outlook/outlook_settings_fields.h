// What the windows that start outlooks (the outlook window and the risk
// sweep) share: the settings fields (runs, months, seed, withdrawal, goal),
// read and refused alike, the panel's name and the charts' number format.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <optional>

#include "calc/month/simulate_month.h"
#include "calc/outlook/outlook.h"

namespace tarvela {

struct OutlookSettingsFields {
  QLineEdit* runs;
  const QLabel* runs_caption;
  QLineEdit* months;
  const QLabel* months_caption;
  QLineEdit* seed;
  const QLabel* seed_caption;
  QLineEdit* withdrawal;
  const QLabel* withdrawal_caption;
  QCheckBox* goal_check;
  QLineEdit* goal;
};

// The fields of a form that names them as the outlook window does.
template <typename Form>
OutlookSettingsFields SettingsFieldsOf(const Form& form) {
  return {form.runs_edit,    form.runs_caption,    form.months_edit,        form.months_caption, form.seed_edit,
          form.seed_caption, form.withdrawal_edit, form.withdrawal_caption, form.goal_check,     form.goal_edit};
}

// The settings typed in; a field that holds no allowed value gets the
// keyboard, its text selected, and is refused (CalcError with FieldRefusal).
OutlookSettings ReadOutlookSettings(const OutlookSettingsFields& fields);

// The settings typed in, as ReadOutlookSettings reads them, or none when a
// field holds no allowed value; the fields stay as they are.
std::optional<OutlookSettings> TypedOutlookSettings(const OutlookSettingsFields& fields);

// A sum as the fields show it: the shortest digits that read back to the
// same number, in the program's number format.
QString OutlookSumText(double value);

// The settings as a picture's caption says what it was played from:
// "Прогонов: N; месяцев подряд: M; начальное число: S", with the withdrawal
// and the goal when there are any.
QString SettingsCaption(const OutlookSettings& settings);

// Puts settings into the fields, the seed only `with_seed`; sums are
// written with the shortest digits that read back to the same number.
void WriteOutlookSettings(const OutlookSettingsFields& fields, const OutlookSettings& settings, bool with_seed);

// Refuses one field so: `caption` as it reads on the window (an access
// key's marker is dropped), `range` what it may hold.
[[noreturn]] void RefuseField(QLineEdit* field, const QString& caption, const char* range);

// Puts a new default into a field that still shows the one before
// (`shown_default`, which becomes the new one); a value the user typed stays.
void ReplaceDefault(QLineEdit* field, QString& shown_default, uint32_t value);

// Puts a seed from the clock into the field.
void NewSeed(QLineEdit* seed);

// Makes a field wide enough to show `text` whole.
void FitFieldTo(QLineEdit* field, const QString& text);

// The start panel's caption of the panel a calculation reads.
QString PanelName(CalculationMode mode);

// Axis numbers in the program's number format, without digit grouping.
QLocale ChartLocale();

}  // namespace tarvela
