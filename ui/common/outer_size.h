// A window's outer size, frame included. A window manager adds its frame
// only after the window is first shown, and tells its size a little later,
// so the outer size is set again once the frame is known.
#pragma once

#include <QEvent>
#include <QObject>
#include <QSize>
#include <QWidget>
#include <functional>
#include <utility>

namespace tarvela {

inline QSize FrameExtra(const QWidget& window) { return window.frameGeometry().size() - window.geometry().size(); }

inline void SetOuterSize(QWidget& window, QSize outer) { window.resize(outer - FrameExtra(window)); }

// Gives a window its outer size when it is first shown: at once, with the
// frame known so far (none without a window manager), and again when the
// window manager's frame first shows up, unless the size changed meanwhile.
// `placed` then runs each time: the window's place can depend on its outer
// size.
class FirstShowOuterSize : public QObject {
 public:
  FirstShowOuterSize(QWidget& window, QSize outer, std::function<void()> placed = {})
      : QObject(&window), window_(window), outer_(outer), placed_(std::move(placed)) {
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
          if (placed_) placed_();
        }
        [[fallthrough]];
      case QEvent::Move:
      case QEvent::Resize:
        if (!client_.isEmpty() && !FrameExtra(window_).isNull()) {
          done_ = true;
          if (window_.size() == client_) SetOuterSize(window_, outer_);
          if (placed_) placed_();
        }
        break;
      default: break;
    }
    return false;
  }

 private:
  QWidget& window_;
  const QSize outer_;
  const std::function<void()> placed_;
  QSize client_;  // the client size set at the first show
  bool done_ = false;
};

}  // namespace tarvela
