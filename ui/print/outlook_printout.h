// The printout of the outlook window: the panel it plays, the settings and
// the panel's case line the figures were played from (and whether the
// fields differ from them now), the figures box, the figures table and both
// charts, as the window shows them.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTextDocument>
#include <memory>

namespace tarvela {

class OutlookWindow;

std::unique_ptr<QTextDocument> OutlookPrintout(const OutlookWindow& window, const QString& document_name,
                                               const QDateTime& when);

}  // namespace tarvela
