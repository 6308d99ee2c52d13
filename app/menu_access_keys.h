// In an open menu, a letter alone runs the one enabled item that carries it
// as its access key. Qt's menus only move the highlight when several items
// carry the same letter, disabled ones included; the "&Файл" menu has three
// items on "П", not all of them enabled.
#pragma once

#include <QObject>

class QMenu;

namespace tarvela {

class MenuAccessKeys : public QObject {
 public:
  // Watches the menu's key presses; lives as long as the menu.
  explicit MenuAccessKeys(QMenu* menu);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tarvela
