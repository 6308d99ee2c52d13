#include "ui/common/message_boxes.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <exception>

#include "calc/number/calc_error.h"
#include "ui/common/outer_size.h"

namespace tarvela {

namespace {

// The top-level window of `owner`: the box's parent, so that the window
// manager keeps it above that window and gives the focus back to it.
QWidget* OwnerWindow(QWidget* owner) { return owner != nullptr ? owner->window() : nullptr; }

QRect ScreenArea(const QWidget* owner) {
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

class NoticeDialog : public QDialog {
 public:
  NoticeDialog(QWidget* owner, const QString& text) : QDialog(OwnerWindow(owner)) {
    setWindowTitle(ApplicationTitle());
    setModal(true);
    const QRect area = ScreenArea(owner);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    // A wrapping label asks for little width; give it the text's own width,
    // up to half the screen, so that it wraps only past that.
    const int text_width = label->fontMetrics().horizontalAdvance(text);
    label->setFixedWidth(std::min(text_width + 2, area.width() / 2));
    layout->addWidget(label);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);  // Enter; Escape rejects the dialog, which closes it too
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Wide enough for the caption in the title bar, which window managers
    // write in a larger bold font, with room for the icon and three buttons.
    QFont title_font = font();
    title_font.setBold(true);
    title_font.setPointSizeF(title_font.pointSizeF() * 1.25);
    const int caption_width = QFontMetrics(title_font).horizontalAdvance(windowTitle()) + 160;
    setMinimumWidth(std::min(caption_width, area.width() / 2));
    adjustSize();
    // Centred with its frame, which the window manager adds once it shows;
    // the owner window's frame tells how large it will be.
    const QWidget* window = OwnerWindow(owner);
    const QSize outer = size() + (window != nullptr ? FrameExtra(*window) : QSize());
    move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
  }
};

// The owner window takes the keyboard again, and within it the control
// that had it; most window managers do so themselves, not all.
void GiveKeyboardBack(QWidget* owner) {
  if (QWidget* window = OwnerWindow(owner); window != nullptr && window->isVisible()) window->activateWindow();
}

class BoxPresenter : public MessagePresenter {
 public:
  void ShowError(QWidget* owner, const QString& text) override {
    // A calculation's message quotes the field whole; the box shows its start.
    const QString shown = QString::fromStdString(DisplayedBoxText(text.toStdString()));
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), shown, QMessageBox::Ok, OwnerWindow(owner));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));  // the same in every language
    box.exec();
    GiveKeyboardBack(owner);
  }
  void ShowNotice(QWidget* owner, const QString& text) override {
    NoticeDialog dialog(owner, text);
    dialog.exec();
    GiveKeyboardBack(owner);
  }
};

BoxPresenter g_boxes;
MessagePresenter* g_presenter = &g_boxes;

}  // namespace

MessagePresenter& Messages() { return *g_presenter; }

MessagePresenter* SetMessages(MessagePresenter* presenter) {
  MessagePresenter* previous = g_presenter;
  g_presenter = presenter != nullptr ? presenter : &g_boxes;
  return previous;
}

QString ApplicationTitleFromPath(const QString& path) {
  QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name;
}

QString ApplicationTitle() { return ApplicationTitleFromPath(QCoreApplication::applicationFilePath()); }

SaveAnswer AskToSaveChanges(QWidget* owner, const QString& file) {
  QMessageBox box(QMessageBox::Question, ApplicationTitle(), QStringLiteral("Сохранить изменения в «%1»?").arg(file),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, OwnerWindow(owner));
  box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  box.exec();
  GiveKeyboardBack(owner);
  const QAbstractButton* clicked = box.clickedButton();
  if (clicked == box.button(QMessageBox::Save)) return SaveAnswer::kSave;
  if (clicked == box.button(QMessageBox::Discard)) return SaveAnswer::kDiscard;
  return SaveAnswer::kCancel;
}

void RunHandler(QWidget* owner, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const CalcError& error) {
    Messages().ShowError(owner, QString::fromStdString(ErrorBoxText(error.message())));
  } catch (const std::exception& error) {
    // Not one of the program's errors: a fault of the program itself. It is
    // shown all the same rather than taking the window down.
    Messages().ShowError(owner, QString::fromStdString(ErrorBoxText(error.what())));
  }
}

}  // namespace tarvela
