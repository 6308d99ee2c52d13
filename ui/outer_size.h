// A window's outer size, frame included. A window manager adds its frame only
// once a window is shown, so the outer size is set again on the first show.
#pragma once

#include <QSize>
#include <QTimer>
#include <QWidget>

namespace tarvela {

inline QSize FrameExtra(const QWidget& window) { return window.frameGeometry().size() - window.geometry().size(); }

inline void SetOuterSize(QWidget& window, QSize outer) { window.resize(outer - FrameExtra(window)); }

// For a window's first show: sets the outer size now, and once more after
// the window manager has added its frame, unless the size changed meanwhile.
inline void SettleOuterSize(QWidget& window, QSize outer) {
  SetOuterSize(window, outer);
  const QSize client = window.size();
  QTimer::singleShot(0, &window, [&window, outer, client] {
    if (!FrameExtra(window).isNull() && window.size() == client) SetOuterSize(window, outer);
  });
}

}  // namespace tarvela
