/*
 * Reads and writes a panel's Qt controls by object name, and records which log lines belong to
 * which calculation. The controls are indexed once, at construction; the readers and SetLabel
 * reach them through Get, which throws on a wrong name or class. BeginRun and EndRun bracket a
 * calculation: in between, AppendLog also copies its lines into running_, which EndRun moves to
 * last_run_. SetLabel gathers the result labels that MarkResultsEarlier greys and UnmarkResults
 * restores.
 */
#include "ui/panels/widget_panel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTextDocument>
#include <stdexcept>

#include "ui/common/label_sizing.h"
#include "ui/common/message_boxes.h"

namespace tarvela {

namespace {
QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

WidgetPanel::WidgetPanel(QWidget* root, QPlainTextEdit* log) : root_(root), log_(log) {
  // A snapshot of the names: a control created or renamed afterwards is not found. Of two controls
  // with the same name the later one replaces the earlier.
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (!widget->objectName().isEmpty()) controls_.insert(widget->objectName(), widget);
  }
}

QWidget* WidgetPanel::Find(std::string_view name) const { return controls_.value(ToQString(name), nullptr); }

std::string WidgetPanel::Text(std::string_view control) const { return Get<QLineEdit>(control)->text().toStdString(); }

bool WidgetPanel::Checked(std::string_view control) const { return Get<QAbstractButton>(control)->isChecked(); }

bool WidgetPanel::Enabled(std::string_view control) const { return Get<QWidget>(control)->isEnabled(); }

int32_t WidgetPanel::Position(std::string_view control) const { return Get<QSlider>(control)->value(); }

std::string WidgetPanel::PickedItem(std::string_view control) const {
  return Get<QComboBox>(control)->currentText().toStdString();
}

void WidgetPanel::AppendLog(std::string_view line) {
  // A calculation's lines are no typing to undo: kept in the undo history,
  // every line would hold memory until "reset", and Ctrl+Z would take the
  // month apart line by line.
  QTextDocument* document = log_->document();
  const bool undo = document->isUndoRedoEnabled();
  // Switching the history off also empties it, so typing from before this line can no longer be
  // undone either.
  document->setUndoRedoEnabled(false);
  log_->appendPlainText(ToQString(line));
  document->setUndoRedoEnabled(undo);
  // One entry per line of text: "a\nb" adds two. Outside a run the text reaches the log alone.
  if (running_) running_->log_lines << ToQString(line).split(QLatin1Char('\n'));
}

void WidgetPanel::BeginRun(QStringList inputs) {
  UnmarkResults();
  // A run begun but never ended is dropped here, together with its lines.
  running_ = PanelRun{std::move(inputs), {}};
}

void WidgetPanel::MarkResultsEarlier(const QString& why) {
  results_earlier_ = true;
  // As a paragraph: a tooltip wraps it, as wide as a screen or not.
  const QString tip = QStringLiteral("<p>%1</p>").arg(why.toHtmlEscaped());
  for (QWidget* result : results_) {
    result->setEnabled(false);
    result->setToolTip(tip);
  }
}

void WidgetPanel::UnmarkResults() {
  if (!results_earlier_) return;
  results_earlier_ = false;
  for (QWidget* result : results_) {
    result->setEnabled(true);
    result->setToolTip(QString());
  }
}

void WidgetPanel::EndRun() {
  if (running_) last_run_ = std::move(running_);
  // A moved-from optional still holds a value: without the reset, AppendLog would go on recording
  // after the run.
  running_.reset();
}

void WidgetPanel::ForgetRunLog() {
  // The inputs stay, so the run still counts as done, with no lines.
  if (last_run_) last_run_->log_lines.clear();
  if (running_) running_->log_lines.clear();
}

void WidgetPanel::SetLabel(std::string_view label, std::string text) {
  auto* result = Get<QLabel>(label);
  if (!results_.contains(result)) results_ << result;
  SetCaption(result, QString::fromStdString(text));
}

std::string WidgetPanel::LabelText(std::string_view label) const { return Get<QLabel>(label)->text().toStdString(); }

void WidgetPanel::ShowNotice(const std::string& text) { Messages().ShowNotice(root_, QString::fromStdString(text)); }

void WatchInputs(QWidget* root, QObject* context, const std::function<void()>& changed) {
  for (auto* box : root->findChildren<QLineEdit*>()) QObject::connect(box, &QLineEdit::textChanged, context, changed);
  for (auto* button : root->findChildren<QAbstractButton*>()) {
    // A button that is not checkable has no state to toggle.
    if (button->isCheckable()) QObject::connect(button, &QAbstractButton::toggled, context, changed);
  }
  for (auto* list : root->findChildren<QComboBox*>()) {
    QObject::connect(list, &QComboBox::currentIndexChanged, context, changed);
  }
  for (auto* slider : root->findChildren<QSlider*>())
    QObject::connect(slider, &QSlider::valueChanged, context, changed);
}

}  // namespace tarvela
