/*
 * Applies a JSON list of states to control tables that already exist, changing them in place. Each
 * entry is looked up by control name, checked for its shape and then applied, in list order, so a
 * later entry overrides an earlier one for the same field. The first bad entry throws FormError,
 * and changes from the entries before it stay in the tables. The tables must have been read from
 * their forms first, since item texts and slider ranges are checked against them.
 */
#include "tools/start_state_gen/start_up_list.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "tools/start_state_gen/form_reader.h"

namespace tarvela {

namespace {

[[noreturn]] void Fail(const QString& where, const QString& message) {
  throw FormError((where + ": " + message).toStdString());
}

// Both pointers are null when nothing matched. They point into the caller's tables, so they hold
// only while no table grows or shrinks.
struct Found {
  ControlState* control = nullptr;
  std::vector<ControlState>* table = nullptr;
};

// The first match wins, in the order of the tables. A label that became a caption is no longer in
// a table, so its name finds nothing.
Found FindControl(const std::vector<std::vector<ControlState>*>& tables, const QString& name) {
  for (std::vector<ControlState>* table : tables) {
    for (ControlState& control : *table) {
      if (QString::fromStdString(control.name) == name) return {&control, table};
    }
  }
  return {};
}

// Any control whose start-up code may set a text: a box's text or a caption.
bool HasTextOrCaption(ControlKind kind) {
  // For a labelled text box this means the text in the box; its caption cannot be set from the
  // list.
  return kind == ControlKind::kLabel || kind == ControlKind::kTextBox || kind == ControlKind::kLabeledTextBox ||
         kind == ControlKind::kCheckBox || kind == ControlKind::kRadioButton || kind == ControlKind::kButton;
}

// Needs a found control. Field, JSON type and kind must all fit one branch, so "checked" with the
// string "true", or on a slider, ends in the error at the bottom.
void Apply(const Found& found, const QString& field, const QJsonValue& value, const QString& where) {
  ControlState& control = *found.control;
  if (field == "text" && value.isString() && HasTextOrCaption(control.kind)) {
    control.text = value.toString().toStdString();
  } else if (field == "enabled" && value.isBool()) {
    control.enabled = value.toBool();
  } else if (field == "checked" && value.isBool() &&
             (control.kind == ControlKind::kCheckBox || control.kind == ControlKind::kRadioButton)) {
    // Choosing a radio button clears the others of its panel, as in the window.
    if (control.kind == ControlKind::kRadioButton && value.toBool()) {
      // This clears the chosen button too, so its own state is set after the loop. Setting a
      // button to false leaves the others alone.
      for (ControlState& other : *found.table) {
        if (other.kind == ControlKind::kRadioButton) other.checked = false;
      }
    }
    control.checked = value.toBool();
  } else if (field == "position" && value.isDouble() && control.kind == ControlKind::kSlider) {
    const double position = value.toDouble();
    // JSON numbers arrive as doubles: 3.5 becomes 3 in the cast, differs from it and is refused.
    if (position != static_cast<int32_t>(position) || position < control.minimum || position > control.maximum) {
      Fail(where, QString("position %1 outside %2..%3").arg(position).arg(control.minimum).arg(control.maximum));
    }
    control.position = static_cast<int32_t>(position);
  } else if (field == "item" && value.isString() && control.kind == ControlKind::kDropDown) {
    // The list names an item by its exact text and the table stores its index: "B" in A, B, C
    // gives 1. Of equal texts the first is picked.
    const auto item = std::find(control.items.begin(), control.items.end(), value.toString().toStdString());
    if (item == control.items.end()) Fail(where, "no item \"" + value.toString() + "\"");
    control.picked = static_cast<int>(item - control.items.begin());
  } else {
    Fail(where, "cannot set " + field + " of " + QString::fromStdString(control.name) + " to that value");
  }
}

}  // namespace

void ApplyStartUpList(const QString& path, const std::vector<std::vector<ControlState>*>& tables) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Fail(path, file.errorString());
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (document.isNull()) Fail(path, QString("offset %1: %2").arg(error.offset).arg(error.errorString()));
  // If the top level is not an object, object() is empty and the missing list is reported here.
  const QJsonValue states = document.object().value("states");
  if (!states.isArray()) Fail(path, "no \"states\" list");
  int number = 0;
  for (const QJsonValue& entry_value : states.toArray()) {
    const QString where = QString("%1: entry %2").arg(path).arg(++number);
    // An entry that is not an object turns into an empty one, so it fails at the control lookup.
    const QJsonObject entry = entry_value.toObject();
    const QString name = entry.value("control").toString();
    const Found found = FindControl(tables, name);
    if (found.control == nullptr) Fail(where, "no control \"" + name + "\"");
    if (entry.value("reason").toString().trimmed().isEmpty()) Fail(where, "no reason given");
    // Control and reason are known to be present by now, so a size of four with field and value
    // leaves no room for an unknown key.
    if (entry.size() != 4 || !entry.contains("field") || !entry.contains("value")) {
      Fail(where, "an entry has exactly control, field, value and reason");
    }
    Apply(found, entry.value("field").toString(), entry.value("value"), where);
  }
}

}  // namespace tarvela
