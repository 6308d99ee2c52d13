#include "ui/outlook/csv_file.h"

#include <QByteArray>
#include <QSaveFile>

namespace tarvela {

bool WriteCsvFile(const QString& path, const std::string& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QByteArray("\xEF\xBB\xBF") + QByteArray::fromStdString(text));
  return file.commit();
}

}  // namespace tarvela
