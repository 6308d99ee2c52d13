#include "ui/panels/manual_panel.h"

#include <QList>
#include <QRadioButton>
#include <QTextDocument>

#include "calc/month/manual_month.h"
#include "ui/common/label_sizing.h"
#include "ui/common/message_boxes.h"
#include "ui/panels/input_captions.h"
#include "ui/panels/reset_picture.h"

namespace tarvela {

namespace {

// Tab enters a group of radio buttons at the chosen one (the first when none
// is chosen), and the arrow keys move the choice within the group.
void TabStopOnChosen(QObject* context, const QList<QRadioButton*>& group) {
  const auto update = [group] {
    QRadioButton* stop = group.front();
    for (QRadioButton* button : group) {
      if (button->isChecked()) stop = button;
    }
    for (QRadioButton* button : group) button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
  };
  for (QRadioButton* button : group) QObject::connect(button, &QRadioButton::toggled, context, update);
  update();
}

}  // namespace

ManualPanel::ManualPanel(QFrame* frame, QPlainTextEdit* log)
    : QObject(frame),
      owner_(frame),
      log_(log),
      controls_(LayOut(ui_, frame), log),
      view_(new PanelView(frame, CalculationMode::kManual)) {
  FitCaptions(frame);
  ShowResetPicture(ui_.btn2);
  TabStopOnChosen(this, {ui_.rb1, ui_.rb2, ui_.rb3});
  ConnectHandler(ui_.btn2, &QPushButton::clicked, this, owner_, &ManualPanel::btn2Click);
  ConnectHandler(ui_.Button8, &QPushButton::clicked, this, owner_, &ManualPanel::Button8Click);
  // "reset" of either panel empties the shared log, and the run's lines go.
  connect(log_, &QPlainTextEdit::textChanged, this, [this] {
    if (log_->document()->isEmpty()) controls_.ForgetRunLog();
  });
}

void ManualPanel::btn2Click() { log_->clear(); }

void ManualPanel::Button8Click() {
  view_->FinishEdit();
  controls_.BeginRun(InputValues(*owner_, CalculationMode::kManual));
  SimulateManualMonth(controls_, ProgramRandomSource());
  controls_.EndRun();
}

}  // namespace tarvela
