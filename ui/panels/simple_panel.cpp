#include "ui/panels/simple_panel.h"

#include <QTextDocument>

#include "calc/month/simple_month.h"
#include "ui/common/label_sizing.h"
#include "ui/common/message_boxes.h"
#include "ui/panels/input_captions.h"
#include "ui/panels/reset_picture.h"

namespace tarvela {

SimplePanel::SimplePanel(QFrame* frame, QPlainTextEdit* log)
    : QObject(frame), owner_(frame), log_(log), controls_(LayOut(ui_, frame), log) {
  FitCaptions(frame);
  ShowResetPicture(ui_.btn1);
  ConnectHandler(ui_.chk9, &QCheckBox::clicked, this, owner_, &SimplePanel::chk9Click);
  ConnectHandler(ui_.cbb2, &QComboBox::activated, this, owner_, &SimplePanel::cbb2Change);
  ConnectHandler(ui_.btn1, &QPushButton::clicked, this, owner_, &SimplePanel::btn1Click);
  ConnectHandler(ui_.Button1, &QPushButton::clicked, this, owner_, &SimplePanel::Button1Click);
  // "reset" of either panel empties the shared log, and the run's lines go.
  connect(log_, &QPlainTextEdit::textChanged, this, [this] {
    if (log_->document()->isEmpty()) controls_.ForgetRunLog();
  });
}

void SimplePanel::chk9Click() {
  const bool on = ui_.chk9->isChecked();
  for (QWidget* control :
       {static_cast<QWidget*>(ui_.Label10), static_cast<QWidget*>(ui_.cbb2), static_cast<QWidget*>(ui_.Label11),
        static_cast<QWidget*>(ui_.Label12), static_cast<QWidget*>(ui_.edt1), static_cast<QWidget*>(ui_.chk10),
        static_cast<QWidget*>(ui_.chk11)}) {
    control->setEnabled(on);
  }
}

void SimplePanel::cbb2Change() {
  const bool percentage = ui_.cbb2->currentIndex() == 0;
  ui_.Label11->setEnabled(percentage);
  ui_.edt1->setEnabled(percentage);
}

void SimplePanel::btn1Click() {
  log_->clear();
  for (QLabel* week : {ui_.la1, ui_.la2, ui_.la3, ui_.la4}) SetCaption(week, QStringLiteral("0"));
  controls_.UnmarkResults();
}

void SimplePanel::Button1Click() {
  controls_.BeginRun(InputValues(*owner_, CalculationMode::kSimple));
  SimulateSimpleMonth(controls_, ProgramRandomSource());
  controls_.EndRun();
}

}  // namespace tarvela
