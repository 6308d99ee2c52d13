// Labels size themselves to their caption, as laid out and whenever the
// program writes one: the widths in the forms are those of the captions in
// the original fonts, which the substitutes do not match exactly.
#pragma once

#include <QLabel>
#include <QWidget>

namespace tarvela {

inline void SizeLabelsToCaptions(QWidget* root) {
  for (QLabel* label : root->findChildren<QLabel*>()) {
    if (label->pixmap().isNull()) label->adjustSize();
  }
}

inline void SetCaption(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

}  // namespace tarvela
