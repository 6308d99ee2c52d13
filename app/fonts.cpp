#include "app/fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace tarvela {

void InstallWindowFonts() {
  // Debian's fonts-wine ships a Tahoma with Cyrillic in a folder that
  // fontconfig does not scan.
  for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
    if (QFile::exists(QString::fromLatin1(file))) QFontDatabase::addApplicationFont(QString::fromLatin1(file));
  }
  // Liberation Sans has Arial's metrics; DejaVu Sans covers all of Cyrillic.
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("@Arial Unicode MS"), QStringLiteral("DejaVu Sans"));
  QFont::insertSubstitution(QStringLiteral("Arial Unicode MS"), QStringLiteral("DejaVu Sans"));
}

}  // namespace tarvela
