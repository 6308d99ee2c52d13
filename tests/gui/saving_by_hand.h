// Saving as a user does it in a window test: a box retyped, Ctrl+S, and the
// program's real file dialogs answered.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

namespace tarvela {

inline void Retype(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Ctrl+S as the user presses it, the window active again after a dialog.
inline void PressCtrlS(QWidget& window) {
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
}

// Runs `action`, answering each file dialog that opens with the next of
// `names` (empty: cancelled); returns how many opened. The name is accepted
// only once the dialog holds it: the dialog reads its folder in the
// background and may put its suggested name back meanwhile.
inline int AnswerFileDialogsOf(const std::function<void()>& action, QStringList names) {
  int opened = 0;
  QFileDialog* answering = nullptr;
  int steady = 0;  // ticks in a row that the dialog has held the name
  int tries = 0;   // a dialog that never holds it is answered anyway: the file tells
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
    const QFileInfo wanted(names.front());
    // The folder and the name, held for a few ticks in a row: the folder's
    // contents come in the background and may bring the suggested name back.
    // The whole path typed into the name's box, as a user may type it, held
    // for a few ticks in a row: the folder's contents come in the
    // background and may bring the suggested name back.
    auto* name_edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString path = wanted.absoluteFilePath();
    const bool holds = name_edit != nullptr ? name_edit->text() == path : dialog->selectedFiles().value(0) == path;
    if (!holds && ++tries < 300) {
      steady = 0;
      if (name_edit != nullptr) {
        name_edit->setText(path);
      } else {
        dialog->selectFile(path);
      }
      return;
    }
    if (holds && ++steady < 5) return;
    steady = 0;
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
