#include "app/fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace tarvela {

void InstallWindowFonts() {
  // Debian's fonts-wine ships a Tahoma with Cyrillic in a folder that
  // fontconfig does not scan. Only its regular face is registered: the bold
  // face's outlines, drawn anti-aliased, are hardly heavier than the regular
  // ones, while the bold that Qt makes from the regular outlines reads as bold.
  const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
  if (QFile::exists(tahoma)) QFontDatabase::addApplicationFont(tahoma);
  // Liberation Sans has Arial's metrics, and Arial Unicode MS shares them for
  // Latin and Cyrillic, so captions fit the places laid out for them.
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("@Arial Unicode MS"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Arial Unicode MS"), QStringLiteral("Liberation Sans"));
}

}  // namespace tarvela
