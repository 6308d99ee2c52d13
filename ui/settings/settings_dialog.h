// The "Параметры" dialog: the program's settings shown in fields, checked
// as the other windows check theirs (a value out of range is refused,
// naming the field and what it may hold, and the keyboard goes back to the
// field), and given back on OK. Cancel and Escape leave everything as it
// was; "По умолчанию" puts the defaults into the fields.
#pragma once

#include <QDialog>
#include <functional>

#include "ui/settings/program_settings.h"
#include "ui_settings_dialog.h"

namespace tarvela {

class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SettingsDialog(QWidget* owner);

  // Puts settings into the fields.
  void Show(const ProgramSettings& settings);
  // The settings the fields hold; a field that holds no allowed value gets
  // the keyboard and is refused (CalcError).
  ProgramSettings Read();
  // What OK took; the shown settings until then.
  const ProgramSettings& settings() const { return settings_; }

  // While `busy` says so, a new separator is refused: the outlooks that run
  // read numbers with the one they started with.
  void KeepSeparatorWhile(std::function<bool()> busy) { separator_busy_ = std::move(busy); }

  const Ui::SettingsDialog& ui() const { return ui_; }

  void OkClick();
  void DefaultsClick();

 private:
  Ui::SettingsDialog ui_;
  ProgramSettings settings_;
  std::function<bool()> separator_busy_;
};

}  // namespace tarvela
