/*
 * Copies the texts of the sweep window's widgets into a PrintoutWriter, from the head and the
 * notes through settings, pick and values to the chart on a page of its own. It calculates nothing
 * and changes no widget, so the paper shows the window as it stands at the call. A missing chart
 * or an empty table gets a sentence in its place.
 */
#include "ui/print/sweep_printout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <vector>

#include "ui/common/caption_text.h"
#include "ui/print/printout_writer.h"
#include "ui/sweep/sweep_window.h"

namespace tarvela {

namespace {

std::vector<QStringList> Settings(const Ui::SweepWindow& ui) {
  std::vector<QStringList> rows = {{CaptionText(ui.input_caption->text()), ui.input_combo->currentText()}};
  // A label's buddy leads to its input, so the form must pair these captions with line edits;
  // another kind of buddy, or none, prints an empty value. Combo boxes are not line edits, so they
  // are read by name outside this loop.
  for (const QLabel* caption : {ui.from_caption, ui.to_caption, ui.step_caption, ui.runs_caption, ui.months_caption,
                                ui.seed_caption, ui.withdrawal_caption}) {
    const auto* field = qobject_cast<const QLineEdit*>(caption->buddy());
    rows.push_back({CaptionText(caption->text()), field != nullptr ? field->text() : QString()});
  }
  // The goal counts only while its box is ticked: a number left in the field of an unticked one
  // does not print.
  rows.push_back({CaptionText(ui.goal_check->text()),
                  ui.goal_check->isChecked() ? ui.goal_edit->text() : QStringLiteral("не задана")});
  rows.push_back({CaptionText(ui.bad_caption->text()), ui.bad_combo->currentText()});
  rows.push_back({CaptionText(ui.drawdown_caption->text()), ui.drawdown_edit->text()});
  rows.push_back({CaptionText(ui.limit_caption->text()), ui.limit_edit->text()});
  return rows;
}

// The window's table as it stands: the same columns, the same texts, a
// heading's line breaks as spaces.
void PointsTable(const QTableWidget& table, PrintoutWriter& out) {
  QStringList heading;
  for (int column = 0; column < table.columnCount(); ++column) {
    heading << table.horizontalHeaderItem(column)->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
  }
  std::vector<QStringList> rows;
  for (int row = 0; row < table.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column) {
      // A cell never filled has no item; the empty text in its place keeps the later columns in
      // line.
      const QTableWidgetItem* item = table.item(row, column);
      cells << (item != nullptr ? item->text() : QString());
    }
    rows.push_back(cells);
  }
  // Nine columns across the page: the figures smaller than the text.
  out.Table(heading, rows, {}, 7);
}

}  // namespace

std::unique_ptr<QTextDocument> SweepPrintout(const SweepWindow& window, const QString& document_name,
                                             const QDateTime& when) {
  const Ui::SweepWindow& ui = window.ui();
  PrintoutWriter out(window.font());
  out.Head(QStringLiteral("Тарвельные расчёты: подбор риска"), document_name, when);
  for (const QLabel* note : {ui.source_label, ui.tick_label, ui.status_label}) {
    if (!note->text().isEmpty()) out.Line(note->text());
  }
  out.Heading(CaptionText(ui.settings_group->title()));
  out.Table({QStringLiteral("Параметр"), QStringLiteral("Значение")}, Settings(ui));

  out.Heading(QStringLiteral("Подбор"));
  // The label's lines become paragraphs of their own; an empty label still gives one empty line.
  for (const QString& line : ui.pick_label->text().split(QLatin1Char('\n'))) out.Line(line);

  out.Heading(QStringLiteral("Значения"));
  if (ui.points_table->rowCount() == 0) {
    out.Line(QStringLiteral("Подбор не выполнен."));
  } else {
    PointsTable(*ui.points_table, out);
  }

  out.Heading(QStringLiteral("График"), true);
  if (window.chart() == nullptr) {
    out.Line(QStringLiteral("График недоступен."));
  } else {
    // Takes the chart at its size on the screen; Picture then scales it to the width of the text.
    out.Picture(window.chart()->grab().toImage());
  }
  return out.Finish();
}

}  // namespace tarvela
