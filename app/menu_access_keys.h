// In an open menu, a letter alone runs the one enabled item that carries it
// as its access key, and moves the highlight among them when several do
// (Enter runs the one highlighted). Qt's menus only move the highlight, and
// through the disabled items too, where it stops: the "&Файл" menu has three
// items on "П", of which "&Первоначальное меню" and "&Параметры" are always
// enabled and "&Печать" with a calculation panel in front.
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
