// A window laid out for an ordinary screen does not fit a small one, or an
// ordinary one at a large scale factor; a window manager may then put its
// title bar out of reach. Such a window opens inside the screen's available
// area instead, smaller and centred there; and a window shown again comes
// back inside, however it was moved or stretched before it was hidden.
#pragma once

#include <QObject>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "ui/common/outer_size.h"

namespace tarvela {

// The available area of the screen `reference` is on.
inline QRect AvailableArea(const QWidget& reference) {
  const QScreen* screen = reference.screen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Before `window` first shows: its size kept within the available area of
// `reference`'s screen, with a frame as large as the one `reference`'s window
// has (the window manager frames them alike), and centred there.
inline void PlaceInsideScreen(QWidget& window, const QWidget& reference) {
  const QRect area = AvailableArea(reference);
  const QSize frame = FrameExtra(*reference.window());
  const QSize client = window.size().boundedTo(area.size() - frame);
  window.setMinimumSize(window.minimumSize().boundedTo(client));
  window.resize(client);
  const QSize outer = client + frame;
  window.move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

// The outer rectangle `outer` moved into `area` as little as it takes, its
// size kept; one larger than the area starts at the area's top (left).
QRect MoveInside(const QRect& outer, const QRect& area);

// The outer rectangle `outer` inside `area`: shrunk where it is larger, then
// moved in as little as it takes. One that lies inside is returned as it is.
QRect FitInside(const QRect& outer, const QRect& area);

// `window`, framed by `frame`, moved and if need be shrunk into the
// available area of its screen; a window that lies inside stays put. One
// that keeps its size (KeepSizeInsideScreen) is only moved.
void FitInsideScreen(QWidget& window, QSize frame);

// A shown window that has grown moves back inside the available area of
// its screen, and shrinks if it is larger than that.
void KeepInsideScreen(QWidget& window);

// Every window and dialog of the program, each time it shows, lies inside
// the available area of its screen, its frame included. Installed once, on
// the application; windows that place themselves are left out with
// LeaveOffScreenFit.
void KeepWindowsInsideScreen();
void LeaveOffScreenFit(QWidget& window);
// A window laid out to the pixel, with no scroll bars: FitInsideScreen and
// KeepInsideScreen only move it in, never shrink it.
void KeepSizeInsideScreen(QWidget& window);

class ScreenKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tarvela
