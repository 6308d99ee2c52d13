// The baseline for the start-up benchmark, built from Qt Widgets alone: a
// main window with a menu, a label and a button, shown, quitting after its
// first paint.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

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
  QApplication application(argc, argv);
  QMainWindow window;
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Файл"));
  menu->addAction(QStringLiteral("&Открыть…"));
  menu->addAction(QStringLiteral("&Выход"), &application, &QApplication::quit);
  auto* central = new QWidget(&window);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(new QLabel(QStringLiteral("Окно для сравнения"), central));
  layout->addWidget(new QPushButton(QStringLiteral("Кнопка"), central));
  window.setCentralWidget(central);
  QuitAfterFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
