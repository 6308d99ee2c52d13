// Тарвельные расчёты: start-up. Creates the main window, then the hidden
// About window, shows the main window and runs until the program is told to
// end. A file named on the command line is opened once the window shows.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdlib>

#include "app/document_files.h"
#include "app/fonts.h"
#include "app/main_window.h"
#include "calc/number/decimal_separator.h"
#include "ui/about/about_window.h"
#include "ui/common/message_boxes.h"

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
  if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1) {
    const QString path = arguments.at(1);
    QTimer::singleShot(0, &main_window, [&main_window, path] {
      tarvela::RunHandler(&main_window, [&main_window, path] { main_window.documents().Open(path); });
    });
  }
  return QApplication::exec();
}
