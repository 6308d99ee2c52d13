// The program's start: Qt's texts in Russian, the window fonts, the decimal
// separator, the main window shown, and a file named on the command line
// opened once it shows. The program and the start-up benchmark both start
// through here, so what is measured is what the program does.
#pragma once

#include <QStringList>
#include <QTranslator>
#include <memory>

#include "app/main_window.h"

namespace tarvela {

// What lives while the program runs.
struct RunningProgram {
  std::unique_ptr<QTranslator> qt_texts;
  std::unique_ptr<MainWindow> main_window;
};

// Needs the QApplication made; `arguments` are the program's (the first is
// the program itself).
std::unique_ptr<RunningProgram> StartProgram(const QStringList& arguments);

}  // namespace tarvela
