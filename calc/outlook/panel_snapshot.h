// A copy of what a calculation reads from its panel, taken on the window
// thread, so that the outlook's worker threads can play the month without
// touching the window.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/month/panel.h"
#include "calc/month/simulate_month.h"
#include "calc/number/extended.h"
#include "calc/panel_model/panel_model.h"

namespace tarvela {

struct ControlValue {
  std::string text;  // a text box's text, or a drop-down list's picked item
  bool checked = false;
  bool enabled = true;
  int32_t position = 0;
};

struct PanelSnapshot {
  std::map<std::string, ControlValue, std::less<>> controls;
};

// Reads every control that the mode's calculation reads, as the calculation
// reads it (texts of text boxes, picked items, ticks, enabling, positions).
PanelSnapshot TakeSnapshot(const Panel& panel, CalculationMode mode);
// The same of a panel's model (a list's picked item as its text).
PanelSnapshot TakeSnapshot(const PanelModel& panel, CalculationMode mode);

// The same panel with no losing day: the simple panel with "Включить
// имитацию появления лосей" unticked, the manual panel with no loss unit
// chosen. Either way the month's loss count is 0 and no number is drawn.
PanelSnapshot WithoutLosses(PanelSnapshot snapshot, CalculationMode mode);

// Whether the mode's calculation reads a value from the control: a text
// box's text, a drop-down list's picked item or a slider's position (not a
// tick, not the enabling alone).
bool ReadsValueOf(CalculationMode mode, std::string_view control);

// A panel over a snapshot, for playing months off the window thread. It
// discards log lines, counts notices and keeps the label texts that a
// calculation reads back (numbers are kept as numbers and written out only
// when read). Asking for a control the snapshot lacks is a fault of the
// program (std::logic_error).
class SnapshotPanel final : public Panel {
 public:
  explicit SnapshotPanel(const PanelSnapshot& snapshot);

  std::string Text(std::string_view control) const override;
  bool Checked(std::string_view control) const override;
  bool Enabled(std::string_view control) const override;
  int32_t Position(std::string_view control) const override;
  std::string PickedItem(std::string_view control) const override;
  void AppendLog(std::string_view) override {}
  void SetLabel(std::string_view label, std::string text) override;
  void SetLabelNumber(std::string_view label, Extended value) override;
  std::string LabelText(std::string_view label) const override;
  void ShowNotice(const std::string&) override { ++notices_; }
  bool KeepsLog() const override { return false; }

  // Notices shown since the last ClearOutput.
  int notices() const { return notices_; }
  // Forgets the notices and label texts: a new month starts.
  void ClearOutput();

 private:
  struct Label {
    std::string name;
    std::string text;
    Extended number = 0;
    bool is_number = false;
    bool written = false;  // in this month
  };

  const ControlValue& Find(std::string_view control) const;
  Label& LabelFor(std::string_view label);
  static size_t Bucket(std::string_view name) {
    return (name.size() * 7 + static_cast<unsigned char>(name.back()) * 3 + static_cast<unsigned char>(name[0])) %
           kBuckets;
  }

  // A month asks for a control a dozen times: the controls sit in a flat
  // list, found through a small open-addressed table of their places.
  static constexpr size_t kBuckets = 64;
  static constexpr uint8_t kEmpty = 0xFF;
  std::vector<std::pair<std::string, ControlValue>> controls_;
  uint8_t places_[kBuckets];
  std::vector<Label> labels_;
  size_t last_label_ = 0;  // the label written last
  int notices_ = 0;
};

}  // namespace tarvela
