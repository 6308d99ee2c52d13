// The simple-mode panel: its controls (from the form), the view of its
// behaviour (the enabling of the losing-trades group), "Расчитать" and
// "reset".
#pragma once

#include <QFrame>
#include <QObject>
#include <QPlainTextEdit>

#include "ui/panels/panel_view.h"
#include "ui/panels/widget_panel.h"
#include "ui_simple_panel.h"

namespace tarvela {

class SimplePanel : public QObject {
  Q_OBJECT

 public:
  // Lays the panel's controls out on `frame` (pnl2); `log` is the shared log.
  SimplePanel(QFrame* frame, QPlainTextEdit* log);

  const Ui::SimplePanel& ui() const { return ui_; }
  // The panel as its calculation reads it; the outlook, saving and
  // remembering read it so too. An edit in progress is finished first.
  const Panel& controls() const {
    view_->FinishEdit();
    return controls_;
  }
  // The panel as it shows now, a box being typed into as typed: for telling
  // whether it differs from its file without ending the user's edit.
  const Panel& controls_as_shown() const { return controls_; }
  // The last "Расчитать" that ended: the inputs and log lines a printout
  // shows beside the results.
  const std::optional<PanelRun>& last_run() const { return controls_.last_run(); }
  // Other inputs were put on the panel: its results say they are the
  // earlier inputs' (greyed, `why` in their tooltips) until the next
  // "Расчитать" begins or "reset" clears them.
  void MarkResultsEarlier(const QString& why) { controls_.MarkResultsEarlier(why); }
  bool results_earlier() const { return controls_.results_earlier(); }

  // What the user's ticks and picks do: the model's handlers, shown on the
  // controls.
  PanelView& view() const { return *view_; }
  void btn1Click();
  void Button1Click();

 private:
  Ui::SimplePanel ui_;
  QFrame* owner_;  // the panel: errors and notices belong to its window
  QPlainTextEdit* log_;
  WidgetPanel controls_;
  PanelView* view_;  // a child of the frame
};

}  // namespace tarvela
