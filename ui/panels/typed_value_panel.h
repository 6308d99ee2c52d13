// A hidden copy of a calculation panel, built from the same form with the
// same handlers, on which a value is entered as the user enters it: what its
// handlers move (a text box its slider, a list the percentage field's
// enabling) moves, and the user's own panel stays as it is. The risk
// sweep reads each of its values from it.
#pragma once

#include <QFrame>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "calc/month/simulate_month.h"
#include "calc/outlook/outlook.h"
#include "calc/outlook/panel_snapshot.h"

namespace tarvela {

class ManualPanel;
class SimplePanel;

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
  // `live` is the panel's frame (pnl2 or pnl4); it must outlive this.
  TypedValuePanel(const QFrame& live, CalculationMode mode);
  ~TypedValuePanel();
  TypedValuePanel(const TypedValuePanel&) = delete;
  TypedValuePanel& operator=(const TypedValuePanel&) = delete;

  CalculationMode mode() const { return mode_; }

  // The fields a sweep may set on the live panel as it is now: those whose
  // value the calculation reads once their tick is on.
  std::vector<TypedInput> Inputs();

  // What the calculation reads from the live panel with the input's tick
  // ticked (a click) and `value` entered: a list's item picked, a text box's
  // whole text typed over. Where the handlers write another text back (a
  // value beyond the slider's end moves the slider there), the value is
  // typed once more, as a user would: the slider then stands at its end and
  // the box keeps it. A handler's error is thrown (CalcError).
  PanelSnapshot With(const TypedInput& input, const std::string& value);
  // The hidden copy as the last With left it, as the program's document
  // (the case line) with those outlook settings.
  std::string Document(const OutlookSettings& outlook) const;

 private:
  // The scratch panel as the live one is, as far as its document goes.
  void CopyLive();

  const QFrame& live_;
  const CalculationMode mode_;
  std::unique_ptr<QFrame> frame_;  // never shown
  QPlainTextEdit log_;
  SimplePanel* simple_ = nullptr;  // children of frame_
  ManualPanel* manual_ = nullptr;
};

}  // namespace tarvela
