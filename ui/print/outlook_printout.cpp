#include "ui/print/outlook_printout.h"

#include <QGridLayout>
#include <QLabel>
#include <vector>

#include "calc/number/grouped_count.h"
#include "ui/common/caption_text.h"
#include "ui/outlook/figure_texts.h"
#include "ui/outlook/outlook_settings_fields.h"
#include "ui/outlook/outlook_window.h"
#include "ui/print/page_printer.h"
#include "ui/print/printout_writer.h"

namespace tarvela {

namespace {

// Pictures drawn at this many times the screen's pixels: sharp on paper.
constexpr int kPictureScale = 3;

// The settings the figures were played from; the fields' texts before the
// first outlook.
std::vector<QStringList> Settings(const OutlookWindow& window) {
  const Ui::OutlookWindow& ui = window.ui();
  std::vector<QStringList> rows;
  const auto caption = [](const QLabel* label) { return CaptionText(label->text()); };
  if (const OutlookOutcome* outcome = window.outcome()) {
    const OutlookSettings& s = outcome->result.settings;
    rows.push_back({caption(ui.runs_caption), QString::fromStdString(GroupedCount(s.runs))});
    rows.push_back({caption(ui.months_caption), QString::fromStdString(GroupedCount(s.months))});
    rows.push_back({caption(ui.seed_caption), QString::number(s.seed)});
    rows.push_back({caption(ui.withdrawal_caption), OutlookSumText(s.withdrawal)});
    rows.push_back(
        {CaptionText(ui.goal_check->text()), s.goal ? OutlookSumText(*s.goal) : QStringLiteral("не задана")});
  } else {
    for (const QLabel* label : {ui.runs_caption, ui.months_caption, ui.seed_caption, ui.withdrawal_caption}) {
      const auto* field = qobject_cast<const QLineEdit*>(label->buddy());
      rows.push_back({caption(label), field != nullptr ? field->text() : QString()});
    }
    rows.push_back({CaptionText(ui.goal_check->text()),
                    ui.goal_check->isChecked() ? ui.goal_edit->text() : QStringLiteral("не задана")});
  }
  rows.push_back({CaptionText(ui.log_scale_check->text()),
                  ui.log_scale_check->isChecked() ? QStringLiteral("да") : QStringLiteral("нет")});
  return rows;
}

// The figures box: its captions and values as the window shows them.
std::vector<QStringList> Summary(const OutlookWindow& window, const QGridLayout& grid) {
  std::vector<QStringList> rows;
  for (int row = 0; row < grid.rowCount(); ++row) {
    const QLayoutItem* caption = grid.itemAtPosition(row, 0);
    const QLayoutItem* value = grid.itemAtPosition(row, 1);
    const auto* caption_label = caption != nullptr ? qobject_cast<const QLabel*>(caption->widget()) : nullptr;
    const auto* value_label = value != nullptr ? qobject_cast<const QLabel*>(value->widget()) : nullptr;
    // A line across both columns (the first error, the goal) is printed apart.
    if (caption_label == nullptr || value_label == nullptr || caption_label == value_label) continue;
    if (!caption_label->isVisibleTo(&window)) continue;
    rows.push_back({CaptionText(caption_label->text()), value_label->text()});
  }
  return rows;
}

void FiguresTable(const QTableWidget& table, PrintoutWriter& out) {
  QStringList heading = {QString()};
  for (int column = 0; column < table.columnCount(); ++column) heading << table.horizontalHeaderItem(column)->text();
  std::vector<QStringList> rows;
  for (int row = 0; row < table.rowCount(); ++row) {
    // The window puts long names on two lines; the page has room for one.
    QStringList cells = {table.verticalHeaderItem(row)->text().simplified()};
    for (int column = 0; column < table.columnCount(); ++column) {
      const QTableWidgetItem* item = table.item(row, column);
      cells << (item != nullptr ? item->text() : QString());
    }
    rows.push_back(cells);
  }
  // Nine columns across the page: the figures smaller than the text, and
  // the figures' names wider than the numbers.
  std::vector<double> widths = {28};
  widths.resize(static_cast<size_t>(heading.size()), 72.0 / table.columnCount());
  out.Table(heading, rows, widths, 8);
}

}  // namespace

std::unique_ptr<QTextDocument> OutlookPrintout(const OutlookWindow& window, const QString& document_name,
                                               const QDateTime& when) {
  const Ui::OutlookWindow& ui = window.ui();
  PrintoutWriter out(window.font());
  out.Head(QStringLiteral("Тарвельные расчёты: прогноз"), document_name, when);
  // An outlook that traded nothing says so before anything else.
  if (ui.nothing_traded_label->isVisibleTo(&window)) out.Line(ui.nothing_traded_label->text(), true);
  out.Line(ui.source_label->text());
  out.Line(ui.status_label->text());
  for (const QLabel* note : {ui.previous_label, ui.no_losses_label, ui.zero_lot_label, ui.failure_label}) {
    if (note->isVisibleTo(&window) && !note->text().isEmpty()) out.Line(note->text());
  }

  out.Heading(CaptionText(ui.settings_group->title()));
  if (window.inputs_changed()) {
    out.Line(QStringLiteral("Поля прогноза или панель изменены после расчёта: ниже — параметры, по которым сделан "
                            "этот прогноз, а не нынешние значения полей."),
             true);
  }
  out.Table({QStringLiteral("Параметр"), QStringLiteral("Значение")}, Settings(window));
  // The panel's inputs the figures were played from, as the saved files
  // carry them.
  if (window.outcome() != nullptr && !window.document().empty()) {
    out.Line(QStringLiteral("Расчёт панели, по которому сделан прогноз (строка документа):"));
    out.PlainLines({QString::fromStdString(window.document())}, window.font());
  }

  out.Heading(CaptionText(ui.summary_group->title()));
  std::vector<QStringList> summary = Summary(window, *ui.summary_layout);
  // The days played, those with a lot of 0 and the runs that never traded,
  // beside the window's other counts.
  QStringList counts = {QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("—")};
  if (const OutlookOutcome* outcome = window.outcome(); outcome != nullptr && outcome->result.days_played > 0) {
    const OutlookResult& result = outcome->result;
    counts = {QString::fromStdString(GroupedCount(result.days_played)),
              QString::fromStdString(CountOfText(result.zero_lot_days, result.days_played)),
              QString::fromStdString(CountOfText(result.runs_without_trade, result.settings.runs))};
  }
  summary.push_back({QString::fromUtf8(kDaysPlayedCaption), counts[0]});
  summary.push_back({QString::fromUtf8(kZeroLotDaysCaption), counts[1]});
  summary.push_back({QString::fromUtf8(kRunsWithoutTradeCaption), counts[2]});
  // The goal as one sentence: "Цель будет достигнута через N Календарных
  // дней (медиана) — …", whose first half the window greys while there is
  // no such figure.
  QString goal = ui.goal_runs_value->text();
  if (ui.goal_days_value->isEnabled()) {
    QStringList parts;
    for (const QLabel* part : {ui.goal_caption, ui.goal_through_caption, ui.goal_days_value, ui.goal_days_caption}) {
      parts << part->text();
    }
    goal = parts.join(QLatin1Char(' ')) + QLatin1Char(' ') + goal;
  }
  summary.push_back({CaptionText(ui.goal_check->text()), goal});
  out.Table({QStringLiteral("Показатель"), QStringLiteral("Значение")}, summary);

  out.Heading(QStringLiteral("Итоги по прогонам"));
  FiguresTable(*ui.figures_table, out);

  // Both charts together on a page of their own, as wide as the text: their
  // fonts print at the window's size.
  out.Heading(QStringLiteral("Графики"), true);
  if (window.charts() == nullptr) {
    out.Line(QStringLiteral("Графики недоступны."));
  } else {
    for (const QImage& chart : window.charts()->Pictures(static_cast<int>(kPrintTextWidth), kPictureScale)) {
      out.Picture(chart);
    }
  }
  return out.Finish();
}

}  // namespace tarvela
