// "&Печать": the printout in a print preview, A4 portrait, from which the
// user prints it through the print dialog (a printer, or a PDF file when
// there is none).
#pragma once

#include <QByteArray>
#include <QPrinter>
#include <QString>
#include <QTextDocument>
#include <QWidget>

namespace tarvela {

inline const QString kPrintPreviewTitle = QStringLiteral("Предварительный просмотр печати");

// Shows the preview as a box of `parent`'s window until the user prints or
// closes it; true when printed.
bool PrintWithPreview(QWidget* parent, const QTextDocument& printout, const QString& document_name);

// Prints to the file `path` (the printer set up for a file) through a
// temporary file beside it; throws CalcError when the file is not written
// whole, and the file on disk stays as it was.
void PrintToFile(const QTextDocument& printout, QPrinter& printer, const QString& path);
// Whether a PDF as Qt writes it is whole: its cross-reference table where
// its end says.
bool PdfLooksWhole(const QByteArray& pdf);

}  // namespace tarvela
