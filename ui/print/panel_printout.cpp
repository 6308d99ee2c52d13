#include "ui/print/panel_printout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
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

QString Value(const QWidget& control) {
  if (const auto* box = qobject_cast<const QLineEdit*>(&control)) return box->text();
  if (const auto* list = qobject_cast<const QComboBox*>(&control)) return list->currentText();
  if (const auto* slider = qobject_cast<const QSlider*>(&control)) return QString::number(slider->value());
  if (qobject_cast<const QRadioButton*>(&control) != nullptr) {
    return static_cast<const QAbstractButton&>(control).isChecked() ? QStringLiteral("выбрано") : QStringLiteral("нет");
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    return button->isChecked() ? QStringLiteral("да") : QStringLiteral("нет");
  }
  return {};
}

// The inputs the document keeps, labels (kept for their greying) aside.
std::vector<QStringList> Inputs(const QWidget& panel, CalculationMode mode) {
  std::vector<QStringList> rows;
  QStringList captions;
  for (const SavedControl& saved : SavedControls(mode)) captions << InputCaption(panel, saved.name);
  for (const SavedControl& saved : SavedControls(mode)) {
    if (saved.kind == ControlKind::kLabel) continue;
    const QWidget& control = Named(panel, QString::fromStdString(saved.name));
    QString caption = InputCaption(panel, saved.name);
    if (saved.kind == ControlKind::kSlider) caption += QStringLiteral(" (ползунок)");
    // A check box that names the text box of its row: its own row says it
    // is the tick, not the value.
    if (saved.kind == ControlKind::kCheckBox && captions.count(caption) > 1) caption += QStringLiteral(" (отметка)");
    QString value = Value(control);
    if (!control.isEnabled()) value += QStringLiteral(" (недоступно)");
    rows.push_back({caption, value});
  }
  return rows;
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

std::unique_ptr<QTextDocument> PanelPrintout(const QWidget& panel, CalculationMode mode, const QPlainTextEdit& log,
                                             const QString& document_name, const QDateTime& when) {
  PrintoutWriter out(panel.font());
  out.Head(QStringLiteral("Тарвельные расчёты: «%1»").arg(PanelName(mode)), document_name, when);
  out.Heading(QStringLiteral("Параметры"));
  out.Table({QStringLiteral("Параметр"), QStringLiteral("Значение")}, Inputs(panel, mode));
  if (mode == CalculationMode::kSimple) {
    SimpleResults(panel, out);
  } else {
    ManualResults(panel, out);
  }
  out.Heading(QStringLiteral("Лог"));
  const QString text = log.toPlainText();
  if (text.isEmpty()) {
    out.Line(QStringLiteral("Лог пуст."));
  } else {
    out.PlainLines(text.split(QLatin1Char('\n')), log.font());
  }
  return out.Finish();
}

}  // namespace tarvela
