// Stands in for the error and notice boxes in window tests: records what
// they would show, so that no person is needed to close them.
#pragma once

#include <QStringList>

#include "app/message_boxes.h"

namespace tarvela {

class RecordingPresenter : public MessagePresenter {
 public:
  RecordingPresenter() : previous_(SetMessages(this)) {}
  ~RecordingPresenter() override { SetMessages(previous_); }
  RecordingPresenter(const RecordingPresenter&) = delete;
  RecordingPresenter& operator=(const RecordingPresenter&) = delete;

  void ShowError(const QString& text) override { errors << text; }
  void ShowNotice(const QString& text) override { notices << text; }

  QStringList errors;
  QStringList notices;

 private:
  MessagePresenter* previous_;
};

}  // namespace tarvela
