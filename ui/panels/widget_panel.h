// The calculations' panel operations bound to the real controls of a panel,
// found by their object names, and to the shared log.
#pragma once

#include <QFrame>
#include <QHash>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "calc/month/panel.h"

namespace tarvela {

// A panel's last "Расчитать": its inputs as they were (InputValues) and
// the log lines it appended, none once the log was cleared since.
struct PanelRun {
  QStringList inputs;
  QStringList log_lines;
};

class WidgetPanel : public Panel {
 public:
  // Every named control below root is reachable by its name.
  WidgetPanel(QWidget* root, QPlainTextEdit* log);

  std::string Text(std::string_view control) const override;
  bool Checked(std::string_view control) const override;
  bool Enabled(std::string_view control) const override;
  int32_t Position(std::string_view control) const override;
  std::string PickedItem(std::string_view control) const override;
  void AppendLog(std::string_view line) override;
  void SetLabel(std::string_view label, std::string text) override;
  std::string LabelText(std::string_view label) const override;
  void ShowNotice(const std::string& text) override;

  // The control of that name and class; a fault of the program when the
  // panel has none.
  template <typename T>
  T* Get(std::string_view name) const;

  // A calculation from `inputs` starts: the log lines appended until it
  // ends are its own. Only one that ends replaces the last run: a refused
  // one changed no result.
  void BeginRun(QStringList inputs);
  void EndRun();
  // The log was emptied: the last run's lines are no longer there.
  void ForgetRunLog();
  const std::optional<PanelRun>& last_run() const { return last_run_; }

  // Other inputs were put on the panel (a file opened into it): the
  // results the calculations wrote are greyed, `why` in their tooltips,
  // until the next run begins or UnmarkResults.
  void MarkResultsEarlier(const QString& why);
  void UnmarkResults();
  bool results_earlier() const { return results_earlier_; }

 private:
  QWidget* Find(std::string_view name) const;

  QWidget* root_;
  QHash<QString, QWidget*> controls_;
  QPlainTextEdit* log_;
  std::optional<PanelRun> running_, last_run_;
  QList<QWidget*> results_;  // the labels the calculations wrote, in order
  bool results_earlier_ = false;
};

// Calls `changed` whenever an input below `root` changes: a text box's
// text, a tick, a list's item or a slider's position, by the user or the
// program.
void WatchInputs(QWidget* root, QObject* context, const std::function<void()>& changed);

template <typename T>
T* WidgetPanel::Get(std::string_view name) const {
  T* widget = qobject_cast<T*>(Find(name));
  if (widget == nullptr) throw std::logic_error("the panel has no control " + std::string(name) + " of that kind");
  return widget;
}

// Lays a Designer form out on `frame` and returns the frame: a panel's
// members build the form first and then bind the controls it made.
template <typename Form>
QWidget* LayOut(Form& form, QFrame* frame) {
  form.setupUi(frame);
  return frame;
}

}  // namespace tarvela
