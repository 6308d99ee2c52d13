// A CSV text saved as the windows save their tables, and their charts'
// pictures.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace tarvela {

// Written whole or not at all, with a byte-order mark first, so that
// spreadsheets take the file for UTF-8 and show the Cyrillic headings;
// throws CalcError when it cannot be written (see safe_file.h).
void WriteCsvFile(const QString& path, const std::string& text);

// Writes a picture's bytes as WriteCsvFile writes; false, and nothing
// written, when the picture could not be drawn (empty).
bool SavePicture(const QString& path, const QByteArray& picture);

}  // namespace tarvela
