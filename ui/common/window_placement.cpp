/*
 * Keeps windows inside the available area of their screen, through an event filter on the
 * application. A show event fits the window with the frame it is expected to get, and that guess
 * is stored as a property of the window if its real frame differs. A later move or resize that
 * reveals another frame fits it once more and drops the guess. What is remembered lies in the
 * windows' properties, so ScreenKeeper has no state of its own.
 */
#include "ui/common/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>

namespace tarvela {

namespace {

constexpr char kLeftOut[] = "tarvela_left_out_of_screen_fit";
constexpr char kKeepsSize[] = "tarvela_keeps_size_inside_screen";
// The frame a window was fitted with while its own was not known yet.
constexpr char kAssumedFrame[] = "tarvela_assumed_frame";

bool IsKept(const QWidget& window) {
  if (!window.isWindow() || window.property(kLeftOut).toBool()) return false;
  if (window.testAttribute(Qt::WA_DontShowOnScreen)) return false;
  if (window.windowType() != Qt::Window && window.windowType() != Qt::Dialog) return false;  // menus, tips
  return (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
}

// The frame the window manager gives `window`: its own once known, else
// that of its owner or of another shown window, as it frames them alike.
QSize ExpectedFrame(const QWidget& window) {
  QSize frame = FrameExtra(window);
  if (!frame.isNull()) return frame;
  // The parent may be a widget inside a window, and only the window has a frame.
  if (const QWidget* owner = window.parentWidget(); owner != nullptr) frame = FrameExtra(*owner->window());
  if (!frame.isNull()) return frame;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other != &window && other->isVisible() && other->windowType() == Qt::Window) {
      // Takes the largest width and height found, so windows without a frame do not lower the
      // result.
      frame = frame.expandedTo(FrameExtra(*other));
    }
  }
  return frame;
}

}  // namespace

QRect MoveInside(const QRect& outer, const QRect& area) {
  QRect moved = outer;
  // right() is left + width - 1, hence the 1 added. In an area from 0, 1920 wide, a window 800
  // wide at 1500 moves to 1120. One 2000 wide would get -80, and the outer max brings it back to
  // 0.
  moved.moveLeft(std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())));
  moved.moveTop(std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
  return moved;
}

QRect FitInside(const QRect& outer, const QRect& area) {
  return MoveInside(QRect(outer.topLeft(), outer.size().boundedTo(area.size())), area);
}

void FitInsideScreen(QWidget& window, QSize frame) {
  const QRect outer(window.frameGeometry().topLeft(), window.size() + frame);
  const QRect area = AvailableArea(window);
  const QRect fitted = window.property(kKeepsSize).toBool() ? MoveInside(outer, area) : FitInside(outer, area);
  if (fitted.size() != outer.size()) {
    // At least 1 by 1, even where the frame alone fills the area.
    const QSize client = (fitted.size() - frame).expandedTo(QSize(1, 1));
    // Lowered before the resize, which would otherwise stop at the old minimum.
    window.setMinimumSize(window.minimumSize().boundedTo(client));
    window.resize(client);
  }
  if (fitted.topLeft() != outer.topLeft()) window.move(fitted.topLeft());
}

void KeepInsideScreen(QWidget& window) {
  if (window.isVisible()) FitInsideScreen(window, FrameExtra(window));
}

void KeepWindowsInsideScreen() {
  QCoreApplication* application = QCoreApplication::instance();
  const QString name = QStringLiteral("tarvela_screen_keeper");
  // A second call finds the keeper by its name and installs nothing. The application object must
  // exist before the first call.
  if (application->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr) return;
  auto* keeper = new ScreenKeeper(application);
  keeper->setObjectName(name);
  application->installEventFilter(keeper);
}

void LeaveOffScreenFit(QWidget& window) { window.setProperty(kLeftOut, true); }

void KeepSizeInsideScreen(QWidget& window) { window.setProperty(kKeepsSize, true); }

bool ScreenKeeper::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::ShowToParent && type != QEvent::Move && type != QEvent::Resize) {
    return false;
  }
  if (!watched->isWidgetType()) return false;
  auto& window = static_cast<QWidget&>(*watched);
  if (!IsKept(window)) return false;
  if (type == QEvent::Show || type == QEvent::ShowToParent) {
    // Before the window is mapped, and again once its own show handling
    // (which may size it) is done.
    const QSize frame = ExpectedFrame(window);
    FitInsideScreen(window, frame);
    // An invalid QVariant removes the property, so later moves and resizes of a window whose frame
    // was right are left alone.
    window.setProperty(kAssumedFrame, FrameExtra(window) != frame ? QVariant(frame) : QVariant());
  } else if (const QVariant assumed = window.property(kAssumedFrame); assumed.isValid() && window.isVisible()) {
    // The window manager's frame has turned up, larger or smaller than assumed.
    const QSize frame = FrameExtra(window);
    // A null frame means it is not known yet, and the guess stays for a later event.
    if (!frame.isNull() && frame != assumed.toSize()) {
      // Removed first, because the resize and move in FitInsideScreen send events through this
      // same filter.
      window.setProperty(kAssumedFrame, QVariant());
      FitInsideScreen(window, frame);
    }
  }
  return false;
}

}  // namespace tarvela
