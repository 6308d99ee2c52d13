#include "ui/print/print_preview.h"

#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QShortcut>
#include <QToolBar>

#include "calc/number/calc_error.h"
#include "ui/common/message_boxes.h"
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

bool PrintWithPreview(QWidget* parent, const QTextDocument& printout, const QString& document_name) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, document_name);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle(kPrintPreviewTitle);
  // A printer or file that cannot be written to ends in the error box.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&preview, &printout](QPrinter* target) {
    RunHandler(&preview, [&printout, target] {
      if (PrintPages(printout, *target) > 0) return;
      if (target->outputFileName().isEmpty()) throw CalcError("Не удалось напечатать на принтере");
      throw CalcError("Не удалось сохранить файл «" + target->outputFileName().toStdString() + "»");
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
