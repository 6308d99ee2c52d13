// The program's real file dialogs as a window test answers them.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace tarvela {

// Runs `action`, answering each file dialog that opens with the next of
// `names` (empty: cancelled); returns how many opened. The name is accepted
// only once the dialog holds it: the dialog reads its folder in the
// background and may put its suggested name back meanwhile.
inline int AnswerFileDialogsOf(const std::function<void()>& action, QStringList names) {
  int opened = 0;
  QFileDialog* answering = nullptr;
  int tries = 0;
  QTimer watcher;
  watcher.setInterval(10);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    if (dialog != answering) {
      // A dialog on the stack may come again at the same address.
      answering = dialog;
      QObject::connect(dialog, &QDialog::finished, [&answering] { answering = nullptr; });
      ++opened;
      if (names.isEmpty() || names.front().isEmpty()) {
        if (!names.isEmpty()) names.removeFirst();
        dialog->reject();
        return;
      }
    }
    if (names.isEmpty()) return;
    const QString& name = names.front();
    // Given a while, then accepted as it is: the file written tells.
    if (dialog->selectedFiles().value(0) != name && ++tries < 100) {
      dialog->selectFile(name);
      return;
    }
    tries = 0;
    names.removeFirst();
    QMetaObject::invokeMethod(dialog, "accept");  // as the dialog's own button does
  });
  watcher.start();
  action();
  watcher.stop();
  return opened;
}

}  // namespace tarvela
