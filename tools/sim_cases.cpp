// sim_cases: writes COUNT varied tarvela-sim cases, the same ones for the
// same SEED, to compare two builds of the runner byte for byte:
//   build/tools/sim_cases 5000 1 > cases.jsonl
//   OLD/tarvela-sim cases.jsonl > old.out 2> old.err; NEW/tarvela-sim ... ; cmp
// Both modes; every case has a seed, so runs repeat; overrides of texts,
// labels, ticks, items, slider positions and enabled states, with some
// that the runner must refuse; small seeded outlooks and sweeps; now and
// then the beginner's questions.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "document/table_panel.h"

namespace {

using Json = nlohmann::ordered_json;

class CaseWriter {
 public:
  explicit CaseWriter(uint32_t seed) : random_(seed) {}

  Json Case() {
    if (Chance(0.001)) return Beginner();
    Json line = Json::object();
    line["mode"] = Chance(0.5) ? "simple" : "manual";
    line["seed"] = static_cast<uint32_t>(random_());
    if (Chance(0.8)) line["separator"] = Chance(0.7) ? "," : ".";
    Json controls = Json::object();
    const double share = Pick<double>({0.02, 0.1, 0.3});
    for (const tarvela::ControlState& control : panel_.definitions()) {
      if (Chance(share)) controls[control.name] = Override(control);
    }
    if (Chance(0.01)) controls["NoSuchControl"] = "1";
    if (!controls.empty()) line["controls"] = std::move(controls);
    if (Chance(0.15)) {
      line["outlook"] = Outlook();
      if (Chance(0.2)) line["sweep"] = Sweep(line["mode"] == "manual");
    }
    return line;
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

  template <typename T>
  T Pick(std::initializer_list<T> choices) {
    auto it = choices.begin();
    std::advance(it, std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random_));
    return *it;
  }

  int32_t Between(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random_); }

  // Texts near the interesting edges of the number entry and the counts.
  std::string Text() {
    switch (Between(0, 5)) {
      case 0: return std::to_string(Between(-5, 40));
      case 1:
        return std::to_string(Between(0, 100000)) + Pick<const char*>({",", "."}) + std::to_string(Between(0, 99));
      case 2: return std::to_string(Between(1, 9)) + "E" + std::to_string(Between(-30, 400));
      case 3:
        return Pick<std::string>({"", " ", "-", "x", "$FF", "0x10", "1 000", "3,17", "80,79", "2147483648", "+5"});
      case 4: return std::to_string(Between(0, 2000));
      default: return std::to_string(Between(1, 300)) + Pick<const char*>({",5", ".25", ",001", ""});
    }
  }

  Json Override(const tarvela::ControlState& control) {
    using tarvela::ControlKind;
    Json value;
    switch (control.kind) {
      case ControlKind::kTextBox:
      case ControlKind::kLabeledTextBox:
      case ControlKind::kLabel: value = Text(); break;
      case ControlKind::kCheckBox:
      case ControlKind::kRadioButton: value = Chance(0.6); break;
      case ControlKind::kDropDown:
        value = Chance(0.97)
                    ? control.items[static_cast<size_t>(Between(0, static_cast<int32_t>(control.items.size()) - 1))]
                    : std::string("9");
        break;
      case ControlKind::kSlider:
        value = Chance(0.97) ? Between(control.minimum, control.maximum) : control.maximum + 1;
        break;
      default: value = nullptr; break;
    }
    if (Chance(0.85)) return value;
    // The object form, with the field that fits the kind; now and then one
    // that does not, which the runner refuses.
    const char* field = control.kind == ControlKind::kDropDown ? "item"
                        : control.kind == ControlKind::kSlider ? "position"
                        : value.is_boolean()                   ? "checked"
                                                               : "text";
    if (Chance(0.05)) field = Pick<const char*>({"item", "position", "checked", "text", "colour"});
    Json fields = Json::object();
    if (!value.is_null()) fields[field] = value;
    if (Chance(0.7)) fields["enabled"] = Chance(0.5);
    return fields;
  }

  // A small outlook, seeded, so that its figures repeat.
  Json Outlook() {
    Json outlook = {{"runs", Between(1, 60)}, {"months", Between(1, 4)}, {"seed", static_cast<uint32_t>(random_())}};
    if (Chance(0.5)) outlook["withdrawal"] = Pick<double>({0, 10, 1e6});
    if (Chance(0.5)) outlook["goal"] = Pick<double>({300, 1e4, 1e15});
    return outlook;
  }

  // A sweep over a control the mode reads: a few values, now and then one
  // the control cannot hold or a range the runner refuses.
  Json Sweep(bool manual) {
    const std::string control =
        manual ? Pick<const char*>({"edt6", "edt10", "edt3", "edt4", "edt5", "TrackBar6", "LabeledEdit4"})
               : Pick<const char*>({"cbb1", "edt1", "cbb2", "LabeledEdit5"});
    if (Chance(0.5)) {
      Json values = Json::array();
      for (int32_t i = Between(1, 4); i > 0; --i) values.push_back(Between(-1, 40));
      return {{"control", control}, {"values", values}};
    }
    const int32_t from = Between(0, 20);
    return {
        {"control", control}, {"from", from}, {"to", from + Between(-2, 12)}, {"step", Pick<double>({0.5, 1, 3, 0})}};
  }

  // The beginner's questions, some left out, now and then a wrong answer.
  // Each line plays ten thousand runs a risk, so they are few and short.
  Json Beginner() {
    Json controls = Json::object();
    const auto ask = [&](const char* name, std::string answer) {
      if (Chance(0.7)) controls[name] = Chance(0.95) ? std::move(answer) : Text();
    };
    ask("bgnDeposit", std::to_string(Pick<int32_t>({50, 300, 1000, 25000})));
    ask("bgnTrades", std::to_string(Between(1, 6)));
    ask("bgnWin", std::to_string(Between(5, 40)));
    ask("bgnLoss", std::to_string(Between(5, 40)));
    ask("bgnLosing", std::to_string(Between(0, 9)));
    controls["bgnMonths"] = "1";
    ask("bgnRisk", std::to_string(Between(1, 10)));
    ask("bgnWithdrawal", Pick<const char*>({"0", "10", "100"}));
    controls["bgnSeed"] = std::to_string(static_cast<uint32_t>(random_()));
    return {{"mode", "beginner"}, {"separator", Pick<const char*>({",", "."})}, {"controls", controls}};
  }

  std::mt19937 random_;
  tarvela::TablePanel panel_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Usage: sim_cases COUNT SEED\n";
    return 2;
  }
  const long count = std::strtol(argv[1], nullptr, 10);
  CaseWriter writer(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)));
  for (long i = 0; i < count; ++i) std::cout << writer.Case().dump() << '\n';
  return 0;
}
