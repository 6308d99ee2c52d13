// The program's settings ("&Параметры"): the decimal separator, the log's
// font size, the runs and months the outlook and the risk sweep start with,
// the threads their outlooks play on, and whether the panels keep their
// inputs between starts. Kept in the user's configuration file, the one the
// recent files live in, under a group of their own.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

#include "calc/outlook/outlook.h"
#include "ui/outlook/outlook_fields.h"

namespace tarvela {

enum class SeparatorChoice { kSystem, kComma, kPoint };

// The defaults are the windows' start state as laid out in their forms.
struct ProgramSettings {
  SeparatorChoice separator = SeparatorChoice::kSystem;
  uint32_t log_font_size = 8;  // points
  uint32_t outlook_runs = 10000;
  uint32_t outlook_months = 1;
  uint32_t sweep_runs = 1000;
  uint32_t sweep_months = 3;
  uint32_t threads = 0;  // 0: one per core
  bool remember_inputs = false;

  bool operator==(const ProgramSettings&) const = default;
};

inline constexpr char kThreadsRange[] = "целое число от 0 до 1024 (0 — по одному на ядро)";
inline constexpr char kLogFontRange[] = "целое число от 6 до 24";

// One whole-number setting: its key in the file, its caption as the dialog
// names it, what it may hold and where it is kept.
struct WholeSetting {
  const char* key;
  const char* caption;
  uint32_t low, high;
  const char* range;
  uint32_t ProgramSettings::*member;
};

inline constexpr std::array<WholeSetting, 6> kWholeSettings = {{
    {"log_font_size", "Размер шрифта лога", 6, 24, kLogFontRange, &ProgramSettings::log_font_size},
    {"outlook_runs", "Прогноз: количество прогонов", 1, kMaxOutlookRuns, kRunsRange, &ProgramSettings::outlook_runs},
    {"outlook_months", "Прогноз: месяцев подряд", 1, kMaxOutlookMonths, kMonthsRange, &ProgramSettings::outlook_months},
    {"sweep_runs", "Подбор риска: количество прогонов", 1, kMaxOutlookRuns, kRunsRange, &ProgramSettings::sweep_runs},
    {"sweep_months", "Подбор риска: месяцев подряд", 1, kMaxOutlookMonths, kMonthsRange,
     &ProgramSettings::sweep_months},
    {"threads", "Потоков для прогноза", 0, 1024, kThreadsRange, &ProgramSettings::threads},
}};

// The user's configuration file: ~/.config/tarvela/tarvela.conf (or under
// $XDG_CONFIG_HOME).
QSettings ConfigurationFile();

// The settings as the file holds them. A file that is missing, or a
// setting it does not hold, gives the default quietly: that is a first
// start. A file that cannot be read or is not a settings file gives the
// defaults, a value that is not allowed that setting's default; each such
// problem adds one line to `problems`, in Russian, that says what was wrong
// and that the default is used.
struct SettingsReading {
  ProgramSettings settings;
  QStringList problems;
};
SettingsReading ReadProgramSettings(const QString& path);
// Writes every setting into the file's group.
void WriteProgramSettings(QSettings& file, const ProgramSettings& settings);

// The key of the recent files' list.
inline constexpr char kRecentFilesKey[] = "recent_files";

// Changes the configuration file as `change` does to it, checked and
// replaced whole as every file the program writes. What is written holds
// the program's own keys only: a key the program does not know (junk, or a
// setting of a later version) is dropped rather than carried on.
void ChangeConfiguration(const std::function<void(QSettings&)>& change);

}  // namespace tarvela
