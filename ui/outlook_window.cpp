/*
 * Runs an outlook on a panel snapshot in a background job and shows its result as labels, a table
 * and charts that can be saved. StartClick reads the settings, creates job_ and starts the timer;
 * Poll watches the job and hands over to Finish, which keeps a successful result in outcome_ for
 * ShowFigures, DrawCharts and the save methods. job_ is set only while a job exists, and
 * SetRunning must be called after job_ or outcome_ changes so that the buttons follow. Cancelling
 * leaves it to Poll to collect the job, while closing or destroying the window waits for the
 * threads.
 */
#include "ui/outlook_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <cstdint>
#include <string>

#include "ui/label_sizing.h"
#include "ui/message_boxes.h"
#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "calc/number/number_text.h"
#include "calc/month/random_source.h"
#include "ui/outlook_csv.h"
#include "ui/outlook_figures.h"

namespace tarvela {

namespace {

// The end of a job is noticed only by polling, so its figures can appear up to about this much
// later.
constexpr int kPollMilliseconds = 50;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The cast to a signed number limits n to 2147483647.
QString Count(uint32_t n) { return Q(FormatInt(static_cast<int32_t>(n))); }

// "прогон" agreeing with a count: 1 прогон, 2 прогона, 5 прогонов; genitive
// after "из": из 1 прогона, из 5 прогонов.
QString Runs(uint32_t n) {
  const uint32_t tens = n % 100, units = n % 10;
  // The teens are tested first because their last digit would mislead: 112 gives tens 12 and takes
  // "прогонов", while 22 gives units 2 and takes "прогона".
  if (tens >= 11 && tens <= 14) return Count(n) + QStringLiteral(" прогонов");
  if (units == 1) return Count(n) + QStringLiteral(" прогон");
  if (units >= 2 && units <= 4) return Count(n) + QStringLiteral(" прогона");
  return Count(n) + QStringLiteral(" прогонов");
}
QString OfRuns(uint32_t n) {
  const uint32_t tens = n % 100, units = n % 10;
  // Only a last digit of 1 outside 11 takes the singular: 21 gives "прогона", 11 and 111 give
  // "прогонов".
  return Count(n) + (units == 1 && tens != 11 ? QStringLiteral(" прогона") : QStringLiteral(" прогонов"));
}

// The start panel's caption of the panel the outlook reads.
QString PanelName(CalculationMode mode) {
  return mode == CalculationMode::kSimple ? QStringLiteral("Знаю что к чему. Укажу доп. параметры")
                                          : QStringLiteral("Вручную указать все параметры");
}

// The seed as typed: a whole number from 0 to 4294967295.
uint32_t ReadSeed(const QString& text) {
  bool ok = false;
  // Parsed in 64 bits, since ten typed digits can reach 9999999999, which must be refused rather
  // than wrapped to 32 bits. Empty text fails through ok.
  const qulonglong seed = text.toULongLong(&ok, 10);
  if (!ok || seed > UINT32_MAX) throw CalcError(IntegerConversionMessage(text.toStdString()));
  return static_cast<uint32_t>(seed);
}

// Axis numbers in the program's number format, without digit grouping.
QLocale ChartLocale() {
  QLocale locale = DecimalSeparator() == "," ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
// leaves an existing file as it was. The result of write() needs no test of its own: after a write
// error commit() returns false.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes);
  return file.commit();
}

// CSV files begin with a byte-order mark, so that spreadsheets take them for
// UTF-8 and show the Cyrillic headings.
bool WriteCsv(const QString& path, const std::string& text) {
  return WriteFile(path, QByteArray("\xEF\xBB\xBF") + QByteArray::fromStdString(text));
}

}  // namespace

OutlookWindow::OutlookWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  ui_.setupUi(this);
  RoomForCaptionInkInLayout(this);
  // Limits the typing to digits and to ten of them, but lets through an empty field and numbers
  // above 4294967295; ReadSeed rejects those.
  ui_.seed_edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), ui_.seed_edit));
  NewSeed();

  QTableWidget* table = ui_.figures_table;
  table->setColumnCount(static_cast<int>(kStatsColumns.size()));
  table->setRowCount(static_cast<int>(kStatsFigures.size()));
  QStringList columns, rows;
  for (const char* column : kStatsColumns) columns << QString::fromUtf8(column);
  for (const StatsFigure& figure : kStatsFigures) rows << QString::fromUtf8(figure.name);
  table->setHorizontalHeaderLabels(columns);
  table->setVerticalHeaderLabels(rows);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->horizontalHeader()->setMinimumSectionSize(64);
  table->setWordWrap(false);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int column = 0; column < table->columnCount(); ++column) {
      // Every cell gets its item here, because ClearFigures and ShowFigures call item()->setText()
      // without a null test. This has to come before the ClearFigures call below.
      auto* cell = new QTableWidgetItem;
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(row, column, cell);
    }
  }
  // Every row in sight, no scrolling.
  table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() +
                        2 * table->frameWidth());

  // The charts are optional: without a pane the window still calculates and shows figures, with
  // the reason in place of the charts. Code that uses charts_ must therefore test it for null.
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
  // Needs the table cells and charts_ from above, since it blanks the cells and ends in
  // DrawCharts.
  ClearFigures();

  // Wraps a method as a slot that runs inside RunHandler, so an exception passes through there
  // before it could reach Qt's event loop. StartClick throws on bad settings, and Poll passes on
  // the fault that Finish rethrows.
  const auto handle = [this](void (OutlookWindow::*handler)()) {
    return [this, handler] { RunHandler(this, [this, handler] { (this->*handler)(); }); };
  };
  connect(ui_.start_button, &QPushButton::clicked, this, handle(&OutlookWindow::StartClick));
  connect(ui_.cancel_button, &QPushButton::clicked, this, handle(&OutlookWindow::CancelClick));
  connect(ui_.new_seed_button, &QPushButton::clicked, this, handle(&OutlookWindow::NewSeed));
  connect(ui_.goal_check, &QCheckBox::toggled, ui_.goal_edit, &QWidget::setEnabled);
  connect(ui_.log_scale_check, &QCheckBox::toggled, this, handle(&OutlookWindow::DrawCharts));
  connect(&poll_timer_, &QTimer::timeout, this, handle(&OutlookWindow::Poll));
  poll_timer_.setInterval(kPollMilliseconds);

  // Builds the slot of a save button. The lambda copies the bare char pointers, so the arguments
  // must outlive the connection, as string literals do.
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
  // The timer and the job end before the other members are destroyed, so neither a poll nor a job
  // thread is left running during that.
  poll_timer_.stop();
  job_.reset();  // cancels and waits for the threads
}

