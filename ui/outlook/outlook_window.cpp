#include "ui/outlook/outlook_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "calc/number/grouped_count.h"
#include "calc/number/plural_text.h"
#include "document/document_line.h"
#include "ui/common/label_sizing.h"
#include "ui/common/message_boxes.h"
#include "ui/common/save_name.h"
#include "ui/common/window_placement.h"
#include "ui/outlook/csv_file.h"
#include "ui/outlook/deposit_scale.h"
#include "ui/outlook/embedded_document.h"
#include "ui/outlook/figure_texts.h"
#include "ui/outlook/outlook_csv.h"
#include "ui/outlook/outlook_settings_fields.h"

namespace tarvela {

namespace {

constexpr int kPollMilliseconds = 50;

// The program's own texts are UTF-8.
QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// "10 000": counts grouped as the beginner's answer writes them.
QString Count(uint64_t n) { return FromUtf8(GroupedCount(n)); }

// A count and its noun in the form the count asks for.
QString Counted(uint64_t n, const NounForms& noun) { return FromUtf8(CountedNoun(n, noun)); }

// "Ни в одном из 5 прогонов", or of a single run "В единственном прогоне".
QString NoneOfTheRuns(uint32_t runs) {
  return runs == 1 ? QStringLiteral("В единственном прогоне")
                   : QStringLiteral("Ни в одном из %1").arg(Counted(runs, kOfRunsNoun));
}

// "5 из 300 (1,67 %)": a count as a share of all runs.
QString ShareOfRuns(uint32_t count, uint32_t runs) { return FromUtf8(CountOfText(count, runs)); }

// A name of more than two words on two lines, broken where the longer line
// is narrowest.
QString OnTwoLines(const QString& name, const QFontMetrics& metrics) {
  const QStringList words = name.split(QLatin1Char(' '));
  if (words.size() <= 2) return name;
  QString best = name;
  int narrowest = metrics.horizontalAdvance(name);
  for (qsizetype i = 1; i < words.size(); ++i) {
    const QString first = words.first(i).join(QLatin1Char(' ')), second = words.sliced(i).join(QLatin1Char(' '));
    const int wider = std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
    if (wider < narrowest) {
      narrowest = wider;
      best = first + QLatin1Char('\n') + second;
    }
  }
  return best;
}

}  // namespace

OutlookWindow::OutlookWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  ui_.setupUi(this);
  RoomForCaptionInkInLayout(this);
  // The fields show their largest values whole.
  FitFieldTo(ui_.runs_edit, QStringLiteral("1000000"));
  FitFieldTo(ui_.seed_edit, QStringLiteral("4294967295"));
  NewSeed(ui_.seed_edit);
  default_runs_ = ui_.runs_edit->text();
  default_months_ = ui_.months_edit->text();

