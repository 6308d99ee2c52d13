#include "ui/common/save_name.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <utility>

#include "ui/common/message_boxes.h"

namespace tarvela {

namespace {

// The dialog checks the name when the user accepts it. A name given its
// extension here is asked about as the dialog asks about the name typed,
// before a file of that name is replaced.
class SaveNameDialog : public QFileDialog {
 public:
  SaveNameDialog(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter,
                 QString extension)
      : QFileDialog(parent, caption, suggested, filter), extension_(std::move(extension)) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog: a system one would take the name before this one
    // could check it.
    setOption(QFileDialog::DontUseNativeDialog);
    selectFile(suggested);
  }

  // The path chosen, once the dialog is accepted.
  const QString& chosen() const { return chosen_; }

  void accept() override {
    const QString typed = selectedFiles().value(0);
    // A folder's name opens the folder, as the dialog does it.
    if (typed.isEmpty() || QFileInfo(typed).isDir()) {
      QFileDialog::accept();
      return;
    }
    if (BlankFileName(typed)) {
      Messages().ShowError(this, QStringLiteral("Введите имя файла: имя не может быть пустым или состоять только "
                                                "из пробелов."));
      return;
    }
    chosen_ = WithExtension(typed, extension_);
    if (chosen_ == typed) {
      QFileDialog::accept();
      return;
    }
    const QFileInfo named(chosen_);
    if (named.isDir()) {
      setDirectory(chosen_);
      return;
    }
    if (named.exists() &&
        QMessageBox::warning(this, windowTitle(),
                             QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(named.fileName()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
      return;
    }
    QDialog::accept();
  }

 private:
  QString extension_;
  QString chosen_;
};

}  // namespace

QString WithExtension(const QString& path, const QString& extension) {
  const QString ending = QLatin1Char('.') + extension;
  return path.endsWith(ending, Qt::CaseInsensitive) ? path : path + ending;
}

bool BlankFileName(const QString& path) { return QFileInfo(path).fileName().trimmed().isEmpty(); }

std::optional<QString> AskSaveName(QWidget* parent, const QString& caption, const QString& suggested,
                                   const QString& filter, const QString& extension) {
  SaveNameDialog dialog(parent, caption, suggested, filter, extension);
  if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty()) return std::nullopt;
  return dialog.chosen();
}

}  // namespace tarvela
