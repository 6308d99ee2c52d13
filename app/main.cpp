// Тарвельные расчёты: start-up. Creates the main window, then the hidden
// About window, shows the main window and runs until the program is told to
// end. Nothing is read or saved; there is no command line.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>

#include "app/fonts.h"
#include "app/main_window.h"
#include "calc/number/decimal_separator.h"
#include "ui/about/about_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Qt's own texts (file dialogs, the text boxes' context menus) in Russian,
  // as everything else the program shows.
  QTranslator qt_texts;
  if (qt_texts.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qt_texts);
  }
  tarvela::InstallWindowFonts();
  tarvela::SetDecimalSeparator(tarvela::SeparatorFromEnvironment(std::getenv));
  tarvela::MainWindow main_window;
  tarvela::AboutWindow about_window;
  main_window.SetAboutWindow(&about_window);
  main_window.show();
  return QApplication::exec();
}
