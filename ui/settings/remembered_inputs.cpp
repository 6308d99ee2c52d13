/*
 * Keeps the inputs of the panels in the settings file, a panel's whole state as one JSON line
 * under one key. Restoring parses the line, checks that it belongs to the panel asked for and only
 * then uses it; a line that fails gives a Russian message instead of an exception. The keys are
 * full paths, so `file` must not be inside a beginGroup when it is passed in.
 */
#include "ui/settings/remembered_inputs.h"

#include <nlohmann/json.hpp>

#include "calc/number/decimal_separator.h"
#include "document/beginner_case.h"
#include "document/case_input_error.h"
#include "document/document_line.h"
#include "ui/outlook/outlook_settings_fields.h"
#include "ui/panels/panel_document.h"

namespace tarvela {

namespace {

const char kGroup[] = "remembered_inputs";

}  // namespace

QString RememberedInputsKey(CalculationMode mode) {
  return QLatin1String(kGroup) + QLatin1Char('/') +
         (mode == CalculationMode::kManual ? QLatin1String("manual") : QLatin1String("simple"));
}

void RememberInputs(QSettings& file, CalculationMode mode, const Panel& panel) {
  file.setValue(RememberedInputsKey(mode),
                QString::fromStdString(DocumentLine(panel, mode, DecimalSeparator(), std::nullopt)));
}

void ForgetInputs(QSettings& file, CalculationMode mode) { file.remove(RememberedInputsKey(mode)); }

// Removing a group's name removes the keys under it, so the beginner's answers go too.
void ForgetAllInputs(QSettings& file) { file.remove(QLatin1String(kGroup)); }

bool HasRememberedInputs(QSettings& file, CalculationMode mode) { return file.contains(RememberedInputsKey(mode)); }

// The result is the problem, not the success: nullopt means the fields were filled. A missing key
// reads as an empty line, which is not JSON and gives the message, so HasRememberedInputs is to be
// asked first.
std::optional<QString> RestoreInputs(QSettings& file, CalculationMode mode, QWidget* root) {
  const std::string line = file.value(RememberedInputsKey(mode)).toString().toStdString();
  std::string what;
  const auto json = nlohmann::ordered_json::parse(line, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    what = "это не строка расчёта";
  } else {
    try {
      // The panel is compared before ApplyDocument is called, so a line of the other one does not
      // reach the widgets. The throw goes to the catch below and ends in the same message.
      if (ReadCaseMode(json) != mode) throw CaseInputError("another mode", "строка другой панели");
      ApplyDocument(json, mode, root);
      return std::nullopt;
    } catch (const CaseInputError& error) {
      what = error.Russian();
    }
  }
  return QStringLiteral("Запомненные поля панели «%1» не восстановлены (%2); панель открыта как при первом запуске.")
      .arg(PanelName(mode), QString::fromStdString(what));
}

QString RememberedBeginnerKey() { return QLatin1String(kGroup) + QLatin1String("/beginner"); }

void RememberBeginner(QSettings& file, const BeginnerAnswers& answers) {
  file.setValue(RememberedBeginnerKey(), QString::fromStdString(BeginnerDocumentLine(answers, DecimalSeparator())));
}

void ForgetBeginner(QSettings& file) { file.remove(RememberedBeginnerKey()); }

bool HasRememberedBeginner(QSettings& file) { return file.contains(RememberedBeginnerKey()); }

// Unlike RestoreInputs it returns what was read and touches no widget. `problem` is set only when
// the result is nullopt; on success it keeps what it held.
std::optional<BeginnerAnswers> RememberedBeginner(QSettings& file, QString& problem) {
  const std::string line = file.value(RememberedBeginnerKey()).toString().toStdString();
  std::string what;
  const auto json = nlohmann::ordered_json::parse(line, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    what = "это не строка расчёта";
  } else if (!IsBeginnerLine(json)) {
    what = "строка другой панели";
  } else {
    try {
      return ReadBeginnerLine(json);
    } catch (const CaseInputError& error) {
      what = error.Russian();
    }
  }
  problem = QStringLiteral(
                "Запомненные ответы панели «Новичок на рынке» не восстановлены (%1); панель открыта как при первом "
                "запуске.")
                .arg(QString::fromStdString(what));
  return std::nullopt;
}

}  // namespace tarvela
