/*
 * Lists the inputs a sweep may vary and enters values into a copy of the live panel's model. With
 * keeps its copy in entered_, from which Document then writes the case line, so With must come
 * first.
 */
#include "ui/panels/typed_value_panel.h"

#include <QComboBox>
#include <QLineEdit>
#include <stdexcept>

#include "calc/number/decimal_separator.h"
#include "calc/panel_model/value_entry.h"
#include "document/document_line.h"
#include "ui/panels/input_captions.h"
#include "ui/panels/panel_view.h"

namespace tarvela {

namespace {

// The numbers a user sets on each panel, in the panel's order.
constexpr const char* kManualInputs[] = {"edt6", "edt10", "edt3", "edt4", "edt5"};
constexpr const char* kSimpleInputs[] = {"cbb1", "cbb2", "edt1"};

}  // namespace

TypedValuePanel::TypedValuePanel(const QFrame& live, CalculationMode mode) : live_(live), mode_(mode) {}

std::vector<TypedInput> TypedValuePanel::Inputs() {
  const PanelModel panel = PanelView::Of(live_).Model();
  std::vector<TypedInput> inputs;
  // Generic, because the two name arrays differ in length and so in type.
  const auto add = [&](const auto& names) {
    for (const char* name : names) {
      // A field the calculation passes over even with its tick on (the
      // percentage while a count per week is picked) is not offered.
      if (!TakesValue(panel, name)) continue;
      const ControlState& control = panel.Control(name);
      TypedInput input{name, InputCaption(live_, name), std::string(TickFor(name)), {}, {}};
      if (control.kind == ControlKind::kDropDown) {
        for (const std::string& item : control.items) input.items << QString::fromStdString(item);
        // The current value is given as the item's text, not its index, to match the entries in
        // items.
        input.current = QString::fromStdString(panel.PickedItem(name));
      } else {
        input.current = QString::fromStdString(control.text);
      }
      inputs.push_back(std::move(input));
    }
  };
  if (mode_ == CalculationMode::kSimple) {
    add(kSimpleInputs);
  } else {
    add(kManualInputs);
  }
  return inputs;
}

PanelSnapshot TypedValuePanel::With(const TypedInput& input, const std::string& value) {
  // Each call starts again from the live panel, so values do not pile up: entering 5 and then 10
  // leaves no trace of the 5.
  entered_ = PanelView::Of(live_).Model();
  EnterValue(*entered_, input.control, value);
  return TakeSnapshot(*entered_, mode_);
}

std::string TypedValuePanel::Document(const OutlookSettings& outlook) const {
  if (!entered_) throw std::logic_error("no value was entered");
  // Written from the entered copy, not the live panel, which may have changed since.
  return DocumentLine(*entered_, mode_, DecimalSeparator(), outlook);
}

}  // namespace tarvela
