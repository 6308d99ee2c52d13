// Тарвельные расчёты: start-up. Shows the main window and runs until the
// program is told to end. A file named on the command line is opened once
// the window shows.
#include <QApplication>

#include "app/program_start.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto program = tarvela::StartProgram(QApplication::arguments());
  return QApplication::exec();
}
