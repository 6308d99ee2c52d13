// A window's outer size, frame included. A window manager adds its frame only
// once a window is shown, so the outer size is set again on the first show.
#pragma once

#include <QSize>
#include <QWidget>

namespace tarvela {

inline QSize FrameExtra(const QWidget& window) { return window.frameGeometry().size() - window.geometry().size(); }

inline void SetOuterSize(QWidget& window, QSize outer) { window.resize(outer - FrameExtra(window)); }

}  // namespace tarvela
