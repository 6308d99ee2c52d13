/*
 * Connects the panel's buttons to a run of the simulation and to the clearing of its results. A
 * run finishes any open edit, records the inputs, simulates on the controls and then closes the
 * run.
 */
#include "ui/panels/simple_panel.h"

#include <QTextDocument>

#include "calc/month/simple_month.h"
#include "ui/common/label_sizing.h"
#include "ui/common/message_boxes.h"
#include "ui/panels/input_captions.h"
#include "ui/panels/reset_picture.h"

namespace tarvela {

// LayOut runs while controls_ is initialised, and PanelView needs the widgets it creates, so
// controls_ must stay declared before view_.
SimplePanel::SimplePanel(QFrame* frame, QPlainTextEdit* log)
    : QObject(frame),
      owner_(frame),
      log_(log),
      controls_(LayOut(ui_, frame), log),
      view_(new PanelView(frame, CalculationMode::kSimple)) {
  FitCaptions(frame);
  ShowResetPicture(ui_.btn1);
  ConnectHandler(ui_.btn1, &QPushButton::clicked, this, owner_, &SimplePanel::btn1Click);
  ConnectHandler(ui_.Button1, &QPushButton::clicked, this, owner_, &SimplePanel::Button1Click);
  // "reset" of either panel empties the shared log, and the run's lines go.
  connect(log_, &QPlainTextEdit::textChanged, this, [this] {
    // textChanged also comes with each added line; only an empty log drops the run's lines.
    if (log_->document()->isEmpty()) controls_.ForgetRunLog();
  });
}

void SimplePanel::btn1Click() {
  log_->clear();
  for (QLabel* week : {ui_.la1, ui_.la2, ui_.la3, ui_.la4}) SetCaption(week, QStringLiteral("0"));
  controls_.UnmarkResults();
}

void SimplePanel::Button1Click() {
  view_->FinishEdit();
  controls_.BeginRun(InputValues(*owner_, CalculationMode::kSimple));
  SimulateSimpleMonth(controls_, ProgramRandomSource());
  controls_.EndRun();
}

}  // namespace tarvela
