// The program's settings in the main window: read from the configuration
// file when the window is made (what was wrong with the file is said once,
// in the notice box, when the window shows), put in force, changed by
// "&Параметры", and the panels' inputs kept when the window goes, if the
// settings ask for that.
#pragma once

#include <QObject>
#include <QStringList>

#include "calc/month/panel.h"
#include "ui/settings/program_settings.h"

namespace tarvela {

class BeginnerPanel;
class MainWindow;
class OutlookWindow;
class SweepWindow;

class SettingsLink : public QObject {
 public:
  // Wires "&Параметры" of `window`, which owns this; reads the settings and
  // puts them in force, the panels' remembered inputs included.
  explicit SettingsLink(MainWindow& window);

  const ProgramSettings& settings() const { return settings_; }
  // What was wrong with the configuration file when it was read, a line
  // each; the notice box shows them.
  const QStringList& problems() const { return problems_; }

  // "&Параметры": the dialog; OK puts its settings in force and keeps them.
  void ParametersClick();
  // Puts settings in force at once (the separator, the log's font, the
  // outlook's and the sweep's defaults; inputs no longer remembered are
  // dropped) and writes them to the file.
  void Apply(const ProgramSettings& settings);
  // The outlook's and the sweep's start values and threads, for a window
  // just made.
  void ApplyTo(OutlookWindow& window) const;
  void ApplyTo(SweepWindow& window) const;
  // Keeps the inputs of the panels that were laid out (a panel never opened
  // keeps none; the beginner's panel, laid out only when opened, keeps what
  // it kept before, and keeps none while a question is answered wrongly)
  // when the settings ask for that; called as the window goes.
  void KeepInputs(const Panel* simple, const Panel* manual, const BeginnerPanel* beginner);
  // Sets the beginner's remembered answers on the panel just laid out; a
  // line that cannot be set is said in the notice box.
  void RestoreBeginner(BeginnerPanel& panel);

 private:
  void PutInForce(const ProgramSettings& settings, bool at_start);
  void RestoreInputs();

  MainWindow& window_;
  ProgramSettings settings_;
  QStringList problems_;
};

}  // namespace tarvela
