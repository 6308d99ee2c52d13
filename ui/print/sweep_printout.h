// The printout of the risk sweep window: the panel it plays, its settings,
// the pick's sentence, the table of values with the window's columns and
// the chart, as the window shows them.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTextDocument>
#include <memory>

namespace tarvela {

class SweepWindow;

std::unique_ptr<QTextDocument> SweepPrintout(const SweepWindow& window, const QString& document_name,
                                             const QDateTime& when);

}  // namespace tarvela
