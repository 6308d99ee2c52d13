// A window's outer size, frame included. A window manager adds its frame
// only after the window is first shown, and tells its size a little later,
// so the outer size is set again once the frame is known.
#pragma once

#include <QEvent>
#include <QObject>
#include <QSize>
#include <QWidget>

namespace tarvela {

inline QSize FrameExtra(const QWidget& window) { return window.frameGeometry().size() - window.geometry().size(); }

inline void SetOuterSize(QWidget& window, QSize outer) { window.resize(outer - FrameExtra(window)); }

// Gives a window its outer size when it is first shown: at once, with the
// frame known so far (none without a window manager), and again when the
// window manager's frame first shows up, unless the size changed meanwhile.
class FirstShowOuterSize : public QObject {
 public:
  FirstShowOuterSize(QWidget& window, QSize outer) : QObject(&window), window_(window), outer_(outer) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || done_) return false;
    switch (event->type()) {
      case QEvent::Show:
        if (client_.isEmpty()) {
          SetOuterSize(window_, outer_);
          client_ = window_.size();
        }
        [[fallthrough]];
      case QEvent::Move:
      case QEvent::Resize:
        if (!client_.isEmpty() && !FrameExtra(window_).isNull()) {
          done_ = true;
          if (window_.size() == client_) SetOuterSize(window_, outer_);
        }
        break;
      default: break;
    }
    return false;
  }

 private:
  QWidget& window_;
  const QSize outer_;
  QSize client_;  // the client size set at the first show
  bool done_ = false;
};

}  // namespace tarvela
