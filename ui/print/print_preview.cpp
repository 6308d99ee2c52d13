#include "ui/print/print_preview.h"

#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QShortcut>
#include <QToolBar>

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
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&printout](QPrinter* target) { PrintPages(printout, *target); });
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
