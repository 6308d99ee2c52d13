#include "app/menu_access_keys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <algorithm>
#include <vector>

namespace tarvela {

MenuAccessKeys::MenuAccessKeys(QMenu* menu) : QObject(menu) { menu->installEventFilter(this); }

bool MenuAccessKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* menu = qobject_cast<QMenu*>(watched);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (menu == nullptr || key->text().size() != 1 || (key->modifiers() & ~Qt::ShiftModifier) != 0) return false;
  const QChar letter = key->text().at(0).toUpper();
  std::vector<QAction*> carriers;  // the enabled items on that letter
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
    const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());  // Alt and the letter
    if (!mnemonic.isEmpty() && mnemonic[0].key() == letter.unicode()) carriers.push_back(action);
  }
  if (carriers.empty()) return false;  // Qt's own handling
  if (carriers.size() > 1) {
    // The highlight moves to the next of them; Enter runs it.
    const auto current = std::find(carriers.begin(), carriers.end(), menu->activeAction());
    const bool wrap = current == carriers.end() || std::next(current) == carriers.end();
    menu->setActiveAction(wrap ? carriers.front() : *std::next(current));
    return true;
  }
  QAction* only = carriers.front();
  // Highlight the item and press Enter on it: the menu runs it and closes
  // the way it does for a click.
  menu->setActiveAction(only);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  return QCoreApplication::sendEvent(menu, &enter);
}

}  // namespace tarvela
