/*
 * Reads a JSON case line into a CaseLine and hands its control settings to a ControlTarget.
 * ReadCaseLine lets ReadCaseMode check the shape, the format and the mode, then walks the keys in
 * the order they are written. An entry under "controls" goes to ApplyOverride, which chooses a
 * setter by the JSON type of the value; the setter checks what it needs before it touches the
 * target. A refusal is thrown as CaseInputError in English and Russian, and settings made before
 * it are not undone here.
 */
#include "document/case_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/number/decimal_separator.h"
#include "calc/number/quoted_text.h"
#include "document/case_input_error.h"
#include "document/document_line.h"

namespace tarvela {

namespace {

using Json = nlohmann::ordered_json;

// Text boxes and labels: controls whose text a case may set.
bool HasEditableText(ControlKind kind) {
  return kind == ControlKind::kTextBox || kind == ControlKind::kLabeledTextBox || kind == ControlKind::kLabel;
}

bool IsTickKind(ControlKind kind) { return kind == ControlKind::kCheckBox || kind == ControlKind::kRadioButton; }

// The name is put directly before `english`, so that text has to bring its own start, as ": text
// must be a string" or " is not a slider" do.
[[noreturn]] void Refuse(const std::string& name, const std::string& english, const std::string& russian) {
  throw ControlRefusal(name, name + english, russian);
}

void SetText(ControlTarget& target, const ControlState& control, const Json& value) {
  if (!value.is_string()) Refuse(control.name, ": text must be a string", "текст должен быть строкой");
  if (!HasEditableText(control.kind)) Refuse(control.name, " has no text to set", "у этого элемента нет текста");
  target.SetText(control.name, value.get<std::string>());
}

void PickItem(ControlTarget& target, const ControlState& control, const Json& value) {
  if (!value.is_string()) Refuse(control.name, ": item must be a string", "пункт списка должен быть строкой");
  if (control.kind != ControlKind::kDropDown) Refuse(control.name, " is not a drop-down list", "это не список");
  const std::string item = value.get<std::string>();
  for (size_t i = 0; i < control.items.size(); ++i) {
    // The item must match exactly, case and spaces included. If the list holds the same text
    // twice, the first one is picked.
    if (control.items[i] == item) {
      target.Pick(control.name, static_cast<int>(i));
      return;
    }
  }
  Refuse(control.name, " has no item \"" + QuotedText(item) + "\"", "в списке нет пункта «" + QuotedText(item) + "»");
}

void SetTick(ControlTarget& target, const ControlState& control, const Json& value) {
  if (!value.is_boolean())
    Refuse(control.name, ": checked must be true or false", "отметка должна быть true или false");
  if (!IsTickKind(control.kind)) {
    Refuse(control.name, " is neither a check box nor a radio button", "это не флажок и не переключатель");
  }
  const bool ticked = value.get<bool>();
  // Choose takes only a name and so can only turn a radio button on; clearing one goes through
  // SetChecked, as for a check box.
  if (control.kind == ControlKind::kRadioButton && ticked) {
    target.Choose(control.name);
  } else {
    target.SetChecked(control.name, ticked);
  }
}

void SetPosition(ControlTarget& target, const ControlState& control, const Json& value) {
  if (control.kind != ControlKind::kSlider) Refuse(control.name, " is not a slider", "это не ползунок");
  // A number written with a fraction or an exponent, even 5.0, is a floating-point value to the
  // JSON library and is refused.
  if (!value.is_number_integer()) {
    Refuse(control.name, ": position must be a whole number", "положение должно быть целым числом");
  }
  // Read as 64 bits so that the range is checked before the value is narrowed. Read straight into
  // int32_t, 4294967297 would turn into 1 and could pass as a valid position.
  const auto position = value.get<int64_t>();
  if (position < control.minimum || position > control.maximum) {
    const std::string range = std::to_string(control.minimum) + ".." + std::to_string(control.maximum);
    Refuse(control.name, ": position " + std::to_string(position) + " is outside " + range,
           "положение " + std::to_string(position) + " вне пределов " + range);
  }
  target.SetPosition(control.name, static_cast<int32_t>(position));
}

void SetEnabled(ControlTarget& target, const ControlState& control, const Json& value) {
  if (!value.is_boolean()) {
    Refuse(control.name, ": enabled must be true or false", "доступность должна быть true или false");
  }
  target.SetEnabled(control.name, value.get<bool>());
}

void ApplyObject(ControlTarget& target, const ControlState& control, const Json& fields) {
  // The fields take effect in the order the line writes them, and those ahead of a refused one
  // have already reached the target.
  for (const auto& [key, value] : fields.items()) {
    if (value.is_null()) continue;
    if (key == "text") {
      SetText(target, control, value);
    } else if (key == "enabled") {
      SetEnabled(target, control, value);
    } else if (key == "checked") {
      SetTick(target, control, value);
    } else if (key == "position") {
      SetPosition(target, control, value);
    } else if (key == "item") {
      PickItem(target, control, value);
    } else {
      Refuse(control.name, ": unknown field \"" + QuotedText(key) + "\"", "неизвестное поле «" + QuotedText(key) + "»");
    }
  }
}

void ApplyOverride(ControlTarget& target, const std::string& name, const Json& value) {
  // The name is looked up before the value is examined, so an unknown control is refused even when
  // its value is null. For a known one, null means that it stays as it is.
  const ControlState* control = target.Definition(name);
  if (control == nullptr)
    throw CaseInputError{"unknown control \"" + QuotedText(name) + "\"",
                         "неизвестный элемент «" + QuotedText(name) + "»"};
  if (value.is_null()) return;
  if (value.is_string()) {
    // The same JSON string means a different thing by kind: the item to pick for a drop-down list,
    // the text to set for anything else.
    if (control->kind == ControlKind::kDropDown) {
      PickItem(target, *control, value);
    } else {
      SetText(target, *control, value);
    }
  } else if (value.is_boolean()) {
    SetTick(target, *control, value);
  } else if (value.is_number()) {
    SetPosition(target, *control, value);
  } else if (value.is_object()) {
    ApplyObject(target, *control, value);
  } else {
    Refuse(name, ": a value must be a string, a bool, a number or an object",
           "значение должно быть строкой, true/false, числом или объектом");
  }
}

// A version's numbers ("0.4.0": 0, 4, 0); none unless it is dot-separated
// decimal numbers.
std::optional<std::vector<uint64_t>> VersionNumbers(std::string_view version) {
  std::vector<uint64_t> numbers;
  while (true) {
    // When no dot is left, find gives npos, which min turns into the length of the rest; the last
    // number is thus read like the others and then ends the loop. "0.4.0" takes three rounds.
    const size_t dot = std::min(version.find('.'), version.size());
    uint64_t number = 0;
    const auto [end, error] = std::from_chars(version.data(), version.data() + dot, number);
    // Refuses an empty part, as in "1..2" or after the final dot of "1.", a part with other
    // characters, as in "4b", and a number too large for 64 bits.
    if (dot == 0 || error != std::errc() || end != version.data() + dot) return std::nullopt;
    numbers.push_back(number);
    if (dot == version.size()) return numbers;
    version.remove_prefix(dot + 1);
  }
}

// Whether `version` is a later one than this program's; one that cannot be
// compared is not.
bool IsLaterVersion(const std::string& version) {
  const auto theirs = VersionNumbers(version);
  const auto ours = VersionNumbers(ProgramVersion());
  if (!theirs || !ours) return false;
  std::vector<uint64_t> a = *theirs, b = *ours;
  a.resize(std::max(a.size(), b.size()));  // 1.0 is 1.0.0
  b.resize(a.size());
  // Vectors compare element by element, so 0.10.0 is later than 0.9.0, which a comparison of the
  // strings would deny. Equal lengths matter here: a longer vector with the same start would count
  // as the greater, making 1.0.0 later than 1.0.
  return a > b;
}

}  // namespace

// "format" (the document's, a whole number) and "version" (of the program
// that wrote it, a string) go with every saved document; a case typed for
// the runner may leave them out. A newer format is refused by its number;
// the writer's version is named only when it is later than this one.
void CheckDocumentFormat(const Json& line) {
  const auto format = line.find("format");
  if (format == line.end() || format->is_null()) return;
  // Tested before the comparison with kDocumentFormat, so that below this point the format is
  // known to be a whole number of at least 1.
  if (!format->is_number_integer() || format->get<int64_t>() < 1) {
    throw CaseInputError{"format must be a whole number from 1",
                         "номер формата («format») должен быть целым числом не меньше 1"};
  }
  // Only a newer format is refused; an older one passes through without a word.
  if (format->get<int64_t>() > kDocumentFormat) {
    const auto version = line.find("version");
    const bool later = version != line.end() && version->is_string() && IsLaterVersion(version->get<std::string>());
    // Stays empty unless the writer's version is later, and both messages then leave out the part
    // about the version.
    const std::string by = later ? QuotedText(version->get<std::string>()) : std::string();
    const std::string number = std::to_string(format->get<int64_t>());
    const std::string ours = std::to_string(kDocumentFormat);
    throw CaseInputError{"format " + number + (later ? " (written by version " + by + ")" : "") +
                             " is newer than this program reads (" + ours + ")",
                         "файл записан " + (later ? "версией программы " + by + " " : std::string()) + "в формате " +
                             number + ", более новом, чем формат " + ours + ", который читает эта версия"};
  }
}

CalculationMode ReadCaseMode(const Json& line) {
  if (!line.is_object()) throw CaseInputError{"a case must be a JSON object", "расчёт должен быть объектом JSON"};
  // Precedes the look at the mode, so that a file of a newer format with a mode unknown here is
  // reported as newer and not as having a wrong mode.
  CheckDocumentFormat(line);
  const auto mode = line.find("mode");
  if (mode == line.end()) throw CaseInputError{"mode is missing", "не указан режим расчёта"};
  if (!mode->is_string()) {
    throw CaseInputError{"mode must be \"simple\" or \"manual\"", "режим должен быть «simple» или «manual»"};
  }
  const std::string name = mode->get<std::string>();
  if (name != "simple" && name != "manual") {
    throw CaseInputError{"unknown mode \"" + QuotedText(name) + "\"", "неизвестный режим «" + QuotedText(name) + "»"};
  }
  return name == "manual" ? CalculationMode::kManual : CalculationMode::kSimple;
}

CaseLine ReadCaseLine(const Json& line, ControlTarget& target) {
  CaseLine result;
  result.mode = ReadCaseMode(line);
  for (const auto& [key, value] : line.items()) {
    if (key == "mode" || key == "format") {
      continue;  // read above
    } else if (key == "version") {
      if (!value.is_null() && !value.is_string()) {
        throw CaseInputError{"version must be a string", "версия программы должна быть строкой"};
      }
    } else if (key == "seed") {
      if (value.is_null()) continue;
      // A whole number from 2^63 up to 2^64 - 1 turns negative when taken as int64_t,
      // 18446744073709551615 becoming -1, so the test for less than 0 catches it too.
      if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 4294967295LL) {
        throw CaseInputError{"seed must be a whole number from 0 to 4294967295",
                             "начальное число («seed») должно быть целым числом от 0 до 4 294 967 295"};
      }
      result.seed = static_cast<uint32_t>(value.get<int64_t>());
    } else if (key == "separator") {
      if (value.is_null()) continue;
      if (!value.is_string()) {
        throw CaseInputError{"separator must be a string of one character",
                             "разделитель должен быть строкой из одного знака"};
      }
      const std::string separator = value.get<std::string>();
      // The string has to equal its own first character, which is a test of characters and not of
      // bytes, so a separator of several bytes in UTF-8 can pass.
      if (separator.empty() || FirstCharacter(separator) != separator) {
        throw CaseInputError{"separator must be one character", "разделитель должен быть одним знаком"};
      }
      result.separator = separator;
    } else if (key == "outlook") {
      if (value.is_null()) continue;
      result.outlook = ReadOutlookRequest(value);
    } else if (key == "sweep") {
      if (value.is_null()) continue;
      // Kept as raw JSON; nothing inside it is checked at this point.
      result.sweep = value;
    } else if (key == "controls") {
      if (value.is_null()) continue;
      if (!value.is_object())
        throw CaseInputError{"controls must be an object", "поля панели («controls») должны быть объектом JSON"};
      for (const auto& [name, override_value] : value.items()) ApplyOverride(target, name, override_value);
    } else {
      throw CaseInputError{"unknown field \"" + QuotedText(key) + "\"", "неизвестное поле «" + QuotedText(key) + "»"};
    }
  }
  // Can only be decided after the loop, because the two keys may come in either order. A null
  // "outlook" was skipped above and counts as missing here.
  if (result.sweep && !result.outlook) {
    throw CaseInputError{"sweep needs \"outlook\" next to it",
                         "рядом с подбором («sweep») должен быть прогноз («outlook»)"};
  }
  return result;
}

}  // namespace tarvela
