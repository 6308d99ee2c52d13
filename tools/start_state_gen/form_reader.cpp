/*
 * Turns a Designer form into a list of control states in two passes. The first pass walks the XML
 * and stores each widget below the top one, in document order, with its parent's index and its raw
 * properties. The second pass starts only when the whole form has been read: it converts each
 * widget by its class, checks ranges and radio buttons, and folds caption labels into their text
 * boxes. Widgets refer to each other by index into one vector, so that order must hold until the
 * end. Any failure throws FormError with path and line, and no partial table is returned.
 */
#include "tools/start_state_gen/form_reader.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>

namespace tarvela {

namespace {

// One value of a <property>: its type element (string, bool, number, ...)
// and its text.
struct Property {
  // Name of the last element inside the property. It is recorded for other types too, whose value
  // stays empty, so that Find can refuse a wrong type.
  QString type;
  QString value;
  qint64 line = 0;
};

struct Widget {
  QString class_name;
  QString name;
  int parent = -1;  // index of the widget it lies in, -1 for the panel
  qint64 line = 0;
  // Set as soon as a child widget is met, directly or through layouts; it tells an inner panel
  // from a plain frame.
  bool has_children = false;
  QHash<QString, Property> properties;
  // Texts of the <item> elements in form order, so that currentIndex can index them.
  std::vector<std::string> items;
};

// The array counts its closing zero: sizeof gives 11 for 10 characters, hence the - 1 where the
// suffix is cut off.
const char kCaptionSuffix[] = "_EditLabel";

// Serves one Read() call: the widgets pile up in a member and the XML reader keeps a pointer to a
// file local to that call.
class FormReader {
 public:
  explicit FormReader(const QString& path) : path_(path) {}

  std::vector<ControlState> Read() {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) throw FormError(path_.toStdString() + ": " + file.errorString().toStdString());
    xml_.setDevice(&file);
    if (!xml_.readNextStartElement() || xml_.name() != u"ui") {
      Fail(xml_.hasError() ? xml_.errorString() : QString("not a Designer form"));
    }
    bool has_top = false;
    while (xml_.readNextStartElement()) {
      // Only the first widget under <ui> is the panel; a further one is skipped with all its
      // content.
      if (xml_.name() == u"widget" && !has_top) {
        has_top = true;
        ReadChildren(-1);  // the panel itself: only its controls count
      } else {
        xml_.skipCurrentElement();
      }
    }
    // readNextStartElement() returns false both at the end of an element and on malformed XML, so
    // the nested loops just stop on an error. This check keeps a form cut short from passing as a
    // complete one.
    if (xml_.hasError()) Fail(xml_.errorString());
    if (!has_top) Fail("the form has no widget");
    return Controls();
  }

 private:
  // Without a line the reader's current position is reported. Checks made after the reading pass
  // give the stored line, since the reader then stands at the end.
  [[noreturn]] void Fail(const QString& message, qint64 line = -1) const {
    if (line < 0) line = xml_.lineNumber();
    throw FormError(QString("%1:%2: %3").arg(path_).arg(line).arg(message).toStdString());
  }

  // Reads the inside of the current <widget> element: `owner` is its index,
  // -1 for the panel itself, whose own properties do not count.
  void ReadChildren(int owner) {
    while (xml_.readNextStartElement()) {
      // The name is a view into the reader's data, so it is compared before a branch reads on.
      // Each branch must consume its element to the end, or the loop would take inner elements for
      // children of this widget.
      const auto element = xml_.name();
      if (element == u"widget") {
        ReadWidget(owner);
      } else if (element == u"layout") {
        ReadLayout(owner);
      } else if (element == u"property" && owner >= 0) {
        ReadProperty(widgets_[static_cast<size_t>(owner)].properties);
      } else if (element == u"item" && owner >= 0) {
        ReadItem(widgets_[static_cast<size_t>(owner)]);
      } else {
        xml_.skipCurrentElement();
      }
    }
  }

  // Controls placed in a layout belong to the layout's widget.
  void ReadLayout(int owner) {
    while (xml_.readNextStartElement()) {
      if (xml_.name() != u"item") {
        xml_.skipCurrentElement();
        continue;
      }
      while (xml_.readNextStartElement()) {
        if (xml_.name() == u"widget") {
          ReadWidget(owner);
        } else if (xml_.name() == u"layout") {
          // A nested layout keeps the same owner, so its widgets get the same parent as those
          // beside it. Radio buttons in different layouts of one widget therefore still exclude
          // each other.
          ReadLayout(owner);
        } else {
          xml_.skipCurrentElement();
        }
      }
    }
  }

