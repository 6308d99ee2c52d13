// A calculation panel's controls as the view of its PanelModel: each action
// of the user's (an edit of a text box, a click on a tick, a pick, a step of
// a slider and the movement's end, the edit's end) goes to the model, and
// the controls then show what the model left. The controls hold the state
// between actions, as whatever else sets them (an opened document, the
// remembered inputs) left it; the model reads it from them first.
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <string_view>
#include <vector>

#include "calc/month/simulate_month.h"
#include "calc/panel_model/panel_model.h"

namespace tarvela {

class PanelView : public QObject {
  Q_OBJECT

 public:
  // Views the panel laid out below `root`, whose controls are the mode's
  // controls of the panels' start table.
  PanelView(QWidget* root, CalculationMode mode);

  // The edit of a text box ends, as when it loses the keyboard: anything
  // that reads the panel calls this first, so that it reads what the
  // handlers leave.
  void FinishEdit();
  // The panel as it stands now, with any edit finished.
  PanelModel Model();

  // The view of the panel below `root` (a child of it): a fault of the
  // program when it has none.
  static PanelView& Of(const QWidget& root);
  // FinishEdit on the view of the panel below `root`, if it has one.
  static void FinishEditBelow(const QWidget& root);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs one action of the user's on the control `acted`: reads every other
  // control into the model, applies the action and shows the result, the
  // state it reached before an error included; the error then shows in the
  // error box.
  void Act(std::string_view acted, const std::function<void(PanelModel&)>& action);
  void Read(std::string_view except);
  void Show();
  void Connect();

  QWidget* root_;
  PanelModel model_;
  std::vector<QWidget*> widgets_;  // widgets_[i] shows model_.controls()[i]
  bool showing_ = false;           // the controls report what Show set: not the user's
};

}  // namespace tarvela
