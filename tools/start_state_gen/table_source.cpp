/*
 * Builds the whole generated source as one string: a heading that names the inputs, then one
 * function for each panel. Names are checked across both panels before any text is made. Each
 * control passes through Entry, which escapes its strings with Literal and gets its enumerator
 * from KindName. Nothing is written to disk here, and a FormError leaves the caller without a
 * string.
 */
#include "tools/start_state_gen/table_source.h"

#include <set>

#include "tools/start_state_gen/form_reader.h"

namespace tarvela {

namespace {

// A C++ string literal of UTF-8 text.
std::string Literal(const std::string& text) {
  std::string literal = "\"";
  for (const char c : text) {
    // Where char is signed, bytes of UTF-8 letters are negative and would pass for control
    // characters below; as unsigned they are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      // Three octal digits: no following character can extend the escape.
      const char digits[] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                             static_cast<char>('0' + (byte & 7)), '\0'};
      // A newline, byte 10, comes out as \012 and byte 127 as \177.
      literal += digits;
    } else {
      literal += c;
    }
  }
  return literal + "\"";
}

const char* KindName(ControlKind kind) {
  // There is no default case, so a compiler that checks switches can report a kind added later.
  // kAny, or a value outside the enumeration, reaches the throw.
  switch (kind) {
    case ControlKind::kLabel: return "kLabel";
    case ControlKind::kTextBox: return "kTextBox";
    case ControlKind::kLabeledTextBox: return "kLabeledTextBox";
    case ControlKind::kCheckBox: return "kCheckBox";
    case ControlKind::kRadioButton: return "kRadioButton";
    case ControlKind::kDropDown: return "kDropDown";
    case ControlKind::kSlider: return "kSlider";
    case ControlKind::kButton: return "kButton";
    case ControlKind::kInnerPanel: return "kInnerPanel";
    case ControlKind::kFrame: return "kFrame";
    case ControlKind::kAny: break;
  }
  throw FormError("a control of no kind");
}

// One control as a designated initializer, every member named in the order
// of its declaration: a member added, renamed or moved fails the build.
std::string Entry(const ControlState& c) {
  std::string items;
  // Two items give "A", "B" with the comma between them; none gives an empty pair of braces.
  for (size_t i = 0; i < c.items.size(); ++i) items += (i == 0 ? "" : ", ") + Literal(c.items[i]);
  return "{.name = " + Literal(c.name) + ", .kind = ControlKind::" + KindName(c.kind) + ", .text = " + Literal(c.text) +
         ", .caption = " + Literal(c.caption) + ", .checked = " + (c.checked ? "true" : "false") +
         ", .enabled = " + (c.enabled ? "true" : "false") + ", .position = " + std::to_string(c.position) +
         ", .minimum = " + std::to_string(c.minimum) + ", .maximum = " + std::to_string(c.maximum) + ", .items = {" +
         items + "}, .picked = " + std::to_string(c.picked) + "}";
}

// The generated function holds its table in a local static, so it is built on the first call and
// later calls return a reference to the same vector.
std::string Function(const char* name, const std::vector<ControlState>& controls) {
  std::string source = std::string("const std::vector<ControlState>& ") + name + "() {\n";
  source += "  static const std::vector<ControlState> controls = {\n";
  // The comma after the last entry is valid in an initializer list, so no entry needs special
  // treatment.
  for (const ControlState& c : controls) source += "      " + Entry(c) + ",\n";
  source += "  };\n  return controls;\n}\n";
  return source;
}

}  // namespace

std::string TableSource(const std::vector<ControlState>& simple, const std::vector<ControlState>& manual,
                        const std::vector<std::string>& sources) {
  std::set<std::string> names;
  for (const auto* table : {&simple, &manual}) {
    for (const ControlState& c : *table) {
      // insert() reports false for a name already in the set, which both panels share, so a repeat
      // within one panel is caught as well.
      if (!names.insert(c.name).second) throw FormError(c.name + " is the name of two controls");
    }
  }
  std::string source = "// The start state of the two calculation panels, made by start_state_gen\n// from";
  for (size_t i = 0; i < sources.size(); ++i) {
    // Three sources read "from a, b and c", two read "from a and b".
    source += (i == 0 ? " " : i + 1 == sources.size() ? " and " : ", ") + sources[i];
  }
  source += ": edit those, not this file.\n#include \"document/table_panel.h\"\n\nnamespace tarvela {\n\n";
  // The names must match the functions that the runner calls; the empty line only separates the
  // two definitions.
  source += Function("SimplePanelStartState", simple) + "\n" + Function("ManualPanelStartState", manual);
  return source + "\n}  // namespace tarvela\n";
}

}  // namespace tarvela
