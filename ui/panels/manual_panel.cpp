#include "ui/panels/manual_panel.h"

#include <QList>
#include <QRadioButton>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

#include "calc/month/manual_month.h"
#include "calc/number/number_text.h"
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
    : QObject(frame), owner_(frame), log_(log), controls_(LayOut(ui_, frame), log) {
  FitCaptions(frame);
  ShowResetPicture(ui_.btn2);
  TabStopOnChosen(this, {ui_.rb1, ui_.rb2, ui_.rb3});
  Couple(ui_.TrackBar6, ui_.edt10, &ManualPanel::TrackBar6Change, &ManualPanel::edt10Change);
  Couple(ui_.TrackBar2, ui_.edt3, &ManualPanel::TrackBar2Change, &ManualPanel::edt3Change);
  Couple(ui_.TrackBar3, ui_.edt4, &ManualPanel::TrackBar3Change, &ManualPanel::edt4Change);
  Couple(ui_.TrackBar4, ui_.edt6, &ManualPanel::TrackBar4Change, &ManualPanel::edt6Change);
  ConnectHandler(ui_.chk13, &QCheckBox::clicked, this, owner_, &ManualPanel::chk13Click);
  ConnectHandler(ui_.btn2, &QPushButton::clicked, this, owner_, &ManualPanel::btn2Click);
  ConnectHandler(ui_.Button8, &QPushButton::clicked, this, owner_, &ManualPanel::Button8Click);
  // "reset" of either panel empties the shared log, and the run's lines go.
  connect(log_, &QPlainTextEdit::textChanged, this, [this] {
    if (log_->document()->isEmpty()) controls_.ForgetRunLog();
  });
}

void ManualPanel::Couple(QSlider* slider, QLineEdit* box, void (ManualPanel::*slider_change)(),
                         void (ManualPanel::*text_change)()) {
  const auto on_slider = [this, slider_change] {
    RunHandler(owner_, [this, slider_change] { (this->*slider_change)(); });
  };
  // A slider reports every change of its position, set by the program or the
  // user, and once more when a movement of the user's ends, whether or not
  // the position changed: after a key, a click on the track or a drag.
  connect(slider, &QSlider::valueChanged, this, on_slider);
  connect(slider, &QSlider::sliderReleased, this, on_slider);
  connect(slider, &QSlider::actionTriggered, this, [this, on_slider] { QTimer::singleShot(0, this, on_slider); });
  // A text box reports every change of its text, by the user or the program.
  ConnectHandler(box, &QLineEdit::textChanged, this, owner_, text_change);
}

void ManualPanel::SliderChange(QSlider* slider, QLineEdit* box) {
  const QString text = QString::fromStdString(FormatInt(slider->value()));
  if (box->text() != text) box->setText(text);  // an unchanged text reports nothing
}

void ManualPanel::TextChange(QLineEdit* box, QSlider* slider) {
  const int32_t value = std::clamp(ParseInt(box->text().toStdString()), slider->minimum(), slider->maximum());
  if (value != slider->value()) slider->setValue(value);  // reports the change to the slider's handler
}

void ManualPanel::chk13Click() {
  if (ui_.chk13->isChecked()) {
    ui_.TrackBar4->setEnabled(true);
    ui_.edt6->setEnabled(true);
  } else {
    ui_.edt6->setEnabled(false);
    ui_.TrackBar4->setEnabled(false);
  }
}

void ManualPanel::btn2Click() { log_->clear(); }

void ManualPanel::Button8Click() {
  controls_.BeginRun(InputValues(*owner_, CalculationMode::kManual));
  SimulateManualMonth(controls_, ProgramRandomSource());
  controls_.EndRun();
}

}  // namespace tarvela
