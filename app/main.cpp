// Тарвельные расчёты: start-up. Creates the main window, then the hidden
// About window, shows the main window and runs until the program is told to
// end. Nothing is read or saved; there is no command line.
#include <QApplication>
#include <cstdlib>

#include "app/fonts.h"
#include "app/form1.h"
#include "calc/decimal_separator.h"
#include "ui/about_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tarvela::InstallWindowFonts();
  tarvela::SetDecimalSeparator(tarvela::SeparatorFromEnvironment(std::getenv));
  tarvela::Form1 form1;
  tarvela::Form2 form2;
  form1.SetAboutWindow(&form2);
  form1.show();
  return QApplication::exec();
}
