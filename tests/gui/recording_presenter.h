// Stands in for the error and notice boxes in window tests: records what
// they would show, so that no person is needed to close them.
#pragma once

#include <QList>
#include <QStringList>

#include "ui/common/message_boxes.h"

namespace tarvela {

class RecordingPresenter : public MessagePresenter {
 public:
  RecordingPresenter() : previous_(SetMessages(this)) {}
  ~RecordingPresenter() override { SetMessages(previous_); }
  RecordingPresenter(const RecordingPresenter&) = delete;
  RecordingPresenter& operator=(const RecordingPresenter&) = delete;

  void ShowError(QWidget* owner, const QString& text) override {
    errors << text;
    owners << owner;
  }
  void ShowNotice(QWidget* owner, const QString& text) override {
    notices << text;
    owners << owner;
  }

  QStringList errors;
  QStringList notices;
  QList<QWidget*> owners;  // whose window each box belonged to, in order

 private:
  MessagePresenter* previous_;
};

}  // namespace tarvela