// Only the address of the panel is kept, and StartClick reads the panel later, so it must outlive
// its use here.
void OutlookWindow::ShowFor(const Panel& panel, CalculationMode mode) {
  // A running outlook keeps the panel it was started for, and says so.
  if (job_ == nullptr) {
    panel_ = &panel;
    mode_ = mode;
    ui_.source_label->setText(QStringLiteral("Панель: «%1»").arg(PanelName(mode)));
  }
  // Clears the minimized flag alone, so a maximized window comes back maximized.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

// A 32-bit value has at most ten digits, so the text fits the seed field's validator.
void OutlookWindow::NewSeed() { ui_.seed_edit->setText(QString::number(MonotonicClockLow32())); }

// Throws CalcError on a bad seed or a negative withdrawal. The goal field is parsed only when its
// box is checked; otherwise settings.goal stays empty, which ShowFigures takes as no goal set.
OutlookSettings OutlookWindow::ReadSettings() const {
  OutlookSettings settings;
  settings.runs = static_cast<uint32_t>(ui_.runs_box->value());
  settings.months = static_cast<uint32_t>(ui_.months_box->value());
  settings.seed = ReadSeed(ui_.seed_edit->text());
  settings.withdrawal = ReadReal(ui_.withdrawal_edit->text().toStdString());
  if (settings.withdrawal < 0) throw CalcError("Ежемесячное снятие не может быть отрицательным");
  if (ui_.goal_check->isChecked()) settings.goal = ReadReal(ui_.goal_edit->text().toStdString());
  return settings;
}

void OutlookWindow::StartClick() {
  if (job_ != nullptr || panel_ == nullptr) return;
  // Read before anything is cleared: if this throws, the former outcome and its figures stay in
  // place and no job is started.
  const OutlookSettings settings = ReadSettings();
  // Read on this thread, as "Расчитать" reads it; the job gets a copy.
  PanelSnapshot snapshot = TakeSnapshot(*panel_, mode_);
  // outcome_ is emptied before ClearFigures, which redraws the charts from it, and before
  // SetRunning, which would otherwise leave the save buttons' state tied to the old result.
  outcome_.reset();
  ClearFigures();
  job_ = std::make_unique<OutlookJob>(std::move(snapshot), mode_, settings);
  // The bar counts runs, the same unit as the runs_done() that Poll sets.
  ui_.progress_bar->setRange(0, static_cast<int>(settings.runs));
  ui_.progress_bar->setValue(0);
  ui_.status_label->setText(QStringLiteral("Идёт расчёт…"));
  SetRunning(true);
  elapsed_.start();
  poll_timer_.start();
}

// Only asks the job to stop and returns at once. job_ and the timer stay, so Poll still sees the
// job finish, and Finish then reports the cancellation. The button goes off here, as a second
// request would add nothing.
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

// Called by Poll once the job has finished. The result is taken before the job is destroyed, and
// the timer is stopped and job_ emptied before any message can appear, so a message box's own
// event loop cannot bring Poll back into the same job.
void OutlookWindow::Finish() {
  poll_timer_.stop();
  OutlookOutcome outcome = job_->Take();
  job_.reset();
  const double seconds = static_cast<double>(elapsed_.elapsed()) / 1000.0;
  // Frees the controls for every way out below. outcome_ is still empty here, so the save buttons
  // stay off if the job failed or was cancelled.
  SetRunning(false);
  if (outcome.fault) {
    ui_.status_label->setText(QStringLiteral("Прогноз не рассчитан"));
    // Travels up through Poll to the RunHandler wrapper of the timer's slot.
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
    Messages().ShowError(this, Q(*result.error));
    return;
  }
  const uint32_t counted = result.settings.runs - result.failed;
  QString status = QStringLiteral("Готово: %1 за %2 с").arg(Runs(result.settings.runs), Q(FigureText(seconds)));
  // The chart bands may rest on fewer runs than the figures. With 1000 runs, 10 of them failed,
  // counted is 990; if the bands used 500, the status says so.
  if (result.by_slot.runs_used < counted) {
    status += QStringLiteral("; полосы графика — по первым прогонам: %1").arg(Count(result.by_slot.runs_used));
  }
  ui_.status_label->setText(status);
  // From here on result refers to a moved-from object, so ShowFigures reads outcome_ instead.
  outcome_ = std::move(outcome);
  ShowFigures();
  // Repeated now that outcome_ is set, which is what turns the save buttons on.
  SetRunning(false);
}

// Unlike CancelClick this blocks until the threads have ended, so no later Poll is needed. Without
// a job it returns before touching the labels, so closing the window after a finished outlook
// leaves its status and outcome_ alone.
void OutlookWindow::StopJob() {
  poll_timer_.stop();
  if (job_ == nullptr) return;
  job_.reset();  // cancels and waits for the threads
  ui_.progress_bar->setValue(0);
  ui_.status_label->setText(QStringLiteral("Прогноз отменён"));
  SetRunning(false);
}

void OutlookWindow::closeEvent(QCloseEvent* event) {
  StopJob();
  QWidget::closeEvent(event);
}

void OutlookWindow::SetRunning(bool running) {
  ui_.settings_group->setEnabled(!running);
  ui_.start_button->setEnabled(!running);
  ui_.cancel_button->setEnabled(running);
  // Saving needs a stored outcome and no running job; the two picture formats need the charts pane
  // as well.
  const bool saved = !running && outcome_.has_value();
  ui_.save_figures_button->setEnabled(saved);
  ui_.save_runs_button->setEnabled(saved);
  ui_.save_png_button->setEnabled(saved && charts_ != nullptr);
  ui_.save_svg_button->setEnabled(saved && charts_ != nullptr);
}

// Puts the result area back to its blank state. ShowFigures counts on this, since it fills in only
// the values that exist. Call it after outcome_ is emptied, or DrawCharts at the end draws the old
// result again.
void OutlookWindow::ClearFigures() {
  for (QLabel* value : {ui_.best_value, ui_.worst_value, ui_.profit_value, ui_.drained_value, ui_.failed_value}) {
    value->setText(QStringLiteral("—"));
  }
  ui_.failure_label->hide();
  ui_.goal_days_value->setText(QStringLiteral("—"));
  ui_.goal_runs_value->clear();
  for (QWidget* goal : {static_cast<QWidget*>(ui_.goal_caption), static_cast<QWidget*>(ui_.goal_through_caption),
                        static_cast<QWidget*>(ui_.goal_days_value), static_cast<QWidget*>(ui_.goal_days_caption)}) {
    goal->setEnabled(false);
  }
  QTableWidget* table = ui_.figures_table;
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int column = 0; column < table->columnCount(); ++column) table->item(row, column)->setText(QString());
  }
  DrawCharts();
}

