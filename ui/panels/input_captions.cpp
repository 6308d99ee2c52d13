/*
 * Reads a panel's inputs as text: the caption the user sees beside a control and the value it
 * holds. Controls are looked up by object name below a root widget, so the names in the table and
 * in SavedControls must match those of the panels.
 */
#include "ui/panels/input_captions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <stdexcept>

#include "document/saved_controls.h"
#include "ui/panels/panel_view.h"

namespace tarvela {

namespace {

struct CaptionPlace {
  std::string_view control;
  const char* caption;  // the label, or check box, of the control's row
};

// Both panels' controls whose caption is another control. A slider and the
// text box beside it share their row's caption.
constexpr CaptionPlace kCaptionPlaces[] = {
    {"cbb1", "Label7"},   {"cbb2", "Label10"},      {"edt1", "Label11"},    {"TrackBar6", "Label49"},
    {"edt10", "Label49"}, {"TrackBar2", "Label31"}, {"edt3", "Label31"},    {"TrackBar3", "Label34"},
    {"edt4", "Label34"},  {"edt5", "Label35"},      {"TrackBar4", "chk13"}, {"edt6", "chk13"},
};

// A null widget fails both casts and gives an empty string, so callers may pass a failed lookup
// straight in.
QString TextOf(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  return {};
}

const QWidget* Named(const QWidget& root, std::string_view name) {
  return root.findChild<const QWidget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace

// Tries the table first, then a label named after the control, then the control's own text.
// "edt10" thus gives the text of Label49, while a check box in neither place gives its own.
QString InputCaption(const QWidget& root, std::string_view name) {
  for (const CaptionPlace& place : kCaptionPlaces) {
    if (place.control == name) return TextOf(Named(root, place.caption));
  }
  // A labelled text box's label is named after it.
  const QString own = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (const QWidget* label = root.findChild<const QWidget*>(own + QStringLiteral("_EditLabel"))) return TextOf(label);
  return TextOf(Named(root, name));
}

QString InputValue(const QWidget& control) {
  QString value;
  if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
    value = box->text();
  } else if (const auto* list = qobject_cast<const QComboBox*>(&control)) {
    value = list->currentText();
  } else if (const auto* slider = qobject_cast<const QSlider*>(&control)) {
    value = QString::number(slider->value());
  } else if (const auto* radio = qobject_cast<const QRadioButton*>(&control)) {
    value = radio->isChecked() ? QStringLiteral("выбрано") : QStringLiteral("нет");
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    value = button->isChecked() ? QStringLiteral("да") : QStringLiteral("нет");
  }
  if (!control.isEnabled()) value += QStringLiteral(" (недоступно)");
  return value;
}

QStringList InputValues(const QWidget& root, CalculationMode mode) {
  // Ends an edit in progress before any value is read.
  PanelView::FinishEditBelow(root);
  QStringList values;
  for (const SavedControl& saved : SavedControls(mode)) {
    // Labels are skipped, so the result has one entry per remaining control, in the order of
    // SavedControls; a caller pairing values with names must skip them too.
    if (saved.kind == ControlKind::kLabel) continue;
    const QWidget* control = Named(root, saved.name);
    if (control == nullptr) throw std::logic_error("the panel has no control " + saved.name);
    values << InputValue(*control);
  }
  return values;
}

}  // namespace tarvela
