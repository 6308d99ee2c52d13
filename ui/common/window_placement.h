// A window laid out for an ordinary screen does not fit a small one, or an
// ordinary one at a large scale factor; a window manager may then put its
// title bar out of reach. Such a window opens inside the screen's available
// area instead, smaller and centred there.
#pragma once

#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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

// A shown window that has grown moves back inside the available area of
// its screen as far as it can, its top left corner first.
inline void KeepInsideScreen(QWidget& window) {
  if (!window.isVisible()) return;
  const QRect area = AvailableArea(window);
  const QRect outer = window.frameGeometry();
  QPoint place = outer.topLeft();
  place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - outer.width())));
  place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - outer.height())));
  if (place != outer.topLeft()) window.move(place);
}

}  // namespace tarvela
