/*
 * Fills the dialog's fields from a ProgramSettings value and reads them back with checks. Show and
 * Read walk kWholeSettings beside WholeFields, so the whole-number settings share one loop each
 * way. settings_ holds what was last shown or taken: Read compares the chosen separator with it,
 * and OkClick replaces it once Read has accepted the fields.
 */
#include "ui/settings/settings_dialog.h"

#include <QIcon>
#include <QPushButton>
#include <cstdlib>
#include <optional>

#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "ui/common/message_boxes.h"
#include "ui/outlook/outlook_fields.h"
#include "ui/outlook/outlook_settings_fields.h"

namespace tarvela {

namespace {

// The field of each of kWholeSettings, in its order.
std::array<QLineEdit*, kWholeSettings.size()> WholeFields(const Ui::SettingsDialog& ui) {
  // The order has to match kWholeSettings: a swapped pair still compiles, and a field left out
  // leaves a null pointer at the end of the array.
  return {ui.log_font_edit,   ui.outlook_runs_edit, ui.outlook_months_edit,
          ui.sweep_runs_edit, ui.sweep_months_edit, ui.threads_edit};
}

// -1, a combo box with nothing chosen, also gives kSystem. IndexOf is the inverse, so the two
// change together with the form's items.
SeparatorChoice ChoiceAt(int index) {
  switch (index) {
    case 1: return SeparatorChoice::kComma;
    case 2: return SeparatorChoice::kPoint;
    default: return SeparatorChoice::kSystem;
  }
}

int IndexOf(SeparatorChoice choice) {
  switch (choice) {
    case SeparatorChoice::kComma: return 1;
    case SeparatorChoice::kPoint: return 2;
    case SeparatorChoice::kSystem: break;
  }
  return 0;
}

}  // namespace

SettingsDialog::SettingsDialog(QWidget* owner) : QDialog(owner) {
  ui_.setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The same in every language, and no access key that a field's could meet.
  for (const auto& [which, text] : {std::pair{QDialogButtonBox::Ok, QStringLiteral("OK")},
                                    std::pair{QDialogButtonBox::Cancel, QStringLiteral("Отмена")}}) {
    QPushButton* button = ui_.button_box->button(which);
    button->setText(text);
    button->setIcon(QIcon());  // as "По умолчанию" beside them
  }
  // The system's own separator, so that the user sees what that choice is.
  const std::string system = SeparatorFromEnvironment(std::getenv);
  // Added to the form's own text, so it is done once, here: a second time would append a second
  // bracket.
  ui_.separator_combo->setItemText(
      0, ui_.separator_combo->itemText(0) + QStringLiteral(" ( %1 )").arg(QString::fromStdString(system)));
  for (QLineEdit* field : WholeFields(ui_)) FitFieldTo(field, QStringLiteral("1000000"));
  ConnectHandler(ui_.button_box, &QDialogButtonBox::accepted, this, this, &SettingsDialog::OkClick);
  connect(ui_.button_box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ConnectHandler(ui_.defaults_button, &QPushButton::clicked, this, this, &SettingsDialog::DefaultsClick);
  Show(settings_);
}

void SettingsDialog::Show(const ProgramSettings& settings) {
  settings_ = settings;
  ui_.separator_combo->setCurrentIndex(IndexOf(settings.separator));
  const auto fields = WholeFields(ui_);
  for (size_t i = 0; i < kWholeSettings.size(); ++i) {
    fields[i]->setText(QString::number(settings.*kWholeSettings[i].member));
  }
  ui_.remember_check->setChecked(settings.remember_inputs);
}

ProgramSettings SettingsDialog::Read() {
  ProgramSettings read;
  read.separator = ChoiceAt(ui_.separator_combo->currentIndex());
  // Compared with settings_, so the other settings can still be changed while outlooks run;
  // without a separator_busy_ a new separator is accepted.
  if (read.separator != settings_.separator && separator_busy_ && separator_busy_()) {
    ui_.separator_combo->setFocus(Qt::OtherFocusReason);
    throw CalcError(
        "«Десятичный разделитель»: нельзя сменить, пока идёт прогноз или подбор риска; дождитесь конца или "
        "остановите их");
  }
  const auto fields = WholeFields(ui_);
  for (size_t i = 0; i < kWholeSettings.size(); ++i) {
    const WholeSetting& whole = kWholeSettings[i];
    const std::optional<uint32_t> value = ParseWholeField(fields[i]->text().toStdString(), whole.low, whole.high);
    if (!value) RefuseField(fields[i], QString::fromUtf8(whole.caption), whole.range);
    read.*whole.member = *value;
  }
  read.remember_inputs = ui_.remember_check->isChecked();
  return read;
}

void SettingsDialog::OkClick() {
  // Read throws on a refused field, so neither the assignment nor accept() happens and the dialog
  // stays open.
  settings_ = Read();
  accept();
}

void SettingsDialog::DefaultsClick() {
  // Show overwrites settings_, which would make settings() give the defaults even after Cancel.
  const ProgramSettings taken = settings_;
  Show(ProgramSettings{});
  settings_ = taken;  // until OK
}

}  // namespace tarvela