  QTableWidget* table = ui_.figures_table;
  table->setColumnCount(static_cast<int>(kStatsColumns.size()));
  table->setRowCount(static_cast<int>(kStatsFigures.size()));
  QStringList columns, rows;
  for (const char* column : kStatsColumns) columns << QString::fromUtf8(column);
  // The long names of figures on two lines: the table then fits, with the
  // charts and the fields, a screen 1024 px wide.
  const QFontMetrics names = table->verticalHeader()->fontMetrics();
  for (const StatsFigure& figure : kStatsFigures) rows << OnTwoLines(QString::fromUtf8(figure.name), names);
  table->setHorizontalHeaderLabels(columns);
  table->setVerticalHeaderLabels(rows);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->horizontalHeader()->setMinimumSectionSize(64);
  table->setWordWrap(false);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  for (int row = 0; row < rows.size(); ++row) {
    if (rows[row].contains(QLatin1Char('\n'))) {
      table->verticalHeader()->resizeSection(
          row, std::max(table->verticalHeader()->defaultSectionSize(), names.lineSpacing() + names.height() + 6));
    }
  }
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int column = 0; column < table->columnCount(); ++column) {
      auto* cell = new QTableWidgetItem;
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(row, column, cell);
    }
  }
  // Every row and column in sight, no scrolling.
  table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() +
                        2 * table->frameWidth());

  QString charts_error;
  charts_ = LoadOutlookChartsPane(ui_.charts_area, ChartLocale(), &charts_error);
  if (charts_ != nullptr) {
    ui_.charts_layout->addWidget(charts_);
  } else {
    auto* missing = new QLabel(QStringLiteral("Графики недоступны: %1").arg(charts_error), ui_.charts_area);
    missing->setWordWrap(true);
    ui_.charts_layout->addWidget(missing);
    ui_.log_scale_check->setEnabled(false);
  }
  ClearFigures();

  ConnectHandler(ui_.start_button, &QPushButton::clicked, this, this, &OutlookWindow::StartClick);
  ConnectHandler(ui_.cancel_button, &QPushButton::clicked, this, this, &OutlookWindow::CancelClick);
  connect(ui_.new_seed_button, &QPushButton::clicked, this, [this] { NewSeed(ui_.seed_edit); });
  connect(ui_.goal_check, &QCheckBox::toggled, ui_.goal_edit, &QWidget::setEnabled);
  // Enter in any field starts the outlook.
  for (QLineEdit* field : {ui_.runs_edit, ui_.months_edit, ui_.seed_edit, ui_.withdrawal_edit, ui_.goal_edit}) {
    ConnectHandler(field, &QLineEdit::returnPressed, this, this, &OutlookWindow::StartClick);
  }
  // The figures tell when the settings they were played from are no longer
  // in the fields.
  for (QLineEdit* field : {ui_.runs_edit, ui_.months_edit, ui_.seed_edit, ui_.withdrawal_edit, ui_.goal_edit}) {
    ConnectHandler(field, &QLineEdit::textChanged, this, this, &OutlookWindow::CheckInputs);
  }
  ConnectHandler(ui_.goal_check, &QCheckBox::toggled, this, this, &OutlookWindow::CheckInputs);
  ConnectHandler(ui_.log_scale_check, &QCheckBox::toggled, this, this, &OutlookWindow::DrawCharts);
  ConnectHandler(&poll_timer_, &QTimer::timeout, this, this, &OutlookWindow::Poll);
  poll_timer_.setInterval(kPollMilliseconds);

  const auto saver = [this](const char* caption, const char* filter, const char* suffix,
                            bool (OutlookWindow::*save)(const QString&)) {
    return [=, this] {
      RunHandler(this, [=, this] {
        SaveWithDialog(QString::fromUtf8(caption), QString::fromUtf8(filter), QString::fromUtf8(suffix), save);
      });
    };
  };
  connect(ui_.save_figures_button, &QPushButton::clicked, this,
          saver("Сохранить итоги прогноза", "Таблица CSV (*.csv)", "итоги.csv", &OutlookWindow::SaveFiguresCsv));
  connect(ui_.save_runs_button, &QPushButton::clicked, this,
          saver("Сохранить прогоны", "Таблица CSV (*.csv)", "прогоны.csv", &OutlookWindow::SaveRunsCsv));
  connect(ui_.save_png_button, &QPushButton::clicked, this,
          saver("Сохранить графики", "Рисунок PNG (*.png)", "графики.png", &OutlookWindow::SaveChartsPng));
  connect(ui_.save_svg_button, &QPushButton::clicked, this,
          saver("Сохранить графики", "Рисунок SVG (*.svg)", "графики.svg", &OutlookWindow::SaveChartsSvg));
}

OutlookWindow::~OutlookWindow() {
  poll_timer_.stop();
  job_.reset();  // cancels and waits for the threads
}

void OutlookWindow::FollowPanel(const Panel& panel, CalculationMode mode) {
  // A running outlook keeps the panel it was started for, and says so.
  if (job_ == nullptr && (panel_ != &panel || mode_ != mode)) {
    // The figures on screen belong to the panel named; the panel left keeps
    // its own for when it comes back.
    if (panel_ != nullptr) KeepOutlook();
    panel_ = &panel;
    mode_ = mode;
    ui_.source_label->setText(PanelLine());
    BringBackOutlook();
  }
}

