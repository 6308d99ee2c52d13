#include "ui/print/panel_printout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "document/saved_controls.h"
#include "ui/outlook/outlook_settings_fields.h"
#include "ui/panels/input_captions.h"
#include "ui/print/printout_writer.h"

namespace tarvela {

namespace {

const QWidget& Named(const QWidget& panel, const QString& name) {
  const auto* widget = panel.findChild<const QWidget*>(name);
  if (widget == nullptr) throw std::logic_error("the panel has no control " + name.toStdString());
  return *widget;
}

QString LabelText(const QWidget& panel, const QString& name) {
  const auto* label = qobject_cast<const QLabel*>(&Named(panel, name));
  return label != nullptr ? label->text() : QString();
}

// The inputs the document keeps, labels (kept for their greying) aside:
// those `run` read, an input changed since with its value now; true in
// `changed` when any was.
std::vector<QStringList> Inputs(const QWidget& panel, CalculationMode mode, const std::optional<PanelRun>& run,
                                bool& changed) {
  std::vector<QStringList> rows;
  QStringList captions;
  for (const SavedControl& saved : SavedControls(mode)) captions << InputCaption(panel, saved.name);
  const QStringList now = InputValues(panel, mode);
  changed = false;
  qsizetype input = 0;
  for (const SavedControl& saved : SavedControls(mode)) {
    if (saved.kind == ControlKind::kLabel) continue;
    QString caption = InputCaption(panel, saved.name);
    if (saved.kind == ControlKind::kSlider) caption += QStringLiteral(" (ползунок)");
    // A check box that names the text box of its row: its own row says it
    // is the tick, not the value.
    if (saved.kind == ControlKind::kCheckBox && captions.count(caption) > 1) caption += QStringLiteral(" (отметка)");
    QString value = now[input];
    if (run && input < run->inputs.size() && run->inputs[input] != value) {
      changed = true;
      value = QStringLiteral("%1 (изменено после расчёта, сейчас: %2)").arg(run->inputs[input], value);
    } else if (run && input < run->inputs.size()) {
      value = run->inputs[input];
    }
    rows.push_back({caption, value});
    ++input;
  }
  return rows;
}

// The notes of the panel that explain a caption marked "*" ("*из расчёта на
// лот 0.01"), as the panel writes them; none when no caption has the mark.
QStringList Footnotes(const QWidget& panel, const std::vector<QStringList>& inputs) {
  const bool marked = std::any_of(inputs.begin(), inputs.end(),
                                  [](const QStringList& row) { return row.first().endsWith(QLatin1Char('*')); });
  QStringList notes;
  if (!marked) return notes;
  for (const QLabel* label : panel.findChildren<const QLabel*>()) {
    if (label->text().startsWith(QLatin1Char('*'))) notes << label->text();
  }
  return notes;
}

// The log's lines a day a group, from one day's "День N" to the next (the
// lines before the first day one group): a day stays on one page.
std::vector<QStringList> Days(const QStringList& lines) {
  static const QRegularExpression day_header(QStringLiteral("^\\s*День\\s+\\d+\\s*$"));
  std::vector<QStringList> days(1);
  for (const QString& line : lines) {
    if (day_header.match(line).hasMatch() && !days.back().isEmpty()) days.emplace_back();
    days.back() << line;
  }
  return days;
}

void SimpleResults(const QWidget& panel, PrintoutWriter& out) {
  out.Heading(QStringLiteral("Результаты по неделям"));
  std::vector<QStringList> rows;
  const char* headings[] = {"Label4", "Label6", "Label8", "Label14"};
  for (int week = 1; week <= 4; ++week) {
    rows.push_back({LabelText(panel, QString::fromLatin1(headings[week - 1])),
                    LabelText(panel, QStringLiteral("la%1").arg(week))});
  }
  rows.push_back({LabelText(panel, QStringLiteral("Label22")), LabelText(panel, QStringLiteral("Label23"))});
  out.Table({QStringLiteral("Неделя"), QStringLiteral("Депозит")}, rows);
}

void ManualResults(const QWidget& panel, PrintoutWriter& out) {
  out.Heading(QStringLiteral("Таблица по неделям"));
  const auto in_dollars = [&](const char* heading, const char* unit) {
    return LabelText(panel, QString::fromLatin1(heading)) + QStringLiteral(", ") +
           LabelText(panel, QString::fromLatin1(unit));
  };
  const QStringList heading = {LabelText(panel, QStringLiteral("Label39")), LabelText(panel, QStringLiteral("Label43")),
                               in_dollars("Label40", "Label44"), in_dollars("Label41", "Label52")};
  std::vector<QStringList> rows;
  const char* numbers[] = {"Label47", "Label48", "Label50", "Label51"};
  for (int week = 1; week <= 4; ++week) {
    const QString prefix = QStringLiteral("w%1").arg(week);
    rows.push_back({LabelText(panel, QString::fromLatin1(numbers[week - 1])), LabelText(panel, prefix + "pp"),
                    LabelText(panel, prefix + "m"), LabelText(panel, prefix + "mm")});
  }
  rows.push_back({QStringLiteral("Итого за месяц"), LabelText(panel, QStringLiteral("Label70")),
                  LabelText(panel, QStringLiteral("Label71")), LabelText(panel, QStringLiteral("Label72"))});
  out.Table(heading, rows);
}

}  // namespace

std::unique_ptr<QTextDocument> PanelPrintout(const QWidget& panel, CalculationMode mode,
                                             const std::optional<PanelRun>& run, const QPlainTextEdit& log,
                                             const QString& document_name, const QDateTime& when) {
  PrintoutWriter out(panel.font());
  out.Head(QStringLiteral("Тарвельные расчёты: «%1»").arg(PanelName(mode)), document_name, when);
  out.Heading(QStringLiteral("Параметры"));
  bool changed = false;
  const std::vector<QStringList> inputs = Inputs(panel, mode, run, changed);
  if (!run) {
    out.Line(QStringLiteral("Расчёт на этой панели ещё не выполнялся: параметры — как они сейчас."));
  } else if (changed) {
    out.Line(QStringLiteral("Параметры — те, по которым сделан расчёт. Отмеченные «изменено после расчёта» "
                            "с тех пор изменены: результаты ниже получены не при нынешних значениях."),
             true);
  }
  out.Table({QStringLiteral("Параметр"), QStringLiteral("Значение")}, inputs);
  for (const QString& note : Footnotes(panel, inputs)) out.Line(note);
  if (mode == CalculationMode::kSimple) {
    SimpleResults(panel, out);
  } else {
    ManualResults(panel, out);
  }
  // Only the lines this panel's last run appended: the log is shared with
  // the other panel and takes typing.
  out.Heading(QStringLiteral("Лог"));
  if (!run) {
    out.Line(QStringLiteral("Лог пуст: расчёта ещё не было."));
  } else if (run->log_lines.isEmpty()) {
    out.Line(QStringLiteral("Лог пуст: лог расчёта очищен после него."));
  } else {
    out.PlainLineGroups(Days(run->log_lines), log.font());
  }
  return out.Finish();
}

}  // namespace tarvela
