/*
 * Copies the controls a calculation mode reads into a PanelSnapshot, and answers a month's reads
 * from that copy. One table per mode names the controls and the kind of read each needs;
 * TakeSnapshot and ReadsValueOf both go by these tables. A SnapshotPanel then indexes its own copy
 * of the controls once, in its constructor, and looks them up by name through a hash table. Labels
 * written during a month are kept for reading back until ClearOutput, which has to run between
 * months so that no notice or label carries over.
 */
#include "calc/outlook/panel_snapshot.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "calc/number/number_text.h"

namespace tarvela {

namespace {

// What a calculation asks of one control.
enum Reads : unsigned { kText = 1, kItem = 2, kTick = 4, kEnabling = 8, kPosition = 16 };

// The reads are Reads bits or-ed together: edt1 has kText | kEnabling, 1 + 8 = 9.
struct ControlRead {
  const char* name;
  unsigned reads;
};

// A control the simple calculation asks for must be listed here, or Find throws in the middle of a
// month.
constexpr ControlRead kSimpleReads[] = {
    {"LabeledEdit1", kText},
    {"LabeledEdit2", kText},
    {"LabeledEdit5", kText},
    {"cbb1", kItem},
    {"chk9", kTick},
    {"edt1", kText | kEnabling},
    {"cbb2", kItem},
    {"chk11", kTick},
    // the log's check boxes
    {"chk6", kTick},
    {"chk1", kTick},
    {"chk2", kTick},
    {"chk3", kTick},
    {"chk4", kTick},
    {"chk5", kTick},
    {"chk8", kTick},
    {"chk10", kTick},
    {"chk7", kTick},
};

constexpr ControlRead kManualReads[] = {
    {"LabeledEdit3", kText}, {"LabeledEdit6", kText}, {"LabeledEdit4", kText},  {"rb1", kTick},   {"rb2", kTick},
    {"rb3", kTick},          {"edt5", kText},         {"TrackBar6", kPosition}, {"edt10", kText}, {"edt3", kText},
    {"edt4", kText},         {"chk13", kTick},        {"edt6", kText},
};

// One body serves both Panel and PanelModel, which only need reader methods of the same names.
// Fields not asked for keep their ControlValue defaults.
template <typename Reader, size_t N>
PanelSnapshot Read(const Reader& panel, const ControlRead (&reads)[N]) {
  PanelSnapshot snapshot;
  for (const ControlRead& read : reads) {
    ControlValue value;
    if (read.reads & kText) value.text = panel.Text(read.name);
    // Shares the text field with kText, so no control may ask for both.
    if (read.reads & kItem) value.text = panel.PickedItem(read.name);
    if (read.reads & kTick) value.checked = panel.Checked(read.name);
    if (read.reads & kEnabling) value.enabled = panel.Enabled(read.name);
    if (read.reads & kPosition) value.position = panel.Position(read.name);
    snapshot.controls.emplace(read.name, std::move(value));
  }
  return snapshot;
}

unsigned ReadsOf(CalculationMode mode, std::string_view control) {
  const auto find = [control](const auto& reads) -> unsigned {
    for (const ControlRead& read : reads) {
      if (control == read.name) return read.reads;
    }
    // An unlisted control has no read bits, so ReadsValueOf answers false for it.
    return 0;
  };
  return mode == CalculationMode::kSimple ? find(kSimpleReads) : find(kManualReads);
}

// Names are a few bytes long: a plain loop beats a call of memcmp.
inline bool SameName(const std::string& name, std::string_view wanted) {
  if (name.size() != wanted.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] != wanted[i]) return false;
  }
  return true;
}

}  // namespace

PanelSnapshot TakeSnapshot(const Panel& panel, CalculationMode mode) {
  return mode == CalculationMode::kSimple ? Read(panel, kSimpleReads) : Read(panel, kManualReads);
}

PanelSnapshot TakeSnapshot(const PanelModel& panel, CalculationMode mode) {
  return mode == CalculationMode::kSimple ? Read(panel, kSimpleReads) : Read(panel, kManualReads);
}

