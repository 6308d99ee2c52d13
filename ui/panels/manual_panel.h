// The manual-mode panel: its controls (from the form), the four sliders each
// mirrored by a text box, the risk option's enabling, "Расчитать" and
// "reset".
#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QSlider>

#include "ui/panels/widget_panel.h"
#include "ui_manual_panel.h"

namespace tarvela {

class ManualPanel : public QObject {
  Q_OBJECT

 public:
  // Lays the panel's controls out on `frame` (pnl4); `log` is the shared log.
  ManualPanel(QFrame* frame, QPlainTextEdit* log);

  const Ui::ManualPanel& ui() const { return ui_; }
  // The panel as its calculation reads it; the outlook reads it so too.
  const Panel& controls() const { return controls_; }
  // The last "Расчитать" that ended: the inputs and log lines a printout
  // shows beside the results.
  const std::optional<PanelRun>& last_run() const { return controls_.last_run(); }
  // Other inputs were put on the panel: its results say they are the
  // earlier inputs' (greyed, `why` in their tooltips) until the next
  // "Расчитать" begins.
  void MarkResultsEarlier(const QString& why) { controls_.MarkResultsEarlier(why); }
  bool results_earlier() const { return controls_.results_earlier(); }

  void TrackBar6Change() { SliderChange(ui_.TrackBar6, ui_.edt10); }
  void TrackBar2Change() { SliderChange(ui_.TrackBar2, ui_.edt3); }
  void TrackBar3Change() { SliderChange(ui_.TrackBar3, ui_.edt4); }
  void TrackBar4Change() { SliderChange(ui_.TrackBar4, ui_.edt6); }
  void edt10Change() { TextChange(ui_.edt10, ui_.TrackBar6); }
  void edt3Change() { TextChange(ui_.edt3, ui_.TrackBar2); }
  void edt4Change() { TextChange(ui_.edt4, ui_.TrackBar3); }
  void edt6Change() { TextChange(ui_.edt6, ui_.TrackBar4); }
  void chk13Click();
  void btn2Click();
  void Button8Click();

 private:
  // The slider's position written into its text box.
  static void SliderChange(QSlider* slider, QLineEdit* box);
  // The text box's number, clamped, moved onto its slider.
  static void TextChange(QLineEdit* box, QSlider* slider);
  void Couple(QSlider* slider, QLineEdit* box, void (ManualPanel::*slider_change)(),
              void (ManualPanel::*text_change)());

  Ui::ManualPanel ui_;
  QFrame* owner_;  // the panel: errors and notices belong to its window
  QPlainTextEdit* log_;
  WidgetPanel controls_;
};

}  // namespace tarvela
