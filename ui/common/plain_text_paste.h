// Multi-line text boxes that take a paste as plain text only. Qt 6.4 ends the
// program on a paste of a clipboard that offers no format at all, as an empty
// X11 clipboard or selection does: QWidgetTextControl::insertFromMimeData
// compares the first offered format with "text/markdown" without checking
// that there is one. Every multi-line text box of the program is one of these.
//
// A paste too large to lay out at once (paste_limits.h) is refused with the
// error box, and the box's text stays as it was.
#pragma once

#include <QMimeData>
#include <QPlainTextEdit>

#include "ui/common/message_boxes.h"
#include "ui/common/paste_limits.h"

namespace tarvela {

template <class TextBox>
class PlainTextPaste : public TextBox {
 public:
  using TextBox::TextBox;

 protected:
  // Ctrl+V, Shift+Insert, the middle button, the context menu and a drop all
  // end here. Data without text (an image) inserts nothing.
  void insertFromMimeData(const QMimeData* source) override {
    if (source == nullptr || !source->hasText()) return;
    const QString text = source->text();
    if (const QString refusal = PasteRefusal(this->textCursor(), text); !refusal.isEmpty()) {
      Messages().ShowError(this, refusal);
      return;
    }
    QMimeData plain;
    plain.setText(text);
    TextBox::insertFromMimeData(&plain);
  }
};

// The main window's log.
using PlainTextPasteEdit = PlainTextPaste<QPlainTextEdit>;

}  // namespace tarvela
