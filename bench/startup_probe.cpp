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
#include "app/form1.h"
#include "calc/number/decimal_separator.h"
#include "ui/about_window.h"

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
  std::unique_ptr<tarvela::Form2> about;
  if (empty) {
    main_window = std::make_unique<QMainWindow>();
  } else {
    tarvela::InstallWindowFonts();
    tarvela::SetDecimalSeparator(tarvela::SeparatorFromEnvironment(std::getenv));
    auto form1 = std::make_unique<tarvela::Form1>();
    about = std::make_unique<tarvela::Form2>();
    form1->SetAboutWindow(about.get());
    main_window = std::move(form1);
  }
  main_window->installEventFilter(&quit);
  main_window->show();
  return QApplication::exec();
}
