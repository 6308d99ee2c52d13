// The printout of the beginner's panel: its document's name, when it was
// printed, every question with its answer as typed, the answer in words and
// the fan chart, when there is an answer.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTextDocument>
#include <memory>

namespace tarvela {

class BeginnerPanel;

std::unique_ptr<QTextDocument> BeginnerPrintout(const BeginnerPanel& panel, const QString& document_name,
                                                const QDateTime& when);

}  // namespace tarvela
