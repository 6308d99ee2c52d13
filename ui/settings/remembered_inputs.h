// The panels' inputs kept between starts: each panel's line as its document
// file holds it (every text, tick, choice, picked item, slider position and
// enabled state; the beginner's answers), in the configuration file's group
// of its own.
#pragma once

#include <QSettings>
#include <QString>
#include <QWidget>
#include <optional>

#include "calc/month/beginner_answers.h"
#include "calc/month/panel.h"
#include "calc/month/simulate_month.h"

namespace tarvela {

// The configuration file's key of one panel's kept inputs.
QString RememberedInputsKey(CalculationMode mode);
// Keeps the panel's inputs as `panel` holds them now.
void RememberInputs(QSettings& file, CalculationMode mode, const Panel& panel);
// Drops what is kept of one panel, or of both.
void ForgetInputs(QSettings& file, CalculationMode mode);
void ForgetAllInputs(QSettings& file);

bool HasRememberedInputs(QSettings& file, CalculationMode mode);
// Sets the kept inputs on the panel laid out below `root`. A line that
// cannot be set leaves the panel as it was and gives one line in Russian
// that says so.
std::optional<QString> RestoreInputs(QSettings& file, CalculationMode mode, QWidget* root);

// The beginner's panel's answers, kept and read back in the same group.
QString RememberedBeginnerKey();
void RememberBeginner(QSettings& file, const BeginnerAnswers& answers);
void ForgetBeginner(QSettings& file);
bool HasRememberedBeginner(QSettings& file);
// The kept answers; none, with one line in Russian in `problem` that says
// so, when the kept line cannot be read.
std::optional<BeginnerAnswers> RememberedBeginner(QSettings& file, QString& problem);

}  // namespace tarvela
