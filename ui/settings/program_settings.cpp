/*
 * Moves the settings between the configuration file and ProgramSettings. Reading starts from the
 * struct's defaults and replaces one only with a value that passes its check, so a bad value costs
 * no other setting. The whole-number settings are read, written and recognised through
 * kWholeSettings, so a new one needs no code here. ChangeConfiguration edits the file through
 * ChangeSettingsFile and first drops the keys that IsProgramKey does not know.
 */
#include "ui/settings/program_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <optional>

#include "calc/number/quoted_text.h"
#include "ui/common/safe_file.h"
#include "ui/settings/remembered_inputs.h"

namespace tarvela {

namespace {

// These names are the file's format. After a renaming, the old key is no longer read, its setting
// falls back to the default, and the next ChangeConfiguration drops it.
const char kGroup[] = "parameters";
const char kSeparatorKey[] = "decimal_separator";
const char kRememberKey[] = "remember_inputs";

struct SeparatorName {
  SeparatorChoice choice;
  const char* name;
};
constexpr std::array<SeparatorName, 3> kSeparatorNames = {{
    {SeparatorChoice::kSystem, "system"},
    {SeparatorChoice::kComma, "comma"},
    {SeparatorChoice::kPoint, "point"},
}};

// A value as the file writes it (a list comes back joined).
QString RawText(const QVariant& value) {
  // QSettings takes an unquoted value with commas, such as 12, 5, for a list, and toString gives
  // an empty text for a list of several. Joined, it fails the check and shows in the message.
  return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", ")) : value.toString();
}

QString BadValue(const QString& key, const QString& text, const QString& caption, const QString& wanted,
                 const QString& taken) {
  // One arg call with all the texts fills the places at once, so a %1 inside the file's value is
  // not taken for a place to fill.
  return QStringLiteral("Параметр %1 («%2»): должно быть %3, а в файле «%4»; взято значение по умолчанию: %5.")
      .arg(key, caption, wanted, QString::fromStdString(QuotedText(text.toStdString())), taken);
}

// Takes the full key with its group: "parameters/threads" loses the 11 characters of "parameters/"
// and "threads" is looked up. A key stored by new code must be added here, or the next
// ChangeConfiguration removes it.
bool IsProgramKey(const QString& key) {
  if (key == QLatin1String(kRecentFilesKey)) return true;
  for (const CalculationMode mode : {CalculationMode::kSimple, CalculationMode::kManual}) {
    if (key == RememberedInputsKey(mode)) return true;
  }
  if (key == RememberedBeginnerKey()) return true;
  const QString group = QLatin1String(kGroup) + QLatin1Char('/');
  if (!key.startsWith(group)) return false;
  const QString name = key.mid(group.size());
  if (name == QLatin1String(kSeparatorKey) || name == QLatin1String(kRememberKey)) return true;
  return std::any_of(kWholeSettings.begin(), kWholeSettings.end(),
                     [&](const WholeSetting& whole) { return name == QLatin1String(whole.key); });
}

}  // namespace

// A QSettings can be neither copied nor moved, so it is made right in the return statement.
QSettings ConfigurationFile() { return QSettings(QStringLiteral("tarvela"), QStringLiteral("tarvela")); }