// Works on its by-value copy, so the caller's snapshot stays as it was. The mode must be the one
// the snapshot was taken in: operator[] would otherwise add a default entry for a missing name.
PanelSnapshot WithoutLosses(PanelSnapshot snapshot, CalculationMode mode) {
  if (mode == CalculationMode::kSimple) {
    snapshot.controls["chk9"].checked = false;
  } else {
    for (const char* unit : {"rb1", "rb2", "rb3"}) snapshot.controls[unit].checked = false;
  }
  return snapshot;
}

bool ReadsValueOf(CalculationMode mode, std::string_view control) {
  // For edt1, 9 & 19 leaves kText, so true; for chk9, 4 & 19 is 0, so false.
  return (ReadsOf(mode, control) & (kText | kItem | kPosition)) != 0;
}

SnapshotPanel::SnapshotPanel(const PanelSnapshot& snapshot) {
  std::fill(std::begin(places_), std::end(places_), kEmpty);
  for (const auto& [name, value] : snapshot.controls) {
    // At most 32 controls go into the 64 buckets, so every probe meets an empty one and ends.
    // Bucket reads the first and last character, hence no empty names.
    if (name.empty() || controls_.size() >= kBuckets / 2) throw std::logic_error("a snapshot of an unknown panel");
    // cbb1 and chk1 both hash to 274 % 64 = 18; chk1 comes later in the map's order and moves on
    // to 19.
    size_t bucket = Bucket(name);
    while (places_[bucket] != kEmpty) bucket = (bucket + 1) % kBuckets;
    places_[bucket] = static_cast<uint8_t>(controls_.size());
    controls_.emplace_back(name, value);
  }
  labels_.reserve(16);
}

const ControlValue& SnapshotPanel::Find(std::string_view control) const {
  if (!control.empty()) {
    for (size_t bucket = Bucket(control); places_[bucket] != kEmpty; bucket = (bucket + 1) % kBuckets) {
      const auto& [name, value] = controls_[places_[bucket]];
      if (SameName(name, control)) return value;
    }
  }
  throw std::logic_error("the snapshot has no control " + std::string(control));
}

std::string SnapshotPanel::Text(std::string_view control) const { return Find(control).text; }
bool SnapshotPanel::Checked(std::string_view control) const { return Find(control).checked; }
bool SnapshotPanel::Enabled(std::string_view control) const { return Find(control).enabled; }
int32_t SnapshotPanel::Position(std::string_view control) const { return Find(control).position; }
std::string SnapshotPanel::PickedItem(std::string_view control) const { return Find(control).text; }

// The reference holds only until a new label is added, which may move the list; the setters use it
// at once.
SnapshotPanel::Label& SnapshotPanel::LabelFor(std::string_view label) {
  // Labels are mostly written in the order they were first written: the
  // last one again, or the one after it.
  for (const size_t place : {last_label_, last_label_ + 1}) {
    if (place < labels_.size() && SameName(labels_[place].name, label)) {
      last_label_ = place;
      labels_[place].written = true;
      return labels_[place];
    }
  }
  // The member itself is the loop counter: if nothing matches it ends at labels_.size(), the very
  // place the new label takes below.
  for (last_label_ = 0; last_label_ < labels_.size(); ++last_label_) {
    Label& known = labels_[last_label_];
    if (SameName(known.name, label)) {
      known.written = true;
      return known;
    }
  }
  labels_.push_back(Label{std::string(label), {}, 0, false, true});
  return labels_.back();
}

void SnapshotPanel::SetLabel(std::string_view label, std::string text) {
  Label& target = LabelFor(label);
  target.text = std::move(text);
  target.is_number = false;
}

void SnapshotPanel::SetLabelNumber(std::string_view label, Extended value) {
  Label& target = LabelFor(label);
  target.number = value;
  // Any older text stays in the entry; this flag makes LabelText format the number instead.
  target.is_number = true;
}

std::string SnapshotPanel::LabelText(std::string_view label) const {
  for (const Label& known : labels_) {
    // An entry left from an earlier month counts as missing until it is written again.
    if (known.written && SameName(known.name, label)) return known.is_number ? FormatReal(known.number) : known.text;
  }
  throw std::logic_error("the calculation read the label " + std::string(label) + " before writing it");
}

void SnapshotPanel::ClearOutput() {
  // The entries stay, unwritten, so that the next month makes none anew.
  for (Label& label : labels_) label.written = false;
  notices_ = 0;
}

}  // namespace tarvela
