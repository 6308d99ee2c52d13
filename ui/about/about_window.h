// The About window: the picture, the program's name, a description, a line
// of thanks and an author line. Closing it only hides it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include "ui_about_window.h"

namespace tarvela {

class AboutWindow : public QWidget {
  Q_OBJECT

 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  const Ui::Form2& ui() const { return ui_; }

  // The picture decoded from JPEG data; a null image when the data is
  // refused, which leaves the image box empty.
  static QImage DecodePicture(const QByteArray& jpeg);

 private:
  void FormCreate();

  Ui::Form2 ui_;
};

}  // namespace tarvela
