// Labels size themselves to their caption, as laid out and whenever the
// program writes one; check boxes and radio buttons grow to theirs. The
// widths in the forms are those of the captions in the original fonts,
// which the substitutes do not match exactly.
#pragma once

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMargins>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>

namespace tarvela {

// Grows a check box or radio button to its caption's width; never shrinks it.
inline void WidenToCaption(QWidget* button) {
  const int needed = button->sizeHint().width();
  if (needed > button->width()) button->resize(needed, button->height());
}

// The room a caption's ink needs beyond the font's ascent (the breve of "Й"
// in Tahoma reaches there) and past its advance (a bold or sloping last
// letter), as contents margins at the top and on the right.
inline QMargins CaptionInkOverhang(const QLabel* label) {
  const QFontMetrics metrics(label->font());
  const QRect ink = metrics.tightBoundingRect(label->text());
  const int above = -ink.top() - metrics.ascent();
  const int right = ink.right() + 1 - metrics.horizontalAdvance(label->text());
  return QMargins(0, std::max(above, 0), std::max(right, 0), 0);
}

// A label placed by hand gets that room, its baseline and left edge kept.
inline void RoomForCaptionInk(QLabel* label) {
  const QMargins overhang = CaptionInkOverhang(label);
  if (overhang.isNull()) return;
  label->setContentsMargins(overhang);
  label->adjustSize();
  label->move(label->x(), label->y() - overhang.top());
}

// Labels in a layout ask the layout for that room.
inline void RoomForCaptionInkInLayout(QWidget* root) {
  for (QLabel* label : root->findChildren<QLabel*>()) {
    if (label->pixmap().isNull()) label->setContentsMargins(CaptionInkOverhang(label));
  }
}

// Frames and etched lines are decoration: they lie behind the captions and
// controls of their panel. The substitute fonts draw some captions a pixel
// or two higher than laid out, into a line just above them.
inline void DecorationBehind(QWidget* root) {
  for (QFrame* frame : root->findChildren<QFrame*>()) {
    const bool decoration = frame->metaObject() == &QFrame::staticMetaObject &&
                            frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
    if (decoration) frame->lower();
  }
}

// Every caption below root fully visible in the fixed layout.
inline void FitCaptions(QWidget* root) {
  for (QLabel* label : root->findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) continue;
    label->adjustSize();
    RoomForCaptionInk(label);
  }
  for (QCheckBox* box : root->findChildren<QCheckBox*>()) WidenToCaption(box);
  for (QRadioButton* button : root->findChildren<QRadioButton*>()) WidenToCaption(button);
  DecorationBehind(root);
}

inline void SetCaption(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

}  // namespace tarvela
