// The name a file is saved under, asked in the program's own save dialog:
// a name without the dialog's extension gets it ("3" becomes "3.csv",
// "out.png" in a table's dialog "out.png.csv"), and a name that is empty or
// only spaces is refused with the error box while the dialog stays open.
// Every save dialog of the program (calculations, tables, pictures) asks
// here.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace tarvela {

// `path` ending in ".extension" (in any letter case), or with it appended.
QString WithExtension(const QString& path, const QString& extension);

// Whether the name of `path` (its last part) is empty or only spaces.
bool BlankFileName(const QString& path);

// Asks where to save: the dialog titled `caption` suggests `suggested` and
// lists `filter`; `extension` (no dot) is the kind of file it saves. The
// path chosen, its extension added; nothing when the user cancels. Asking
// before a file is replaced covers the name with its extension.
std::optional<QString> AskSaveName(QWidget* parent, const QString& caption, const QString& suggested,
                                   const QString& filter, const QString& extension);

}  // namespace tarvela