void OutlookWindow::KeepOutlook() {
  if (!outcome_) {
    kept_.erase(mode_);
    return;
  }
  const OutlookSettingsFields fields = SettingsFieldsOf(ui_);
  KeptOutlook& kept = kept_[mode_];
  kept.outcome = std::move(outcome_);
  outcome_.reset();
  kept.document = document_;
  kept.inputs = inputs_;
  kept.source = source_;
  kept.status = ui_.status_label->text();
  kept.progress = ui_.progress_bar->value();
  kept.progress_maximum = ui_.progress_bar->maximum();
  kept.previous = previous_;
  kept.of_copy = of_copy_;
  kept.fields = {fields.runs->text(), fields.months->text(), fields.seed->text(), fields.withdrawal->text(),
                 fields.goal->text()};
  kept.goal_checked = fields.goal_check->isChecked();
}

void OutlookWindow::BringBackOutlook() {
  const auto found = kept_.find(mode_);
  if (found == kept_.end()) {
    outcome_.reset();
    ClearFigures();
    SetRunning(false);
    return;
  }
  KeptOutlook kept = std::move(found->second);
  kept_.erase(found);
  // The fields first, while no figures are shown to be marked by them.
  const OutlookSettingsFields fields = SettingsFieldsOf(ui_);
  QLineEdit* const texts[] = {fields.runs, fields.months, fields.seed, fields.withdrawal, fields.goal};
  for (size_t i = 0; i < std::size(texts); ++i) texts[i]->setText(kept.fields.value(static_cast<qsizetype>(i)));
  fields.goal_check->setChecked(kept.goal_checked);
  outcome_ = std::move(kept.outcome);
  document_ = std::move(kept.document);
  inputs_ = std::move(kept.inputs);
  of_copy_ = kept.of_copy;
  source_ = kept.source;
  if (!source_.isEmpty()) ui_.source_label->setText(source_);
  SettleCopy();
  ShowFigures();
  ui_.status_label->setText(kept.status);
  ui_.progress_bar->setRange(0, kept.progress_maximum);
  ui_.progress_bar->setValue(kept.progress);
  SetRunning(false);
  // Still marked when the panel or the fields changed while it was away.
  const std::optional<std::string> live = LiveInputs();
  inputs_changed_ = !live || *live != inputs_;
  MarkPrevious(kept.previous);
}

void OutlookWindow::ShowFor(const Panel& panel, CalculationMode mode) {
  FollowPanel(panel, mode);
  // Asked for the panel's own outlook: figures of a copy of it are no
  // longer what was asked for.
  if (outcome_ && of_copy_) {
    SettleCopy();
    const std::optional<std::string> live = LiveInputs();
    inputs_changed_ = !live || *live != inputs_;
    ShowMark();
  }
  Bring();
}

void OutlookWindow::SettleCopy() {
  // The figures of a copy stood for the live panel only while they were
  // shown as asked; from now on they are judged by what was played.
  if (!of_copy_) return;
  inputs_ = document_;
  of_copy_ = false;
}

void OutlookWindow::Bring() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  if (!placed_) {
    placed_ = true;
    FitMinimumSize();
    PlaceInsideScreen(*this, parentWidget() != nullptr ? *parentWidget() : *this);
  }
  show();
  raise();
  activateWindow();
}

QString OutlookWindow::PanelLine() const {
  const QString panel = QStringLiteral("Панель: «%1»").arg(PanelName(mode_));
  return panel_note_.isEmpty() ? panel : panel + QStringLiteral(", ") + panel_note_;
}

void OutlookWindow::SetSettings(const OutlookSettings& settings, bool with_seed) {
  WriteOutlookSettings(SettingsFieldsOf(ui_), settings, with_seed);
}

void OutlookWindow::SetDefaults(uint32_t runs, uint32_t months, unsigned threads) {
  ReplaceDefault(ui_.runs_edit, default_runs_, runs);
  ReplaceDefault(ui_.months_edit, default_months_, months);
  threads_ = threads;
}

OutlookSettings OutlookWindow::Settings() { return ReadOutlookSettings(SettingsFieldsOf(ui_)); }

void OutlookWindow::StartClick() {
  if (job_ != nullptr || panel_ == nullptr) return;
  const OutlookSettings settings = ReadOutlookSettings(SettingsFieldsOf(ui_));
  // Read on this thread, as "Расчитать" reads it; the job gets a copy.
  std::string document = DocumentLine(*panel_, mode_, DecimalSeparator(), settings);
  running_inputs_ = document;
  running_of_copy_ = false;
  StartJob(TakeSnapshot(*panel_, mode_), settings, std::move(document));
  ui_.source_label->setText(PanelLine());
  running_source_ = ui_.source_label->text();
}

