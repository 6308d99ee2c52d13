// A process that starts as the program does and quits after the main
// window's first paint.
#include <QApplication>
#include <QTimer>

#include "app/main_window.h"
#include "app/program_start.h"

namespace {

// Watches the whole application from before the window is made, so that no
// paint can come before the watch.
class QuitAfterMainWindowPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && qobject_cast<tarvela::MainWindow*>(watched) != nullptr) {
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QuitAfterMainWindowPaint quit;
  application.installEventFilter(&quit);
  const auto program = tarvela::StartProgram(QApplication::arguments());
  return QApplication::exec();
}
