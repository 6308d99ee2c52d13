// The help's text browser: Markdown pages whose headings carry anchors
// ("## Words {#name}"), and a paste that can never end the program.
#pragma once

#include <QTextBrowser>

#include "ui/common/plain_text_paste.h"

namespace tarvela {

class HelpBrowser : public PlainTextPaste<QTextBrowser> {
 public:
  explicit HelpBrowser(QWidget* parent = nullptr);

 private:
  // A page just read, whichever way: a link, the contents, back or forward
  // (which Qt reads without going through doSetSource).
  void PreparePage(const QUrl& name);
};

}  // namespace tarvela
