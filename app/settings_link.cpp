/*
 * Carries the program settings between the configuration file, the main window and the settings
 * dialog. At construction they are read and put in force, then the remembered panel inputs are
 * restored; an accepted dialog puts its settings in force the same way and then writes them back.
 * The settings in force are held in one member, which gives the outlook and sweep windows their
 * defaults and decides whether inputs are restored or kept.
 */
#include "app/settings_link.h"

#include <QAction>
#include <QTimer>
#include <cstdlib>

#include "app/main_window.h"
#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "ui/beginner/beginner_panel.h"
#include "ui/common/message_boxes.h"
#include "ui/common/safe_file.h"
#include "ui/outlook/outlook_window.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/simple_panel.h"
#include "ui/settings/remembered_inputs.h"
#include "ui/settings/settings_dialog.h"
#include "ui/sweep/sweep_window.h"

namespace tarvela {

namespace {

// The system's choice leaves the switch and is worked out from the environment, as at program
// start.
std::string SeparatorOf(SeparatorChoice choice) {
  switch (choice) {
    case SeparatorChoice::kComma: return ",";
    case SeparatorChoice::kPoint: return ".";
    case SeparatorChoice::kSystem: break;
  }
  return SeparatorFromEnvironment(std::getenv);
}

}  // namespace

SettingsLink::SettingsLink(MainWindow& window) : QObject(&window), window_(window) {
  ConnectHandler(window_.ui().N2, &QAction::triggered, this, &window_, &SettingsLink::ParametersClick);
  SettingsReading reading = ReadProgramSettings(ConfigurationFile().fileName());
  problems_ = std::move(reading.problems);
  PutInForce(reading.settings, true);
  if (settings_.remember_inputs) RestoreInputs();
  // Looked at after RestoreInputs, which adds its own lines, so that one box shows the file's
  // problems and the inputs' together.
  if (!problems_.isEmpty()) {
    // Once the window is on the screen, so that the box has its owner there.
    QTimer::singleShot(0, &window_, [this] { Messages().ShowNotice(&window_, problems_.join(QLatin1Char('\n'))); });
  }
}

// Going from the comma back to the system's separator has to set it again, so the new choice is
// compared with settings_ before that is overwritten.
void SettingsLink::PutInForce(const ProgramSettings& settings, bool at_start) {
  // At start the system's separator is in force already (start-up set it).
  if (settings.separator != SeparatorChoice::kSystem || (!at_start && settings.separator != settings_.separator)) {
    SetDecimalSeparator(SeparatorOf(settings.separator));
  }
  QPlainTextEdit* log = window_.ui().mmo1;
  if (log->font().pointSize() != static_cast<int>(settings.log_font_size)) {
    QFont font = log->font();
    font.setPointSize(static_cast<int>(settings.log_font_size));
    log->setFont(font);
  }
  // Has to come before the windows are updated: ApplyTo reads settings_, not the argument.
  settings_ = settings;
  for (OutlookWindow* outlook : {window_.outlook_window(), window_.beginner_outlook_window()}) {
    if (outlook != nullptr) ApplyTo(*outlook);
  }
  if (SweepWindow* sweep = window_.sweep_window()) ApplyTo(*sweep);
}

void SettingsLink::ApplyTo(OutlookWindow& window) const {
  window.SetDefaults(settings_.outlook_runs, settings_.outlook_months, settings_.threads);
}

void SettingsLink::ApplyTo(SweepWindow& window) const {
  window.SetDefaults(settings_.sweep_runs, settings_.sweep_months, settings_.threads);
}

// The settings are in force before the file is written, so a failed write leaves them working
// until the program closes; the error goes on to the caller with that said.
void SettingsLink::Apply(const ProgramSettings& settings) {
  PutInForce(settings, false);
  try {
    ChangeConfiguration([this](QSettings& file) {
      WriteProgramSettings(file, settings_);
      if (!settings_.remember_inputs) ForgetAllInputs(file);
    });
  } catch (const CalcError& error) {
    throw CalcError(error.message() + " Новые параметры действуют до закрытия программы.");
  }
}

void SettingsLink::ParametersClick() {
  SettingsDialog dialog(&window_);
  // Modal to the main window only: the help, a window of its own, stays
  // usable, and F1 opens it at the dialog's page.
  dialog.setWindowModality(Qt::WindowModal);
  window_.InstallHelpKey(dialog, QStringLiteral("settings"));
  dialog.Show(settings_);
  // The windows are looked up at each call, and one not made yet counts as not running.
  dialog.KeepSeparatorWhile([this] {
    const OutlookWindow* outlook = window_.outlook_window();
    const OutlookWindow* beginner = window_.beginner_outlook_window();
    const SweepWindow* sweep = window_.sweep_window();
    return (outlook != nullptr && outlook->running()) || (beginner != nullptr && beginner->running()) ||
           (sweep != nullptr && sweep->running());
  });
  if (dialog.exec() == QDialog::Accepted) Apply(dialog.settings());
}

void SettingsLink::RestoreInputs() {
  QSettings file = ConfigurationFile();
  for (const CalculationMode mode : {CalculationMode::kSimple, CalculationMode::kManual}) {
    // A panel with nothing remembered is not laid out here, which keeps the start short.
    if (!HasRememberedInputs(file, mode)) continue;
    // The comma operator calls the panel first, which lays out its controls if need be, and then
    // yields the frame to restore into; without that call the controls might not exist yet.
    QWidget* root = mode == CalculationMode::kManual ? (window_.manual_panel(), window_.ui().pnl4)
                                                     : (window_.simple_panel(), window_.ui().pnl2);
    // The qualified name is needed: the member RestoreInputs hides the free function of that name.
    if (const std::optional<QString> problem = tarvela::RestoreInputs(file, mode, root)) problems_ << *problem;
  }
}

void SettingsLink::RestoreBeginner(BeginnerPanel& panel) {
  if (!settings_.remember_inputs) return;
  QSettings file = ConfigurationFile();
  if (!HasRememberedBeginner(file)) return;
  QString problem;
  if (const std::optional<BeginnerAnswers> answers = RememberedBeginner(file, problem)) {
    panel.SetAnswers(*answers);
  } else {
    Messages().ShowNotice(&window_, problem);
  }
}

// A null panel is treated in two ways. With only the simple panel laid out, its inputs are
// written, the manual panel's are removed from the file and the beginner's stay as they were.
void SettingsLink::KeepInputs(const Panel* simple, const Panel* manual, const BeginnerPanel* beginner) {
  if (!settings_.remember_inputs) return;
  std::optional<BeginnerAnswers> answers;
  if (beginner != nullptr) {
    try {
      answers = beginner->Answers();
    } catch (const CalcError&) {
      // Forgotten: a wrong answer would only be refused at the next start.
    }
  }
  ChangeConfiguration([&](QSettings& file) {
    if (answers) {
      RememberBeginner(file, *answers);
    } else if (beginner != nullptr) {
      ForgetBeginner(file);
    }
    for (const auto& [mode, panel] :
         {std::pair{CalculationMode::kSimple, simple}, {CalculationMode::kManual, manual}}) {
      if (panel != nullptr) {
        RememberInputs(file, mode, *panel);
      } else {
        ForgetInputs(file, mode);
      }
    }
  });
}

}  // namespace tarvela
