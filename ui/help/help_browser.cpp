#include "ui/help/help_browser.h"

#include "ui/help/help_pages.h"

namespace tarvela {

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
  PlainTextPaste<QTextBrowser>::doSetSource(name, type);
  // The window's font, not Qt's default one, for a page just read.
  document()->setDefaultFont(font());
  // A page just read still has its "{#name}" markers; Qt looked for the
  // anchor before they became anchors, so it is looked for again.
  PrepareHelpPage(*document());
  if (name.hasFragment()) scrollToAnchor(name.fragment());
}

}  // namespace tarvela
