// Compares a panel's controls in the window with the headless runner's start
// table, control by control. The table is written from the same forms, so
// this catches start-up code that changes a control without an entry in
// tools/start_state_gen/set_at_start_up.json, and a form the tool misreads.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStringList>
#include <QWidget>

#include "document/table_panel.h"

namespace tarvela {

inline QStringList StartStateDifferences(QWidget* root, const std::vector<ControlState>& table) {
  QStringList differences;
  auto differ = [&](const ControlState& c, const QString& what, const QString& window, const QString& runner) {
    if (window != runner)
      differences
          << QString("%1 %2: window '%3', runner '%4'").arg(QString::fromStdString(c.name), what, window, runner);
  };
  auto text = [](const std::string& s) { return QString::fromStdString(s); };
  QStringList named;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->objectName().isEmpty() && !w->objectName().endsWith("_EditLabel")) named << w->objectName();
  }
  for (const ControlState& c : table) {
    QWidget* widget = root->findChild<QWidget*>(text(c.name));
    if (widget == nullptr) {
      differences << text(c.name) + " is missing from the window";
      continue;
    }
    named.removeAll(text(c.name));
    differ(c, "enabled", QString::number(widget->isEnabled()), QString::number(c.enabled));
    switch (c.kind) {
      case ControlKind::kLabeledTextBox: {
        auto* caption = root->findChild<QLabel*>(text(c.name) + "_EditLabel");
        differ(c, "caption", caption != nullptr ? caption->text() : "(none)", text(c.caption));
        [[fallthrough]];
      }
      case ControlKind::kTextBox:
        differ(c, "text",
               qobject_cast<QLineEdit*>(widget) ? qobject_cast<QLineEdit*>(widget)->text() : "(not a text box)",
               text(c.text));
        break;
      case ControlKind::kLabel:
        differ(c, "text", qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text() : "(not a label)",
               text(c.text));
        break;
      case ControlKind::kCheckBox:
      case ControlKind::kRadioButton:
      case ControlKind::kButton: {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        differ(c, "caption", button ? button->text() : "(not a button)", text(c.text));
        if (button != nullptr && c.kind != ControlKind::kButton) {
          differ(c, "checked", QString::number(button->isChecked()), QString::number(c.checked));
        }
        break;
      }
      case ControlKind::kDropDown: {
        auto* list = qobject_cast<QComboBox*>(widget);
        QStringList items;
        for (int i = 0; list != nullptr && i < list->count(); ++i) items << list->itemText(i);
        QStringList runner_items;
        for (const std::string& item : c.items) runner_items << text(item);
        differ(c, "items", items.join('|'), runner_items.join('|'));
        differ(c, "picked", QString::number(list ? list->currentIndex() : -2), QString::number(c.picked));
        break;
      }
      case ControlKind::kSlider: {
        auto* slider = qobject_cast<QSlider*>(widget);
        differ(c, "range and position",
               slider ? QString("%1..%2 at %3").arg(slider->minimum()).arg(slider->maximum()).arg(slider->value())
                      : "(not a slider)",
               QString("%1..%2 at %3").arg(c.minimum).arg(c.maximum).arg(c.position));
        break;
      }
      case ControlKind::kInnerPanel:
      case ControlKind::kFrame:
        if (qobject_cast<QFrame*>(widget) == nullptr) differences << text(c.name) + " is not a frame";
        break;
      case ControlKind::kAny: break;
    }
  }
  // Qt's own parts of a control (a combo box's view, a slider's parts) have
  // names of their own that begin with "qt_".
  for (const QString& name : named) {
    if (!name.startsWith("qt_")) differences << name + " is in the window but not in the runner's table";
  }
  return differences;
}

// The panel's controls that Tab moves through, in the order it does, from
// `first` on.
inline QStringList TabOrder(QWidget* root, QWidget* first) {
  QStringList order;
  QWidget* widget = first;
  do {
    // A group of radio buttons keeps its place in the order; Tab stops at
    // its chosen button only.
    const bool stop = (widget->focusPolicy() & Qt::TabFocus) || qobject_cast<QRadioButton*>(widget) != nullptr;
    if (root->isAncestorOf(widget) && stop && !widget->objectName().startsWith("qt_")) {
      order << widget->objectName();
    }
    widget = widget->nextInFocusChain();
  } while (widget != first && order.size() < 200);
  return order;
}

}  // namespace tarvela
