// The help's text browser: Markdown pages whose headings carry anchors
// ("## Words {#name}"), and a paste that can never end the program.
#pragma once

#include <QTextBrowser>

#include "ui/common/plain_text_paste.h"

namespace tarvela {

class HelpBrowser : public PlainTextPaste<QTextBrowser> {
 public:
  using PlainTextPaste<QTextBrowser>::PlainTextPaste;

 protected:
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
};

}  // namespace tarvela
