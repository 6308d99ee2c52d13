// The help's pages: Markdown files compiled into the program under
// qrc:/help/. The contents are the links of the list on the first page, so
// the order and the titles are written once, in the pages themselves.
#pragma once

#include <QString>
#include <QTextDocument>
#include <QUrl>
#include <QVector>

namespace tarvela {

struct HelpEntry {
  QString title;  // as the first page's list words it; a nested item indented
  QUrl url;       // qrc:/help/NAME.md, maybe with #anchor
};

// The first page, which holds the contents.
QUrl HelpHomeUrl();
// qrc:/help/NAME.md, with #ANCHOR when `section` is "NAME#ANCHOR".
QUrl HelpUrl(const QString& section);
// "NAME" or "NAME#ANCHOR" of a help address.
QString HelpSectionOf(const QUrl& url);

// The contents: the links of the lists on the first page, in order.
QVector<HelpEntry> HelpContents();

// A page's Markdown, read from the resources; empty when there is none.
QString HelpPageText(const QUrl& url);

// A page as read by Qt's Markdown reader, made ready to show. The reader
// gives headings no anchors: a heading written "## Words {#name}" loses the
// "{#name}" and becomes the anchor "name", so that "page.md#name" leads to
// it. Headings also get the room above them that the reader leaves out.
// The pages write numbers with a comma; with the point in force, they are
// shown with the point, as the program writes them.
void PrepareHelpPage(QTextDocument& document);

// The page's first first-level heading.
QString HelpPageTitle(const QTextDocument& document);

}  // namespace tarvela
