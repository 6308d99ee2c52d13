// The program's two boxes: the error box that every failed handler ends in,
// and the notice box that the calculations open themselves. Both go through
// one presenter, which tests replace so that no person is needed.
#pragma once

#include <QString>
#include <functional>

namespace tarvela {

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // The system's critical message box: stop icon, one OK button.
  virtual void ShowError(const QString& text) = 0;
  // Modal, no icon, a word-wrapped label and one "OK" button; centred.
  virtual void ShowNotice(const QString& text) = 0;
};

// The presenter in use; the real boxes unless a test has set another.
MessagePresenter& Messages();
// Sets the presenter (nullptr: the real boxes again); returns the previous one.
MessagePresenter* SetMessages(MessagePresenter* presenter);

// The caption of both boxes: the program's file name without its folder,
// cut before its first '.', every character after the first in lower case.
QString ApplicationTitle();
QString ApplicationTitleFromPath(const QString& path);

// Runs a handler of a window event. An error ends the handler where it
// arises; what it did so far stays done, the error box shows the message and
// the program goes on. No exception ever reaches Qt's event loop.
void RunHandler(const std::function<void()>& handler);

}  // namespace tarvela