// Requires outcome_ to be set and ClearFigures to have run since the previous outcome: an absent
// statistic is skipped, leaving its dash or blank cell.
void OutlookWindow::ShowFigures() {
  const OutlookResult& result = outcome_->result;
  const uint32_t counted = result.settings.runs - result.failed;
  if (result.final_deposit) {
    ui_.best_value->setText(Q(FigureText(result.final_deposit->max)));
    ui_.worst_value->setText(Q(FigureText(result.final_deposit->min)));
  }
  if (result.profit_percent_of_lossless) {
    ui_.profit_value->setText(Q(FigureText(*result.profit_percent_of_lossless, FigureUnit::kPercent)));
  }
  // The share is taken of the runs that did not fail, not of all those requested. The factor 100.0
  // makes the division a floating-point one: 25 drained of 1000 gives 2.5.
  ui_.drained_value->setText(
      QStringLiteral("%1 из %2 (%3)")
          .arg(Count(result.drained), Count(counted),
               Q(FigureText(100.0 * result.drained / counted, FigureUnit::kPercent))));
  ui_.failed_value->setText(Count(result.failed));
  if (result.first_failure) {
    ui_.failure_label->setText(QStringLiteral("Первая ошибка: %1").arg(Q(*result.first_failure)));
    ui_.failure_label->show();
  }

  const bool goal_set = result.settings.goal.has_value();
  for (QWidget* goal : {static_cast<QWidget*>(ui_.goal_caption), static_cast<QWidget*>(ui_.goal_through_caption),
                        static_cast<QWidget*>(ui_.goal_days_value), static_cast<QWidget*>(ui_.goal_days_caption)}) {
    // The line about days is enabled only if there is a median to show; a goal that is set but has
    // no statistics keeps it grey with its dash.
    goal->setEnabled(goal_set && result.goal_calendar_days.has_value());
  }
  if (!goal_set) {
    ui_.goal_runs_value->setText(QStringLiteral("Финансовая цель не задана"));
  } else {
    if (result.goal_calendar_days) ui_.goal_days_value->setText(Q(FigureText(result.goal_calendar_days->p50)));
    // A missing count and a count of 0 both read as not reached, so goal_reached surely holds a
    // value where it is dereferenced.
    ui_.goal_runs_value->setText(result.goal_reached.value_or(0) == 0
                                     ? QStringLiteral("Цель не достигнута ни в одном прогоне")
                                     : QStringLiteral("(медиана) — цель достигнута в %1 из %2")
                                           .arg(Count(*result.goal_reached), OfRuns(counted)));
  }

  QTableWidget* table = ui_.figures_table;
  for (int row = 0; row < static_cast<int>(kStatsFigures.size()); ++row) {
    const StatsFigure& figure = kStatsFigures[row];
    // The table entry holds a pointer to a member of OutlookResult, so one loop serves all rows.
    // The row headings come from the same array, which keeps names and values in step when it is
    // reordered.
    const std::optional<OutlookStats>& stats = result.*figure.stats;
    if (!stats) continue;
    const std::array<double, 8> values = StatsValues(*stats);
    for (int column = 0; column < static_cast<int>(values.size()); ++column) {
      table->item(row, column)->setText(Q(FigureText(values[column], figure.unit)));
    }
  }
  DrawCharts();
}