void OutlookWindow::ShowOutlookOf(const Panel& live, CalculationMode mode, PanelSnapshot panel,
                                  const OutlookSettings& settings, const QString& what, std::string document) {
  StopJob();
  // The panel's kept fields come back with it first; these replace them.
  FollowPanel(live, mode);
  Bring();
  SetSettings(settings, true);
  // The figures belong to the live panel and these settings as they are now:
  // the copy played differs from it in the one value named. So they stand
  // only while shown as asked: once the panel's own outlook is asked for,
  // or the panel comes back to the window, they are judged by the copy.
  running_inputs_ = DocumentLine(live, mode, DecimalSeparator(), settings);
  running_of_copy_ = running_inputs_ != document;
  StartJob(std::move(panel), settings, std::move(document));
  ui_.source_label->setText(QStringLiteral("Панель: «%1», %2").arg(PanelName(mode), what));
  running_source_ = ui_.source_label->text();
}

void OutlookWindow::StartJob(PanelSnapshot snapshot, const OutlookSettings& settings, std::string document) {
  running_document_ = std::move(document);
  job_ = std::make_unique<OutlookJob>(std::move(snapshot), mode_, settings, threads_);
  ui_.progress_bar->setRange(0, static_cast<int>(settings.runs));
  ui_.progress_bar->setValue(0);
  ui_.status_label->setText(QStringLiteral("Идёт расчёт…"));
  SetRunning(true);
  MarkPrevious(true);
  elapsed_.start();
  poll_timer_.start();
}

void OutlookWindow::CancelClick() {
  if (job_ == nullptr) return;
  job_->Cancel();
  ui_.cancel_button->setEnabled(false);
  ui_.status_label->setText(QStringLiteral("Расчёт останавливается…"));
}

void OutlookWindow::Poll() {
  if (job_ == nullptr) return;
  ui_.progress_bar->setValue(static_cast<int>(job_->runs_done()));
  if (job_->finished()) Finish();
}

void OutlookWindow::Finish() {
  poll_timer_.stop();
  OutlookOutcome outcome = job_->Take();
  job_.reset();
  const double seconds = static_cast<double>(elapsed_.elapsed()) / 1000.0;
  SetRunning(false);
  MarkPrevious(true);  // until this outlook's figures replace them
  if (outcome.fault) {
    ui_.status_label->setText(QStringLiteral("Прогноз не рассчитан"));
    std::rethrow_exception(outcome.fault);
  }
  const OutlookResult& result = outcome.result;
  if (result.cancelled) {
    ui_.progress_bar->setValue(0);
    ui_.status_label->setText(QStringLiteral("Прогноз отменён"));
    return;
  }
  if (result.error) {
    ui_.status_label->setText(QStringLiteral("Прогноз не рассчитан: ни один прогон не завершился без ошибки"));
    Messages().ShowError(this, FromUtf8(*result.error));
    return;
  }
  const uint32_t counted = result.settings.runs - result.failed;
  QString status =
      QStringLiteral("Готово: %1 за %2 с").arg(Counted(result.settings.runs, kRunsNoun), FromUtf8(FigureText(seconds)));
  if (result.by_slot.runs_used < counted) {
    // The bands keep at most band_deposit_cap deposits (10 million), a run
    // giving one a trading day.
    status += QStringLiteral("; полосы графика — по первым прогонам (%1 из %2): график держит до %3 значений депозита")
                  .arg(Count(result.by_slot.runs_used), Count(counted), Count(result.settings.band_deposit_cap));
  }
  ui_.status_label->setText(status);
  outcome_ = std::move(outcome);
  document_ = running_document_;
  inputs_ = running_inputs_;
  of_copy_ = running_of_copy_;
  source_ = running_source_;
  ShowFigures();
  SetRunning(false);
  MarkPrevious(false);
  CheckInputs();
}

void OutlookWindow::StopJob() {
  poll_timer_.stop();
  if (job_ == nullptr) return;
  job_.reset();  // cancels and waits for the threads
  ui_.progress_bar->setValue(0);
  ui_.status_label->setText(QStringLiteral("Прогноз отменён"));
  SetRunning(false);
  MarkPrevious(true);
}

void OutlookWindow::closeEvent(QCloseEvent* event) {
  StopJob();
  QWidget::closeEvent(event);
}

