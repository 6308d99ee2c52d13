// Builds the calculations' log lines in one reused buffer and appends each
// finished line to the panel's log. For a panel that keeps no log it builds
// nothing; the callers still compute every value they pass, unless they ask
// keeps() first.
#pragma once

#include <string>
#include <string_view>

#include "calc/month/panel.h"
#include "calc/number/extended.h"
#include "calc/number/number_text.h"

namespace tarvela {

class LogWriter {
 public:
  explicit LogWriter(Panel& panel) : panel_(panel), keep_(panel.KeepsLog()) {
    if (keep_) line_.reserve(160);
  }

  // A whole line as it stands.
  void Line(std::string_view text) {
    if (keep_) panel_.AppendLog(text);
  }
  // prefix followed by FormatReal(value).
  void Line(std::string_view prefix, Extended value) {
    Start(prefix);
    AddReal(value);
    Finish();
  }

  // A line made of pieces; nothing reaches the log before Finish.
  void Start(std::string_view text) {
    if (keep_) line_.assign(text);
  }
  void AddText(std::string_view text) {
    if (keep_) line_.append(text);
  }
  void AddReal(Extended value) {
    if (keep_) AppendReal(line_, value);
  }
  void AddInt(int32_t value) {
    if (keep_) AppendInt(line_, value);
  }
  void Finish() {
    if (keep_) panel_.AppendLog(line_);
  }

  // Whether lines reach a log: values computed only to be shown need not
  // be computed otherwise.
  bool keeps() const { return keep_; }

 private:
  Panel& panel_;
  const bool keep_;
  std::string line_;
};

}  // namespace tarvela
