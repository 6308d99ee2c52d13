// The labels the runner reports after each calculation: those the
// calculation writes its results into.
#include "document/table_panel.h"

namespace tarvela {

const std::vector<std::string>& SimpleResultLabels() {
  static const std::vector<std::string> labels = {"Label23", "la1", "la2", "la3", "la4"};
  return labels;
}

const std::vector<std::string>& ManualResultLabels() {
  static const std::vector<std::string> labels = {"w1pp", "w2pp", "w3pp", "w4pp", "w1m",     "w2m",     "w3m",    "w4m",
                                                  "w1mm", "w2mm", "w3mm", "w4mm", "Label70", "Label71", "Label72"};
  return labels;
}

}  // namespace tarvela