void OutlookWindow::SetRunning(bool running) {
  // The fields are disabled while an outlook runs, and Qt moves the keyboard
  // on; it comes back where it was (a field, when Enter started it).
  if (running) focus_before_run_ = focusWidget();
  ui_.settings_group->setEnabled(!running);
  ui_.start_button->setEnabled(!running);
  ui_.cancel_button->setEnabled(running);
  const bool saved = !running && outcome_.has_value();
  ui_.save_figures_button->setEnabled(saved);
  ui_.save_runs_button->setEnabled(saved);
  ui_.save_png_button->setEnabled(saved && charts_ != nullptr);
  ui_.save_svg_button->setEnabled(saved && charts_ != nullptr);
  if (!running && focus_before_run_ != nullptr) {
    if (focus_before_run_->isEnabled()) focus_before_run_->setFocus(Qt::OtherFocusReason);
    focus_before_run_ = nullptr;
  }
}

void OutlookWindow::MarkPrevious(bool previous) {
  previous_ = previous;
  ShowMark();
}

std::optional<std::string> OutlookWindow::LiveInputs() {
  const std::optional<OutlookSettings> settings = TypedOutlookSettings(SettingsFieldsOf(ui_));
  if (panel_ == nullptr || !settings) return std::nullopt;
  return DocumentLine(*panel_, mode_, DecimalSeparator(), settings);
}

void OutlookWindow::CheckInputs() {
  if (!outcome_) return;
  const std::optional<std::string> live = LiveInputs();
  const bool changed = !live || *live != inputs_;
  if (changed == inputs_changed_) return;
  inputs_changed_ = changed;
  ShowMark();
}

void OutlookWindow::ShowMark() {
  const bool shown = outcome_ && (previous_ || inputs_changed_);
  if (shown) {
    const OutlookSettings& s = outcome_->result.settings;
    QString text = QStringLiteral("%1 (прогонов: %2, месяцев: %3, начальное число: %4)")
                       .arg(previous_ ? QStringLiteral("Показан предыдущий прогноз")
                                      : QStringLiteral("Показан прогноз по прежним данным"),
                            Count(s.runs), Count(s.months), QString::number(s.seed));
    if (inputs_changed_) text += QStringLiteral(": поля прогноза или панель изменены после его расчёта");
    ui_.previous_label->setText(text);
  }
  ui_.previous_label->setVisible(shown);
}

void OutlookWindow::ClearSummary() {
  for (QLabel* value : {ui_.best_value, ui_.worst_value, ui_.profit_value, ui_.drained_value, ui_.at_cap_value,
                        ui_.runaway_value, ui_.failed_value}) {
    value->setText(QStringLiteral("—"));
  }
  ui_.failure_label->hide();
  ui_.nothing_traded_label->hide();
  ui_.no_losses_label->hide();
  ui_.zero_lot_label->hide();
  ui_.previous_label->hide();
  ui_.goal_days_value->setText(QStringLiteral("—"));
  ui_.goal_days_caption->setText(QString::fromUtf8(kCalendarDaysNoun.many));
  ui_.goal_runs_value->clear();
  for (QWidget* goal : {static_cast<QWidget*>(ui_.goal_caption), static_cast<QWidget*>(ui_.goal_through_caption),
                        static_cast<QWidget*>(ui_.goal_days_value), static_cast<QWidget*>(ui_.goal_days_caption)}) {
    goal->setEnabled(false);
  }
}

void OutlookWindow::ClearFigures() {
  ClearSummary();
  ui_.status_label->setText(QStringLiteral("Прогноз не рассчитан"));
  ui_.progress_bar->setValue(0);
  QTableWidget* table = ui_.figures_table;
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int column = 0; column < table->columnCount(); ++column) table->item(row, column)->setText(QString());
  }
  FitTableWidth();
  DrawCharts();
}