  void ReadWidget(int owner) {
    if (owner >= 0) widgets_[static_cast<size_t>(owner)].has_children = true;
    Widget widget;
    widget.class_name = xml_.attributes().value("class").toString();
    widget.name = xml_.attributes().value("name").toString();
    widget.parent = owner;
    widget.line = xml_.lineNumber();
    if (widget.name.isEmpty()) Fail(widget.class_name + " without a name");
    widgets_.push_back(std::move(widget));
    // The parent goes in before its children, which gives the document order. An index is passed
    // on, not a reference, because adding children can reallocate the vector.
    ReadChildren(static_cast<int>(widgets_.size()) - 1);
  }

  // Expects the reader on the <property> start tag and leaves it at the end tag. A later property
  // of the same name replaces the earlier one.
  void ReadProperty(QHash<QString, Property>& properties) {
    const QString name = xml_.attributes().value("name").toString();
    Property property;
    property.line = xml_.lineNumber();
    while (xml_.readNextStartElement()) {
      property.type = xml_.name().toString();
      if (property.type == "string" || property.type == "bool" || property.type == "number" ||
          property.type == "enum") {
        property.value = xml_.readElementText();
      } else {
        xml_.skipCurrentElement();
      }
    }
    properties.insert(name, property);
  }

  void ReadItem(Widget& widget) {
    QHash<QString, Property> properties;
    while (xml_.readNextStartElement()) {
      if (xml_.name() == u"property") {
        ReadProperty(properties);
      } else {
        xml_.skipCurrentElement();
      }
    }
    // An item without a text still adds an empty entry; leaving it out would shift the indexes of
    // the items after it.
    widget.items.push_back(properties.value("text").value.toStdString());
  }

  // A property of the widget; nullptr when the form gives none, and the
  // widget has Qt's default.
  const Property* Find(const Widget& widget, const QString& name, const QString& type) const {
    const auto it = widget.properties.find(name);
    if (it == widget.properties.end()) return nullptr;
    // A property that is present with another type is an error and does not fall back to the
    // default, which would hide a mistake in the form.
    if (it->type != type) Fail(QString("%1: %2 must be a %3").arg(widget.name, name, type), it->line);
    return &*it;
  }

  std::string Text(const Widget& widget) const {
    const Property* text = Find(widget, "text", "string");
    return text == nullptr ? std::string() : text->value.toStdString();
  }

  bool Flag(const Widget& widget, const QString& name, bool otherwise) const {
    const Property* flag = Find(widget, name, "bool");
    // An absent flag takes the caller's default; a present one is true only for the exact text
    // "true".
    return flag == nullptr ? otherwise : flag->value == "true";
  }

  int32_t Number(const Widget& widget, const QString& name, int32_t otherwise) const {
    const Property* number = Find(widget, name, "number");
    if (number == nullptr) return otherwise;
    bool ok = false;
    const int32_t value = number->value.toInt(&ok);
    // toInt refuses fractions, stray text and values beyond 32 bits, so "3.5" stops the run and is
    // not cut to 3.
    if (!ok) Fail(QString("%1: %2 is not a whole number").arg(widget.name, name), number->line);
    return value;
  }