// Also runs when the scale box is toggled, possibly with no outcome yet; the pane is then given a
// null pointer.
void OutlookWindow::DrawCharts() {
  if (charts_ != nullptr) charts_->Draw(outcome_ ? &*outcome_ : nullptr, ui_.log_scale_check->isChecked());
}

// Like the other save methods, returns false without an outcome, which SaveWithDialog reports as a
// failed save.
bool OutlookWindow::SaveFiguresCsv(const QString& path) {
  return outcome_ && WriteCsv(path, FiguresCsv(outcome_->result));
}

bool OutlookWindow::SaveRunsCsv(const QString& path) {
  return outcome_ && WriteCsv(path, RunsCsv(outcome_->result));
}

bool OutlookWindow::SaveChartsPng(const QString& path) { return outcome_ && charts_ && charts_->SavePng(path); }

bool OutlookWindow::SaveChartsSvg(const QString& path) { return outcome_ && charts_ && charts_->SaveSvg(path); }

void OutlookWindow::SaveWithDialog(const QString& caption, const QString& filter, const QString& suffix,
                                   bool (OutlookWindow::*save)(const QString&)) {
  const QString path = QFileDialog::getSaveFileName(this, caption, QStringLiteral("прогноз-") + suffix, filter);
  // An empty path means the dialog was cancelled, which is not an error.
  if (path.isEmpty()) return;
  if (!(this->*save)(path)) {
    Messages().ShowError(this, Q(ErrorBoxText("Не удалось сохранить файл " + path.toStdString())));
  }
}

}  // namespace tarvela