void OutlookWindow::ShowFigures() {
  // Nothing of the outlook before may stay: a figure this one lacks reads "—".
  ClearSummary();
  const OutlookResult& result = outcome_->result;
  const uint32_t runs = result.settings.runs;
  const uint32_t counted = runs - result.failed;
  if (result.final_deposit) {
    ui_.best_value->setText(FromUtf8(FigureText(result.final_deposit->max, FigureUnit::kDeposit)));
    ui_.worst_value->setText(FromUtf8(FigureText(result.final_deposit->min, FigureUnit::kDeposit)));
  }
  if (result.profit_percent_of_lossless) {
    ui_.profit_value->setText(FromUtf8(FigureText(*result.profit_percent_of_lossless, FigureUnit::kPercent)));
  }
  ui_.drained_value->setText(ShareOfRuns(result.drained, runs));
  ui_.at_cap_value->setText(ShareOfRuns(RunsAtCap(result), runs));
  // Of the runs at the limit, as the caption's "из них" says.
  const uint32_t at_cap = RunsAtCap(result);
  ui_.runaway_value->setText(at_cap > 0 ? ShareOfRuns(result.runaway, at_cap) : QStringLiteral("—"));
  ui_.failed_value->setText(ShareOfRuns(result.failed, runs));
  if (result.first_failure) {
    ui_.failure_label->setText(QStringLiteral("Первая ошибка: %1").arg(FromUtf8(FailureText(*result.first_failure))));
    ui_.failure_label->show();
  }
  // A lot of 0 every day trades nothing: the figures are the deposit left
  // alone, not a trader's, and the window says that first.
  const bool nothing_traded = result.failed == 0 && result.runs_without_trade == runs;
  if (nothing_traded) {
    QString text = NoneOfTheRuns(runs) + QStringLiteral(" не было ни одной сделки");
    if (result.zero_lot_days == result.days_played) {
      text += QStringLiteral(": лот 0 в каждый торговый день (риск слишком мал для депозита)");
    }
    ui_.nothing_traded_label->setText(text + QLatin1Char('.'));
  }
  ui_.nothing_traded_label->setVisible(nothing_traded);
  if (result.zero_lot_days > 0)
    ui_.zero_lot_label->setText(FromUtf8(ZeroLotDaysText(result.zero_lot_days, result.days_played)));
  ui_.zero_lot_label->setVisible(result.zero_lot_days > 0);
  // Without a single losing day (a "ПОТЕРЯ" line in the log, whether or not
  // it cost money) every run plays the same month: one line says so instead
  // of thousands of equal figures.
  const bool no_losses = !nothing_traded && result.failed == 0 && result.loss_days == 0;
  if (no_losses) {
    QString text = NoneOfTheRuns(runs) + QStringLiteral(" не было ни одного убыточного дня («лося»)");
    if (result.final_deposit && result.final_deposit->min == result.final_deposit->max) {
      text += QStringLiteral(": все прогоны одинаковы");
    }
    ui_.no_losses_label->setText(text + QLatin1Char('.'));
  }
  ui_.no_losses_label->setVisible(no_losses);

  const bool goal_set = result.settings.goal.has_value();
  for (QWidget* goal : {static_cast<QWidget*>(ui_.goal_caption), static_cast<QWidget*>(ui_.goal_through_caption),
                        static_cast<QWidget*>(ui_.goal_days_value), static_cast<QWidget*>(ui_.goal_days_caption)}) {
    goal->setEnabled(goal_set && result.goal_calendar_days.has_value());
  }
  ui_.goal_days_value->setText(QStringLiteral("—"));
  ui_.goal_days_caption->setText(QString::fromUtf8(kCalendarDaysNoun.many));
  if (!goal_set) {
    ui_.goal_runs_value->setText(QStringLiteral("Финансовая цель не задана"));
  } else {
    if (result.goal_calendar_days) {
      // A median between two runs may end in a half: "33,5 календарного дня".
      const double days = result.goal_calendar_days->p50;
      ui_.goal_days_value->setText(FromUtf8(FigureText(days, FigureUnit::kDays)));
      ui_.goal_days_caption->setText(FromUtf8(
          days == std::floor(days) ? NounAfter(static_cast<uint64_t>(days), kCalendarDaysNoun) : "календарного дня"));
    }
    // Failed runs did not tell whether they would have reached it.
    const QString of =
        result.failed == 0 ? Counted(runs, kOfRunsNoun) : Counted(counted, kOfRunsNoun) + QStringLiteral(" без ошибки");
    ui_.goal_runs_value->setText(
        result.goal_reached.value_or(0) == 0
            ? QStringLiteral("Цель не достигнута ни в одном прогоне")
            : QStringLiteral("(медиана) — цель достигнута в %1 из %2").arg(Count(*result.goal_reached), of));
  }

  QTableWidget* table = ui_.figures_table;
  for (size_t row = 0; row < kStatsFigures.size(); ++row) {
    const StatsFigure& figure = kStatsFigures[row];
    const std::optional<OutlookStats>& stats = result.*figure.stats;
    const int table_row = static_cast<int>(row);
    for (int column = 0; column < table->columnCount(); ++column) table->item(table_row, column)->setText(QString());
    if (!stats) continue;
    const std::array<std::string, 8> texts = StatsTexts(*stats, figure.unit);
    for (size_t column = 0; column < texts.size(); ++column) {
      table->item(table_row, static_cast<int>(column))->setText(FromUtf8(texts[column]));
    }
  }
  FitTableWidth();
  DrawCharts();
}

