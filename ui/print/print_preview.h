// "&Печать": the printout in a print preview, A4 portrait, from which the
// user prints it through the print dialog (a printer, or a PDF file when
// there is none).
#pragma once

#include <QString>
#include <QTextDocument>
#include <QWidget>

namespace tarvela {

inline const QString kPrintPreviewTitle = QStringLiteral("Предварительный просмотр печати");

// Shows the preview as a box of `parent`'s window until the user prints or
// closes it; true when printed.
bool PrintWithPreview(QWidget* parent, const QTextDocument& printout, const QString& document_name);

}  // namespace tarvela
