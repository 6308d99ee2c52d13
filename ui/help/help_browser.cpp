#include "ui/help/help_browser.h"

#include "ui/help/help_pages.h"

namespace tarvela {

HelpBrowser::HelpBrowser(QWidget* parent) : PlainTextPaste<QTextBrowser>(parent) {
  connect(this, &QTextBrowser::sourceChanged, this, &HelpBrowser::PreparePage);
}

void HelpBrowser::PreparePage(const QUrl& name) {
  // The window's font, not Qt's default one.
  document()->setDefaultFont(font());
  // A page just read still has its "{#name}" markers; Qt looked for the
  // anchor before they became anchors, so it is looked for again.
  PrepareHelpPage(*document());
  if (name.hasFragment()) scrollToAnchor(name.fragment());
}

}  // namespace tarvela
