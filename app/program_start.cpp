/*
 * Builds what the program needs and hands it back as one owned bundle, which the caller keeps
 * while the program runs. The translator, fonts and decimal separator are set before the main
 * window is made, so that its construction already finds them.
 */
#include "app/program_start.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <cstdlib>

#include "app/document_files.h"
#include "app/fonts.h"
#include "calc/number/decimal_separator.h"
#include "ui/common/message_boxes.h"

namespace tarvela {

std::unique_ptr<RunningProgram> StartProgram(const QStringList& arguments) {
  auto program = std::make_unique<RunningProgram>();
  // Qt's own texts (file dialogs, the text boxes' context menus) in Russian,
  // as everything else the program shows.
  program->qt_texts = std::make_unique<QTranslator>();
  if (program->qt_texts->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(program->qt_texts.get());
  }
  InstallWindowFonts();
  // SettingsLink relies on this: at start it leaves the separator alone when the settings choose
  // the system's.
  SetDecimalSeparator(SeparatorFromEnvironment(std::getenv));
  program->main_window = std::make_unique<MainWindow>();
  MainWindow* window = program->main_window.get();
  window->show();
  if (arguments.size() > 1) {
    const QString path = arguments.at(1);
    // Runs from the event loop, not within this call; with the window as context, it is dropped if
    // the window goes first.
    QTimer::singleShot(0, window,
                       [window, path] { RunHandler(window, [window, path] { window->documents().Open(path); }); });
  }
  return program;
}

}  // namespace tarvela
