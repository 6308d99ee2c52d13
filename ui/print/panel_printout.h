// The printout of a calculation panel: its document's name, when it was
// printed, every input the document keeps with its caption and value, the
// results (the week results and the losing-trade count of the simple panel,
// the week table with its totals of the manual one) and the log lines of
// the panel's last "Расчитать". The inputs are those that run read, each
// one changed since marked with its value now; before any run, the inputs
// as they are.
#pragma once

#include <QDateTime>
#include <QPlainTextEdit>
#include <QString>
#include <QTextDocument>
#include <QWidget>
#include <memory>
#include <optional>

#include "calc/month/simulate_month.h"
#include "ui/panels/widget_panel.h"

namespace tarvela {

// `panel` is the panel's frame (pnl2 or pnl4) as `mode` lays it out, `run`
// its last run (none before the first); the log lines print in `log`'s
// font.
std::unique_ptr<QTextDocument> PanelPrintout(const QWidget& panel, CalculationMode mode,
                                             const std::optional<PanelRun>& run, const QPlainTextEdit& log,
                                             const QString& document_name, const QDateTime& when);

}  // namespace tarvela
