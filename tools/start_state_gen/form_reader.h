// Reads a calculation panel's Designer form into the runner's table of
// controls. The window lays out the same form, so the runner and the window
// start from one source.
#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

#include "document/table_panel.h"

namespace tarvela {

// A form, or an entry of the start-up list, that the table cannot take; the
// message names the file and the line.
class FormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The controls below the form's top widget (the panel itself), in the
// form's order, which is the order the window creates them in. A text box
// with a label named after it plus "_EditLabel" is a labelled text box with
// that label's text as its caption; the label is no control of its own.
std::vector<ControlState> ReadPanelForm(const QString& path);

}  // namespace tarvela