  // Sets only the members that the widget's kind uses; the rest keep the defaults of ControlState.
  // A labelled text box comes out as a plain one here, and Controls() changes its kind later.
  ControlState Control(const Widget& widget) const {
    ControlState c;
    c.name = widget.name.toStdString();
    c.enabled = Flag(widget, "enabled", true);
    const QString& type = widget.class_name;
    if (type == "QLabel") {
      c.kind = ControlKind::kLabel;
      c.text = Text(widget);
    } else if (type == "QLineEdit") {
      c.kind = ControlKind::kTextBox;
      c.text = Text(widget);
    } else if (type == "QCheckBox" || type == "QRadioButton") {
      c.kind = type == "QCheckBox" ? ControlKind::kCheckBox : ControlKind::kRadioButton;
      c.text = Text(widget);
      c.checked = Flag(widget, "checked", false);
    } else if (type == "QPushButton") {
      c.kind = ControlKind::kButton;
      c.text = Text(widget);
    } else if (type == "QComboBox") {
      c.kind = ControlKind::kDropDown;
      c.items = widget.items;
      // A combo box picks its first item as the items are added.
      c.picked = Number(widget, "currentIndex", widget.items.empty() ? -1 : 0);
      // With three items the valid picks are -1 (none) to 2; with no items only -1 passes.
      if (c.picked < -1 || c.picked >= static_cast<int>(c.items.size())) {
        Fail(QString("%1: item %2 picked of %3").arg(widget.name).arg(c.picked).arg(c.items.size()), widget.line);
      }
    } else if (type == "QSlider") {
      c.kind = ControlKind::kSlider;
      c.minimum = Number(widget, "minimum", 0);
      c.maximum = Number(widget, "maximum", 99);
      // Must come before the clamp below, as std::clamp is undefined when the lower bound exceeds
      // the upper.
      if (c.minimum > c.maximum) Fail(QString("%1: minimum above maximum").arg(widget.name), widget.line);
      // A slider starts at 0, moved into its range.
      c.position = Number(widget, "value", std::clamp(0, c.minimum, c.maximum));
      if (c.position < c.minimum || c.position > c.maximum) {
        Fail(QString("%1: position %2 outside %3..%4").arg(widget.name).arg(c.position).arg(c.minimum).arg(c.maximum),
             widget.line);
      }
    } else if (type == "QFrame" || type == "Line") {
      // A frame that holds controls is an inner panel; an empty one is a
      // rectangle or an etched line.
      c.kind = widget.has_children ? ControlKind::kInnerPanel : ControlKind::kFrame;
    } else {
      Fail(QString("%1: the runner's table has no kind for %2").arg(widget.name, type), widget.line);
    }
    return c;
  }

  // Positions in `index`, `widgets_` and `controls` match. Names must be unique across the form,
  // as the caption step finds boxes by name.
  std::vector<ControlState> Controls() const {
    QHash<QString, size_t> index;
    for (size_t i = 0; i < widgets_.size(); ++i) {
      if (index.contains(widgets_[i].name)) Fail(widgets_[i].name + " appears twice", widgets_[i].line);
      index.insert(widgets_[i].name, i);
    }
    // Optional entries let a caption label be dropped without moving the others, so stored indexes
    // stay valid until the final copy.
    std::vector<std::optional<ControlState>> controls;
    QHash<int, QString> chosen_radio_button;  // by parent
    for (const Widget& widget : widgets_) {
      controls.push_back(Control(widget));
      if (controls.back()->kind != ControlKind::kRadioButton || !controls.back()->checked) continue;
      // Radio buttons of one parent exclude each other: the window keeps only one chosen.
      if (chosen_radio_button.contains(widget.parent)) {
        Fail(QString("%1 and %2 are both chosen").arg(chosen_radio_button[widget.parent], widget.name), widget.line);
      }
      chosen_radio_button.insert(widget.parent, widget.name);
    }
    for (size_t i = 0; i < widgets_.size(); ++i) {
      const Widget& label = widgets_[i];
      if (label.class_name != "QLabel" || !label.name.endsWith(kCaptionSuffix)) continue;
      // "Sum_EditLabel" has 13 characters; without the last 10 it names the box "Sum".
      const QString box_name = label.name.chopped(static_cast<qsizetype>(sizeof(kCaptionSuffix) - 1));
      const auto box = index.find(box_name);
      if (box == index.end() || widgets_[*box].class_name != "QLineEdit") {
        Fail(QString("%1 captions no text box %2").arg(label.name, box_name), label.line);
      }
      // The box's entry is present, because only labels are ever reset. As names are unique, no
      // box gets two captions.
      ControlState& box_state = *controls[*box];
      // The label and its box are enabled together: the table keeps one state for both.
      if (controls[i]->enabled != box_state.enabled) {
        Fail(QString("%1 and %2 differ in being enabled").arg(label.name, box_name), label.line);
      }
      box_state.kind = ControlKind::kLabeledTextBox;
      box_state.caption = controls[i]->text;
      controls[i].reset();
    }
    std::vector<ControlState> table;
    // Closes the gaps left by caption labels and keeps the form's order for the rest.
    for (auto& control : controls) {
      if (control) table.push_back(std::move(*control));
    }
    return table;
  }

  QString path_;
  QXmlStreamReader xml_;
  std::vector<Widget> widgets_;
};

}  // namespace

std::vector<ControlState> ReadPanelForm(const QString& path) { return FormReader(path).Read(); }

}  // namespace tarvela
