#include "ui/panels/typed_value_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <stdexcept>

#include "calc/number/decimal_separator.h"
#include "document/document_line.h"
#include "ui/panels/input_captions.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/panel_document.h"
#include "ui/panels/simple_panel.h"

namespace tarvela {

namespace {

struct InputPlace {
  const char* control;
  const char* tick;
};

// The numbers a user sets on each panel, in the panel's order.
constexpr InputPlace kManualInputs[] = {
    {"edt6", "chk13"}, {"edt10", ""}, {"edt3", ""}, {"edt4", ""}, {"edt5", ""},
};
constexpr InputPlace kSimpleInputs[] = {
    {"cbb1", ""},
    {"cbb2", "chk9"},
    {"edt1", "chk9"},
};

template <typename T>
T* Named(const QObject& root, const std::string& name) {
  T* widget = root.findChild<T*>(QString::fromStdString(name));
  if (widget == nullptr) throw std::logic_error("the panel has no control " + name);
  return widget;
}

}  // namespace

TypedValuePanel::TypedValuePanel(const QFrame& live, CalculationMode mode)
    : live_(live), mode_(mode), frame_(std::make_unique<QFrame>()) {
  frame_->resize(live.size());
  if (mode == CalculationMode::kSimple) {
    simple_ = new SimplePanel(frame_.get(), &log_);
  } else {
    manual_ = new ManualPanel(frame_.get(), &log_);
  }
}

TypedValuePanel::~TypedValuePanel() = default;

void TypedValuePanel::CopyLive() { CopyPanelState(live_, *frame_, mode_); }

std::vector<TypedInput> TypedValuePanel::Inputs() {
  std::vector<TypedInput> inputs;
  const auto add = [&](const auto& places) {
    for (const InputPlace& place : places) {
      TypedInput input{place.control, {}, place.tick, {}, {}};
      input.caption = InputCaption(*frame_, place.control);
      if (const auto* list = qobject_cast<const QComboBox*>(Named<QWidget>(live_, place.control))) {
        for (int i = 0; i < list->count(); ++i) input.items << list->itemText(i);
        input.current = list->currentText();
      } else {
        input.current = Named<QLineEdit>(live_, place.control)->text();
      }
      // A field the calculation passes over even with its tick on (the
      // percentage while a count per week is picked) is not offered.
      CopyLive();
      if (!input.tick.empty() && !Named<QCheckBox>(*frame_, input.tick)->isChecked()) {
        Named<QCheckBox>(*frame_, input.tick)->click();
      }
      if (Named<QWidget>(*frame_, place.control)->isEnabled()) inputs.push_back(std::move(input));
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
  CopyLive();
  if (!input.tick.empty()) {
    QCheckBox* tick = Named<QCheckBox>(*frame_, input.tick);
    if (!tick->isChecked()) tick->click();  // its handler runs, as on the panel
  }
  const QString text = QString::fromStdString(value);
  if (auto* list = qobject_cast<QComboBox*>(Named<QWidget>(*frame_, input.control))) {
    const int index = list->findText(text);
    if (index < 0) throw std::invalid_argument(input.control + " has no item " + value);
    list->setCurrentIndex(index);
    emit list->activated(index);  // as a pick of the user's
  } else {
    QLineEdit* box = Named<QLineEdit>(*frame_, input.control);
    box->setText(text);
    if (box->text() != text) box->setText(text);
  }
  const Panel& panel = simple_ != nullptr ? simple_->controls() : manual_->controls();
  return TakeSnapshot(panel, mode_);
}

std::string TypedValuePanel::Document(const OutlookSettings& outlook) const {
  const Panel& panel = simple_ != nullptr ? simple_->controls() : manual_->controls();
  return DocumentLine(panel, mode_, DecimalSeparator(), outlook);
}

}  // namespace tarvela
