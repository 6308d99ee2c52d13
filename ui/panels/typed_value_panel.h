// Values a sweep enters into a calculation panel, as the user enters them:
// into a copy of the panel's model, so that what its handlers move (a text
// box its slider, a list the percentage field's enabling) moves, and the
// user's own panel stays as it is. The risk sweep reads each of its values
// from it.
#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "calc/month/simulate_month.h"
#include "calc/outlook/outlook.h"
#include "calc/outlook/panel_snapshot.h"
#include "calc/panel_model/panel_model.h"

namespace tarvela {

// A field of the panel whose number a sweep may set.
struct TypedInput {
  std::string control;  // the text box or list the value goes into
  QString caption;      // as the panel names it
  std::string tick;     // a check box the value counts only with: ticked first; empty: none
  QStringList items;    // a list's items; empty for a text box, which takes whole numbers
  QString current;      // what the live panel holds now
};

class TypedValuePanel {
 public:
  // `live` is the panel's frame (pnl2 or pnl4) with its view; it must
  // outlive this.
  TypedValuePanel(const QFrame& live, CalculationMode mode);

  CalculationMode mode() const { return mode_; }

  // The fields a sweep may set on the live panel as it is now (an edit in
  // progress finished): those whose value the calculation reads once their
  // tick is on.
  std::vector<TypedInput> Inputs();

  // What the calculation reads from the live panel with `value` entered into
  // the input as a user enters it (EnterValue: the tick clicked, a list's
  // item picked, a text box's whole text replaced in one edit and left, typed once
  // more where the handlers wrote another text back). A handler's error is
  // thrown (CalcError).
  PanelSnapshot With(const TypedInput& input, const std::string& value);
  // The panel as the last With left it, as the program's document (the case
  // line) with those outlook settings.
  std::string Document(const OutlookSettings& outlook) const;

 private:
  const QFrame& live_;
  const CalculationMode mode_;
  std::optional<PanelModel> entered_;  // the last With's
};

}  // namespace tarvela
