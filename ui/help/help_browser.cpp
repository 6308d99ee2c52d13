#include "ui/help/help_browser.h"

#include "ui/help/help_pages.h"

namespace tarvela {

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
  PlainTextPaste<QTextBrowser>::doSetSource(name, type);
  // A page just read still has its "{#name}" markers; Qt looked for the
  // anchor before they became anchors, so it is looked for again.
  MarkHeadingAnchors(*document());
  if (name.hasFragment()) scrollToAnchor(name.fragment());
}

}  // namespace tarvela
