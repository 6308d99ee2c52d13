// A CSV text saved as the windows save their tables.
#pragma once

#include <QString>
#include <string>

namespace tarvela {

// Written whole or not at all, with a byte-order mark first, so that
// spreadsheets take the file for UTF-8 and show the Cyrillic headings;
// false when it cannot be written.
bool WriteCsvFile(const QString& path, const std::string& text);

}  // namespace tarvela
