// What a calculation may do with its panel. The window binds these to its
// controls; the headless runner and the tests bind them to a table of texts
// and states. Controls and labels are named as on the panels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/number/extended.h"
#include "calc/number/number_text.h"

namespace tarvela {

class Panel {
 public:
  virtual ~Panel() = default;

  // The current text of a text box or labelled text box.
  virtual std::string Text(std::string_view control) const = 0;
  // Whether a check box is ticked or a radio button chosen.
  virtual bool Checked(std::string_view control) const = 0;
  virtual bool Enabled(std::string_view control) const = 0;
  // The position of a slider.
  virtual int32_t Position(std::string_view control) const = 0;
  // The text of the picked item of a drop-down list.
  virtual std::string PickedItem(std::string_view control) const = 0;

  // Appends a whole line at the end of the log.
  virtual void AppendLog(std::string_view line) = 0;
  virtual void SetLabel(std::string_view label, std::string text) = 0;
  virtual std::string LabelText(std::string_view label) const = 0;
  // Shows a modal notice; returns when the user has closed it.
  virtual void ShowNotice(const std::string& text) = 0;

  // Sets a label to FormatReal(value). A panel whose labels nobody looks at
  // may keep the number and write its text only when it is read back.
  virtual void SetLabelNumber(std::string_view label, Extended value) { SetLabel(label, FormatReal(value)); }
  // False for a panel that discards its log: the calculations then build no
  // log lines. Every number a line would show is still computed, so errors
  // arise exactly where they would.
  virtual bool KeepsLog() const { return true; }
};

}  // namespace tarvela