SettingsReading ReadProgramSettings(const QString& path) {
  SettingsReading reading;
  const QString shown = QDir::toNativeSeparators(path);
  if (!QFileInfo::exists(path)) return reading;
  QFile original(path);
  // A directory of that name exists but is no file, so it is reported rather than taken for a
  // first start.
  if (!QFileInfo(path).isFile() || !original.open(QIODevice::ReadOnly)) {
    reading.problems
        << QStringLiteral("Файл параметров «%1» не читается; используются значения по умолчанию.").arg(shown);
    return reading;
  }
  // QSettings reads a file once per process and says it is malformed only
  // to the first reader (the recent files may have read it already): a copy
  // of its own is read afresh.
  QTemporaryFile copy;
  // The flush matters: QSettings opens the copy by its name and would not see bytes still in this
  // object's buffer.
  if (!copy.open() || copy.write(original.readAll()) < 0 || !copy.flush()) {
    reading.problems
        << QStringLiteral("Файл параметров «%1» не читается; используются значения по умолчанию.").arg(shown);
    return reading;
  }
  // Declared after `copy`, so it is destroyed first, while the temporary file is still there.
  QSettings file(copy.fileName(), QSettings::IniFormat);
  file.allKeys();  // read now: a file named by its path is read when first asked
  if (file.status() != QSettings::NoError) {
    reading.problems
        << QStringLiteral("Файл параметров «%1» испорчен: это не файл параметров; используются значения по умолчанию.")
               .arg(shown);
    return reading;
  }
  file.beginGroup(QLatin1String(kGroup));
  ProgramSettings& settings = reading.settings;
  if (file.contains(QLatin1String(kSeparatorKey))) {
    const QString text = RawText(file.value(QLatin1String(kSeparatorKey)));
    // The match is exact: "Comma" with a capital is reported and the default stays.
    const auto known = std::find_if(kSeparatorNames.begin(), kSeparatorNames.end(),
                                    [&](const SeparatorName& named) { return text == QLatin1String(named.name); });
    if (known != kSeparatorNames.end()) {
      settings.separator = known->choice;
    } else {
      reading.problems << BadValue(QLatin1String(kSeparatorKey), text, QStringLiteral("Десятичный разделитель"),
                                   QStringLiteral("system, comma или point"), QStringLiteral("system (как в системе)"));
    }
  }
  for (const WholeSetting& whole : kWholeSettings) {
    const QString key = QLatin1String(whole.key);
    if (!file.contains(key)) continue;
    const QString text = RawText(file.value(key));
    if (const std::optional<uint32_t> value = ParseWholeField(text.toStdString(), whole.low, whole.high)) {
      settings.*whole.member = *value;
    } else {
      // The member still holds its default here, so the message names the value really in use.
      reading.problems << BadValue(key, text, QString::fromUtf8(whole.caption), QString::fromUtf8(whole.range),
                                   QString::number(settings.*whole.member));
    }
  }
  if (file.contains(QLatin1String(kRememberKey))) {
    const QString text = RawText(file.value(QLatin1String(kRememberKey)));
    // Only these two words count, the ones QSettings writes for a bool; 1 or yes is reported.
    if (text == QLatin1String("true") || text == QLatin1String("false")) {
      settings.remember_inputs = text == QLatin1String("true");
    } else {
      reading.problems << BadValue(QLatin1String(kRememberKey), text,
                                   QStringLiteral("Панели запоминают введённое между запусками"),
                                   QStringLiteral("true или false"), QStringLiteral("false (не запоминают)"));
    }
  }
  file.endGroup();
  return reading;
}

void WriteProgramSettings(QSettings& file, const ProgramSettings& settings) {
  file.beginGroup(QLatin1String(kGroup));
  for (const SeparatorName& named : kSeparatorNames) {
    if (named.choice == settings.separator) file.setValue(QLatin1String(kSeparatorKey), QLatin1String(named.name));
  }
  for (const WholeSetting& whole : kWholeSettings) file.setValue(QLatin1String(whole.key), settings.*whole.member);
  file.setValue(QLatin1String(kRememberKey), settings.remember_inputs);
  file.endGroup();
  // Writes now rather than when `file` is destroyed, so its status tells of a failure as soon as
  // this returns.
  file.sync();
}

void ChangeConfiguration(const std::function<void(QSettings&)>& change) {
  ChangeSettingsFile(ConfigurationFile().fileName(), [&](QSettings& file) {
    // allKeys returns a list of its own, so keys can be removed while it is walked. The clearing
    // comes before `change`: a key unknown to IsProgramKey that `change` sets is still written
    // this time, but goes at the next change.
    for (const QString& key : file.allKeys()) {
      if (!IsProgramKey(key)) file.remove(key);
    }
    change(file);
  });
}

}  // namespace tarvela