void OutlookWindow::FitTableWidth() {
  // Every column as wide as its widest text (a deposit at the cap at
  // least), so that none is cut off and the table never scrolls.
  QTableWidget* table = ui_.figures_table;
  const QFontMetrics metrics = table->fontMetrics();
  int widest = metrics.horizontalAdvance(QString::fromUtf8(kAtCapText));
  for (int column = 0; column < table->columnCount(); ++column) {
    widest = std::max(widest, table->horizontalHeader()->fontMetrics().horizontalAdvance(
                                  table->horizontalHeaderItem(column)->text()));
    for (int row = 0; row < table->rowCount(); ++row) {
      widest = std::max(widest, metrics.horizontalAdvance(table->item(row, column)->text()));
    }
  }
  // The cell's text margins and its grid line, no more: eight columns of
  // spare room would not fit a screen 1024 px wide.
  const int section = widest + 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 2;
  table->horizontalHeader()->setMinimumSectionSize(section);
  table->setMinimumWidth(table->verticalHeader()->sizeHint().width() + section * table->columnCount() +
                         2 * table->frameWidth());
  FitMinimumSize();
}

void OutlookWindow::FitMinimumSize() {
  // At its smallest the window shows everything, unless the screen is
  // smaller still: then the contents scroll.
  ui_.content->layout()->activate();
  const QSize contents = ui_.content->minimumSizeHint();
  const QRect area = AvailableArea(*this);
  setMinimumSize(contents.boundedTo(area.size() - FrameExtra(*this)));
  KeepInsideScreen(*this);
}

void OutlookWindow::DrawCharts() {
  if (charts_ != nullptr) charts_->Draw(outcome_ ? &*outcome_ : nullptr, ui_.log_scale_check->isChecked());
}

bool OutlookWindow::SaveFiguresCsv(const QString& path) {
  if (!outcome_) return false;
  WriteCsvFile(path, CsvWithDocument(document_, FiguresCsv(outcome_->result)));
  return true;
}

bool OutlookWindow::SaveRunsCsv(const QString& path) {
  if (!outcome_) return false;
  WriteCsvFile(path, CsvWithDocument(document_, RunsCsv(outcome_->result)));
  return true;
}

QString OutlookWindow::PictureCaption() const {
  return QStringLiteral("Прогноз. %1.\n%2.").arg(source_, SettingsCaption(outcome_->result.settings));
}

bool OutlookWindow::SaveChartsPng(const QString& path) {
  return outcome_ && charts_ && SavePicture(path, charts_->Png(PictureCaption(), FromUtf8(document_)));
}

bool OutlookWindow::SaveChartsSvg(const QString& path) {
  return outcome_ && charts_ && SavePicture(path, charts_->Svg(PictureCaption(), FromUtf8(document_)));
}

void OutlookWindow::SaveWithDialog(const QString& caption, const QString& filter, const QString& suffix,
                                   bool (OutlookWindow::*save)(const QString&)) {
  const std::optional<QString> named =
      AskSaveName(this, caption, QStringLiteral("прогноз-") + suffix, filter, QFileInfo(suffix).suffix());
  if (!named) return;
  const QString& path = *named;
  if (!(this->*save)(path)) {
    Messages().ShowError(
        this, FromUtf8(ErrorBoxText("Не удалось сохранить файл «" + path.toStdString() + "»: нечего сохранять")));
  }
}

}  // namespace tarvela
