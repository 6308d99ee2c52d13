/*
 * Shows the error and notice boxes as modal dialogs, and turns an exception out of a window
 * handler into an error box. Callers reach the boxes through one shared presenter pointer, which
 * starts at the real boxes and can be swapped; RunHandler goes through the same pointer, so a
 * swapped presenter receives handler errors too.
 */
#include "app/message_boxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>

#include "calc/calc_error.h"

namespace tarvela {

namespace {

class NoticeDialog : public QDialog {
 public:
  explicit NoticeDialog(const QString& text) {
    setWindowTitle(ApplicationTitle());
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Half the available screen is the widest the text gets before it wraps: 960 pixels where 1920
    // are available. Without a primary screen the label has no such limit and the dialog is not
    // centred by hand.
    if (screen != nullptr) label->setMaximumWidth(screen->availableGeometry().width() / 2);
    layout->addWidget(label);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);  // Enter; Escape rejects the dialog, which closes it too
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    adjustSize();
    // Comes after adjustSize, since the centring uses the dialog's final size.
    if (screen != nullptr) move(screen->availableGeometry().center() - rect().center());
  }
};

class BoxPresenter : public MessagePresenter {
 public:
  void ShowError(const QString& text) override {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
    box.exec();
  }
  void ShowNotice(const QString& text) override {
    NoticeDialog dialog(text);
    dialog.exec();
  }
};

BoxPresenter g_boxes;
MessagePresenter* g_presenter = &g_boxes;

}  // namespace

MessagePresenter& Messages() { return *g_presenter; }

// The presenter stays the caller's and has to live as long as it is set here; handing the returned
// pointer back in restores the earlier state.
MessagePresenter* SetMessages(MessagePresenter* presenter) {
  MessagePresenter* previous = g_presenter;
  g_presenter = presenter != nullptr ? presenter : &g_boxes;
  return previous;
}

// Cutting at the first dot turns "/opt/PLAN.2.EXE" into "Plan"; a name of one character or none
// keeps its case.
QString ApplicationTitleFromPath(const QString& path) {
  QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name;
}

QString ApplicationTitle() { return ApplicationTitleFromPath(QCoreApplication::applicationFilePath()); }

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const CalcError& error) {
    Messages().ShowError(QString::fromStdString(ErrorBoxText(error.message())));
  } catch (const std::exception& error) {
    // Not one of the program's errors: a fault of the program itself. It is
    // shown all the same rather than taking the window down.
    Messages().ShowError(QString::fromStdString(ErrorBoxText(error.what())));
  }
}

}  // namespace tarvela
