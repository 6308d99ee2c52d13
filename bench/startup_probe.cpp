// A process that starts like the program and quits after the main window's
// first paint: "tarvela" creates the main window and the About window as
// start-up does; "empty" shows an empty QMainWindow instead.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/fonts.h"
#include "app/main_window.h"
#include "calc/number/decimal_separator.h"
#include "ui/about/about_window.h"

namespace {

class QuitAfterFirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QApplication::quit);
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const bool empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;
  QApplication application(argc, argv);
  QuitAfterFirstPaint quit;
  std::unique_ptr<QMainWindow> main_window;
  std::unique_ptr<tarvela::AboutWindow> about;
  if (empty) {
    main_window = std::make_unique<QMainWindow>();
  } else {
    tarvela::InstallWindowFonts();
    tarvela::SetDecimalSeparator(tarvela::SeparatorFromEnvironment(std::getenv));
    auto program_window = std::make_unique<tarvela::MainWindow>();
    about = std::make_unique<tarvela::AboutWindow>();
    program_window->SetAboutWindow(about.get());
    main_window = std::move(program_window);
  }
  main_window->installEventFilter(&quit);
  main_window->show();
  return QApplication::exec();
}
