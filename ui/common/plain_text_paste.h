// Multi-line text boxes that take a paste as plain text only. Qt 6.4 ends the
// program on a paste of a clipboard that offers no format at all, as an empty
// X11 clipboard or selection does: QWidgetTextControl::insertFromMimeData
// compares the first offered format with "text/markdown" without checking
// that there is one. Every multi-line text box of the program is one of these.
#pragma once

#include <QMimeData>
#include <QPlainTextEdit>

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
    QMimeData plain;
    plain.setText(source->text());
    TextBox::insertFromMimeData(&plain);
  }
};

// The main window's log.
using PlainTextPasteEdit = PlainTextPaste<QPlainTextEdit>;

}  // namespace tarvela
