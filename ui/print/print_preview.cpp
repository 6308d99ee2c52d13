#include "ui/print/print_preview.h"

#include <QCoreApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QShortcut>
#include <QToolBar>

#include "calc/number/calc_error.h"
#include "ui/common/message_boxes.h"
#include "ui/common/safe_file.h"
#include "ui/common/window_placement.h"
#include "ui/print/page_printer.h"

namespace tarvela {

namespace {

// The preview's "Print" button, found by its text in the user's language.
QAction* PrintAction(const QPrintPreviewDialog& preview) {
  const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  for (const QToolBar* tools : preview.findChildren<QToolBar*>()) {
    for (QAction* action : tools->actions()) {
      if (action->text() == print) return action;
    }
  }
  return nullptr;
}

}  // namespace

bool PdfLooksWhole(const QByteArray& pdf) {
  // Qt's PDF ends "startxref\n<offset>\n%%EOF\n", the offset that of its
  // "xref" table: a part lost anywhere before moves the table.
  static const QByteArray kEnd = "\n%%EOF\n";
  if (!pdf.startsWith("%PDF-") || !pdf.endsWith(kEnd)) return false;
  const qsizetype start = pdf.lastIndexOf("startxref\n");
  if (start < 0) return false;
  const QByteArray number = pdf.mid(start + 10, pdf.size() - kEnd.size() - start - 10);
  bool ok = false;
  const qlonglong offset = number.toLongLong(&ok);
  return ok && offset >= 0 && offset < start && pdf.mid(offset, 4) == "xref";
}

void PrintToFile(const QTextDocument& printout, QPrinter& printer, const QString& path) {
  FileBeside file(path);
  printer.setOutputFileName(file.temporary());
  const int pages = PrintPages(printout, printer);
  printer.setOutputFileName(path);
  // The printer does not say when a write fails: the file must be whole.
  QFile written(file.temporary());
  if (pages == 0 || !written.open(QIODevice::ReadOnly) ||
      (printer.outputFormat() == QPrinter::PdfFormat && !PdfLooksWhole(written.readAll()))) {
    file.FailUnexplained();
  }
  file.Replace();
}

bool PrintWithPreview(QWidget* parent, const QTextDocument& printout, const QString& document_name) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, document_name);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle(kPrintPreviewTitle);
  // As large as the screen allows: at Qt's default size a small screen
  // hides the tool bar's last buttons, "Print" among them, behind "››".
  const QWidget& reference = parent != nullptr ? *parent->window() : static_cast<const QWidget&>(preview);
  preview.resize(AvailableArea(reference).size());
  PlaceInsideScreen(preview, reference);
  // A printer or file that cannot be written to ends in the error box.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&preview, &printout](QPrinter* target) {
    RunHandler(&preview, [&printout, target] {
      const QString path = target->outputFileName();
      if (path.isEmpty()) {
        if (PrintPages(printout, *target) == 0) throw CalcError("Не удалось напечатать на принтере");
        return;
      }
      PrintToFile(printout, *target, path);
    });
  });
  // The tool bar takes no keyboard focus: Ctrl+P once more prints, as the
  // menu's Ctrl+P opened the preview.
  if (QAction* print = PrintAction(preview)) {
    auto* keys = new QShortcut(QKeySequence::Print, &preview);
    QObject::connect(keys, &QShortcut::activated, print, &QAction::trigger);
    print->setToolTip(QStringLiteral("%1 (%2)").arg(print->text(), keys->key().toString(QKeySequence::NativeText)));
  }
  return preview.exec() == QDialog::Accepted;
}

}  // namespace tarvela
