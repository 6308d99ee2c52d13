// The program's two boxes: the error box that every failed handler ends in,
// and the notice box that the calculations open themselves. Both belong to
// the window the user was working in, so that closing one gives the
// keyboard back there. They go through one presenter, which tests may
// replace.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace tarvela {

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // The system's critical message box: stop icon, one OK button; modal. A
  // calculation's error shows at most the start of the text it quotes.
  virtual void ShowError(QWidget* owner, const QString& text) = 0;
  // Modal, no icon, a label that wraps only past half the screen's width
  // and one "OK" button (Enter and Escape); centred on the screen.
  virtual void ShowNotice(QWidget* owner, const QString& text) = 0;
};

// The presenter in use; the real boxes unless a test has set another.
MessagePresenter& Messages();
// Sets the presenter (nullptr: the real boxes again); returns the previous one.
MessagePresenter* SetMessages(MessagePresenter* presenter);

// The caption of both boxes: the program's file name without its folder,
// cut before its first '.', every character after the first in lower case.
QString ApplicationTitle();
QString ApplicationTitleFromPath(const QString& path);

// The answer to "Сохранить изменения в «…»?".
enum class SaveAnswer { kSave, kDiscard, kCancel };
// Asks, before changes to the document named `file` would be lost, whether
// to save them: "Сохранить", "Не сохранять" or "Отмена" (also Escape and the
// box's close button). A real box always: the answer decides what is lost.
SaveAnswer AskToSaveChanges(QWidget* owner, const QString& file);

// Runs a handler of an event of `owner`'s window. An error ends the handler
// where it arises; what it did so far stays done, the error box (owned by
// that window) shows the message and the program goes on. No exception ever
// reaches Qt's event loop.
void RunHandler(QWidget* owner, const std::function<void()>& handler);

// Wires `signal` of `sender` to a handler of `receiver`, run through
// RunHandler for `owner`'s window. The signal's arguments are not passed on.
template <typename Sender, typename Signal, typename Receiver>
void ConnectHandler(Sender* sender, Signal signal, Receiver* receiver, QWidget* owner, void (Receiver::*handler)()) {
  QObject::connect(sender, signal, receiver,
                   [receiver, owner, handler] { RunHandler(owner, [receiver, handler] { (receiver->*handler)(); }); });
}

}  // namespace tarvela
