// The printout of a calculation panel: its document's name, when it was
// printed, every input the document keeps with its caption and value, the
// results (the week results and the losing-trade count of the simple panel,
// the week table with its totals of the manual one) and the whole log.
#pragma once

#include <QDateTime>
#include <QPlainTextEdit>
#include <QString>
#include <QTextDocument>
#include <QWidget>
#include <memory>

#include "calc/month/simulate_month.h"

namespace tarvela {

// `panel` is the panel's frame (pnl2 or pnl4) as `mode` lays it out.
std::unique_ptr<QTextDocument> PanelPrintout(const QWidget& panel, CalculationMode mode, const QPlainTextEdit& log,
                                             const QString& document_name, const QDateTime& when);

}  // namespace tarvela
