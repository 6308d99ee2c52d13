/*
 * Saves a table's text behind a UTF-8 mark, or a picture's bytes unchanged, both through
 * SaveWholeFile.
 */
#include "ui/outlook/csv_file.h"

#include <QByteArray>

#include "ui/common/safe_file.h"

namespace tarvela {

void WriteCsvFile(const QString& path, const std::string& text) {
  SaveWholeFile(path, QByteArray("\xEF\xBB\xBF") + QByteArray::fromStdString(text));
}

bool SavePicture(const QString& path, const QByteArray& picture) {
  if (picture.isEmpty()) return false;
  SaveWholeFile(path, picture);
  return true;
}

}  // namespace tarvela
