// Builds the calculations' log lines in one reused buffer and appends each
// finished line to the panel's log.
#pragma once

#include <string>
#include <string_view>

#include "calc/extended.h"
#include "calc/number_text.h"
#include "calc/panel.h"

namespace tarvela {

class LogWriter {
 public:
  explicit LogWriter(Panel& panel) : panel_(panel) { line_.reserve(160); }

  // A whole line as it stands.
  void Line(std::string_view text) { panel_.AppendLog(text); }
  // prefix followed by FormatReal(value).
  void Line(std::string_view prefix, Extended value) {
    Start(prefix);
    AddReal(value);
    Finish();
  }

  // A line made of pieces; nothing reaches the log before Finish.
  void Start(std::string_view text) { line_.assign(text); }
  void AddText(std::string_view text) { line_.append(text); }
  void AddReal(Extended value) { AppendReal(line_, value); }
  void AddInt(int32_t value) { AppendInt(line_, value); }
  void Finish() { panel_.AppendLog(line_); }

 private:
  Panel& panel_;
  std::string line_;
};

}  // namespace tarvela
