/*
 * Plays a sweep set up in the window's fields and shows its points as a table, a chart and a
 * sentence on the pick. StartClick reads the fields into a Sweep and starts a SweepJob;
 * poll_timer_ then calls Poll, which moves new points into points_, and Finish takes the rest and
 * drops the job. ShowPoints redraws the results from sweep_, points_ and the limit's fields. A
 * job_ that is not null means a sweep is running, and it blocks a new start and a change of panel.
 * SetRunning reads panel_, points_ and chart_, so it has to come after a change to them.
 */
#include "ui/sweep/sweep_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>
#include <limits>

#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "calc/number/grouped_count.h"
#include "calc/number/number_text.h"
#include "calc/number/percent_text.h"
#include "calc/number/plural_text.h"
#include "calc/number/quoted_text.h"
#include "calc/outlook/sweep_values.h"
#include "ui/common/caption_text.h"
#include "ui/common/label_sizing.h"
#include "ui/common/message_boxes.h"
#include "ui/common/save_name.h"
#include "ui/common/window_placement.h"
#include "ui/outlook/csv_file.h"
#include "ui/outlook/embedded_document.h"
#include "ui/outlook/figure_texts.h"
#include "ui/outlook/outlook_fields.h"
#include "ui/outlook/outlook_settings_fields.h"
#include "ui/sweep/sweep_csv.h"

namespace tarvela {

namespace {

// Twenty polls a second: the job sends no signal, so this is about how long a finished point waits
// to be shown.
constexpr int kPollMilliseconds = 50;

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }
// "10 000": counts grouped as the beginner's answer writes them.
QString Count(uint64_t n) { return FromUtf8(GroupedCount(n)); }
QString Percent(double value) { return FromUtf8(FigureText(value, FigureUnit::kPercent)); }

// A name holds the letter D where the number goes: with 50, "D %" becomes "50 %". A name without
// it comes back unchanged.
QString OutcomeName(BadOutcome outcome, unsigned drawdown) {
  for (const BadOutcomeName& named : kBadOutcomes) {
    if (named.outcome == outcome) {
      return QString::fromUtf8(named.name).replace(QStringLiteral("D %"), QStringLiteral("%1 %").arg(drawdown));
    }
  }
  return {};
}

// "12 (1,2 %)": a count and its share of the value's runs (the column
// heading names them).
QString CountAndShare(uint32_t count, const SweepFigures& figures) {
  return QStringLiteral("%1 (%2)").arg(Count(count), FromUtf8(ShareText(count, figures.runs)));
}

// The runaway runs beside the median they hold at the cap; the runs without
// a trade beside the outcomes they can never have.
enum Column {
  kValue,
  kDrained,
  kDrawdown,
  kBelowStart,
  kWithoutTrade,
  kLowFinal,
  kMedian,
  kRunaway,
  kFailed,
  // Last, so that it counts the columns. The headings and the cells in ShowPoints are written in
  // this same order.
  kColumns
};

}  // namespace

SweepWindow::SweepWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  ui_.setupUi(this);
  RoomForCaptionInkInLayout(this);
  FitFieldTo(ui_.runs_edit, QStringLiteral("1000000"));
  // The largest 32-bit unsigned number, so that the widest seed has room.
  FitFieldTo(ui_.seed_edit, QStringLiteral("4294967295"));
  NewSeed(ui_.seed_edit);
  // Taken while the fields still hold the form's own texts: SetDefaults hands these to
  // ReplaceDefault with the new values.
  default_runs_ = ui_.runs_edit->text();
  default_months_ = ui_.months_edit->text();
  // In the order of kBadOutcomes: ShowPoints turns the chosen place straight into an entry of that
  // array.
  for (const BadOutcomeName& named : kBadOutcomes) ui_.bad_combo->addItem(QString::fromUtf8(named.name));

  QTableWidget* table = ui_.points_table;
  table->setColumnCount(kColumns);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->verticalHeader()->hide();
  table->setWordWrap(false);

  QString chart_error;
  chart_ = LoadSweepChartPane(ui_.chart_area, ChartLocale(), &chart_error);
  if (chart_ != nullptr) {
    ui_.chart_layout->addWidget(chart_);
    chart_->OnPointClicked([this](size_t index) { RunHandler(this, [this, index] { OpenPoint(index); }); });
    chart_->Draw(nullptr);
  } else {
    // Without the charts module the window still sweeps and fills the table; chart_ stays null,
    // and each later use of it checks for that.
    auto* missing = new QLabel(QStringLiteral("График недоступен: %1").arg(chart_error), ui_.chart_area);
    missing->setWordWrap(true);
    ui_.chart_layout->addWidget(missing);
  }
  ui_.right_splitter->setStretchFactor(0, 3);
  ui_.right_splitter->setStretchFactor(1, 2);

  ConnectHandler(ui_.start_button, &QPushButton::clicked, this, this, &SweepWindow::StartClick);
  ConnectHandler(ui_.cancel_button, &QPushButton::clicked, this, this, &SweepWindow::CancelClick);
  connect(ui_.new_seed_button, &QPushButton::clicked, this, [this] { NewSeed(ui_.seed_edit); });
  // activated comes from the user's choice alone: refilling the box in FillInputs does not reach
  // InputChosen this way, and so keeps the typed range.
  ConnectHandler(ui_.input_combo, &QComboBox::activated, this, this, &SweepWindow::InputChosen);
  for (QLineEdit* field : {ui_.from_edit, ui_.to_edit, ui_.step_edit, ui_.runs_edit, ui_.months_edit, ui_.seed_edit,
                           ui_.withdrawal_edit, ui_.goal_edit}) {
    ConnectHandler(field, &QLineEdit::returnPressed, this, this, &SweepWindow::StartClick);
  }
  // The pick follows the limit as it is set, once it reads.
  for (QLineEdit* field : {ui_.drawdown_edit, ui_.limit_edit}) {
    ConnectHandler(field, &QLineEdit::editingFinished, this, this, &SweepWindow::ShowPoints);
  }
  ConnectHandler(ui_.bad_combo, &QComboBox::activated, this, this, &SweepWindow::ShowPoints);
  connect(ui_.points_table, &QTableWidget::cellDoubleClicked, this,
          [this](int row) { RunHandler(this, [this, row] { OpenPoint(static_cast<size_t>(row)); }); });
  ConnectHandler(&poll_timer_, &QTimer::timeout, this, this, &SweepWindow::Poll);
  poll_timer_.setInterval(kPollMilliseconds);

  // Builds the click handler for one kind of file. The two texts are captured as pointers, which
  // is enough for string literals; the member pointer picks the writer that SaveWithDialog calls.
  const auto saver = [this](const char* filter, const char* suffix, bool (SweepWindow::*save)(const QString&)) {
    return [=, this] {
      RunHandler(this, [=, this] { SaveWithDialog(QString::fromUtf8(filter), QString::fromUtf8(suffix), save); });
    };
  };
  connect(ui_.save_csv_button, &QPushButton::clicked, this,
          saver("Таблица CSV (*.csv)", "таблица.csv", &SweepWindow::SaveCsv));
  connect(ui_.save_png_button, &QPushButton::clicked, this,
          saver("Рисунок PNG (*.png)", "график.png", &SweepWindow::SavePng));
  connect(ui_.save_svg_button, &QPushButton::clicked, this,
          saver("Рисунок SVG (*.svg)", "график.svg", &SweepWindow::SaveSvg));
  // No panel is followed yet, so this also leaves the start button off until FollowPanel.
  SetRunning(false);
}

SweepWindow::~SweepWindow() {
  // A field that loses the keyboard as the window's children go says its
  // editing finished: no handler may run on a window half destroyed.
  for (QLineEdit* field : {ui_.drawdown_edit, ui_.limit_edit}) field->disconnect(this);
  poll_timer_.stop();
  job_.reset();  // cancels and waits for the threads
}

// threads_ is read when a sweep starts; one already running keeps its own number.
void SweepWindow::SetDefaults(uint32_t runs, uint32_t months, unsigned threads) {
  ReplaceDefault(ui_.runs_edit, default_runs_, runs);
  ReplaceDefault(ui_.months_edit, default_months_, months);
  threads_ = threads;
}

void SweepWindow::FollowPanel(const QFrame& panel, CalculationMode mode) {
  // A running sweep belongs to the panel it was started from, and the same panel and mode again
  // keep the results on show.
  if (job_ != nullptr || (panel_ == &panel && mode_ == mode)) return;
  panel_ = &panel;
  mode_ = mode;
  // Made before FillInputs, which asks it for the panel's inputs. panel_ keeps the address alone,
  // so the panel has to outlive its use here.
  scratch_ = std::make_unique<TypedValuePanel>(panel, mode);
  ui_.source_label->setText(QStringLiteral("Панель: «%1»").arg(PanelName(mode)));
  // The old panel's sweep goes with its points: ShowPoints then takes its branch for a window
  // without a sweep, and OpenPoint and the savers do nothing.
  sweep_.reset();
  points_.clear();
  pick_.reset();
  ui_.status_label->setText(QStringLiteral("Подбор не выполнен"));
  ui_.progress_bar->setValue(0);
  ui_.progress_bar->setTextVisible(false);  // no count of values before a sweep
  FillInputs();
  ShowPoints();
  SetRunning(false);
}

void SweepWindow::ShowFor(const QFrame& panel, CalculationMode mode) {
  FollowPanel(panel, mode);
  if (job_ == nullptr) FillInputs();  // the panel may have changed since
  // Clears the minimised bit alone, so a maximised window comes back maximised.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  if (!placed_) {
    // Placed at the first showing, so later ones keep the place the user gave the window. From
    // here on FitTableWidth also adjusts the window's minimum size.
    placed_ = true;
    // The layout is brought up to date first, or minimumSizeHint would answer for the old
    // contents. The minimum is cut to the screen's area less the frame, so the window can still
    // fit a small screen.
    ui_.settings_group->layout()->activate();
    setMinimumSize(minimumSizeHint().boundedTo(AvailableArea(*this).size() - FrameExtra(*this)));
    PlaceInsideScreen(*this, parentWidget() != nullptr ? *parentWidget() : *this);
  }
  show();
  raise();
  activateWindow();
}

bool SweepWindow::FillInputs() {
  // Read before clear(), which drops the choice. Empty on the first filling, when findData finds
  // nothing and the first input is taken.
  const QString chosen = ui_.input_combo->currentData().toString();
  // inputs_ and the box are filled together, entry for entry: a place in the box serves as the
  // index into inputs_.
  inputs_ = scratch_->Inputs();
  ui_.input_combo->clear();
  for (const TypedInput& input : inputs_) {
    ui_.input_combo->addItem(input.caption, QString::fromStdString(input.control));
  }
  const int again = ui_.input_combo->findData(chosen);
  ui_.input_combo->setCurrentIndex(std::max(again, 0));
  // The range typed for the same field stays; the panel's value may have changed.
  if (again < 0) {
    InputChosen();
  } else {
    ShowPanelValue();
  }
  // False tells StartClick that the field it was to play is gone and another was put in its place,
  // so it stops rather than play that one.
  return again >= 0;
}

void SweepWindow::InputChosen() {
  const int index = ui_.input_combo->currentIndex();
  // currentIndex is -1 when the panel offers no input.
  if (index < 0 || index >= static_cast<int>(inputs_.size())) return;
  const TypedInput& input = inputs_[static_cast<size_t>(index)];
  // The whole range a list holds, or 1 to 20 for a text box.
  if (!input.items.isEmpty()) {
    ui_.from_edit->setText(input.items.front());
    ui_.to_edit->setText(input.items.back());
  } else {
    ui_.from_edit->setText(QStringLiteral("1"));
    ui_.to_edit->setText(QStringLiteral("20"));
  }
  ui_.step_edit->setText(QStringLiteral("1"));
  ShowPanelValue();
}

void SweepWindow::ShowPanelValue() {
  const int index = ui_.input_combo->currentIndex();
  if (index < 0 || index >= static_cast<int>(inputs_.size())) return;
  const TypedInput& input = inputs_[static_cast<size_t>(index)];
  QString note = QStringLiteral("На панели сейчас: %1.").arg(input.current);
  // The tick is looked up on the live panel for its caption: the note tells the user that the
  // swept values are played with it set, whatever the panel shows now.
  if (!input.tick.empty()) {
    const QWidget* tick = panel_->findChild<QWidget*>(QString::fromStdString(input.tick));
    note += QStringLiteral(" Каждое значение рассчитывается с отметкой «%1».").arg(tick->property("text").toString());
  }
  ui_.tick_label->setText(note);
}

// Turns «От», «До» and «Шаг» into the texts to be played. Each stage refuses with an exception: a
// field that holds no number, a step that StepValues cannot use, a value that the swept field
// could not hold. StartClick calls it before touching sweep_ or points_, so a refusal leaves the
// earlier results in place.
std::vector<std::string> SweepWindow::ReadValues(const TypedInput& input) {
  const auto number = [](QLineEdit* field, const QLabel* caption) {
    const std::optional<TypedNumber> typed = ReadTypedNumber(field->text().trimmed().toStdString());
    if (!typed) RefuseField(field, caption->text(), "число");
    return *typed;
  };
  const TypedNumber from = number(ui_.from_edit, ui_.from_caption);
  const TypedNumber to = number(ui_.to_edit, ui_.to_caption);
  const TypedNumber step = number(ui_.step_edit, ui_.step_caption);
  const Steps steps = StepValues(from, to, step, kMaxSweepValues);
  // The cases after kNone need no break: RefuseField throws.
  switch (steps.problem) {
    case StepsProblem::kNone: break;
    case StepsProblem::kZeroStep: RefuseField(ui_.step_edit, ui_.step_caption->text(), "число, не равное 0");
    case StepsProblem::kWrongWay:
      // Going from 20 down to 1, the difference is -19, so the step has to be negative too.
      RefuseField(ui_.step_edit, ui_.step_caption->text(), "шаг того же знака, что и «До» минус «От»");
    case StepsProblem::kTooMany:
      // The 200 is written into the text and has to follow kMaxSweepValues.
      RefuseField(ui_.step_edit, ui_.step_caption->text(), "шаг, дающий не больше 200 значений");
    case StepsProblem::kTooManyDigits:
      RefuseField(ui_.step_edit, ui_.step_caption->text(), "число с меньшим количеством знаков");
  }
  std::vector<std::string> values;
  // Read once, so the values are written alike. A list is searched for this very text: 0.5 written
  // with a point would not match an item that has a comma.
  const std::string separator = DecimalSeparator();
  for (const TypedNumber value : steps.values) {
    const std::string text = TypedNumberText(value, separator);
    // Empty for a number with a fraction: 1.5 is refused for a text box, and so is 2147483648, one
    // past the 32-bit range.
    const std::optional<int64_t> whole = WholeNumber(value);
    // Text boxes read whole numbers (their handlers and the calculation
    // alike); a list holds its items.
    const bool fits = !input.items.isEmpty() ? input.items.contains(FromUtf8(text))
                                             : whole && *whole >= std::numeric_limits<int32_t>::min() &&
                                                   *whole <= std::numeric_limits<int32_t>::max();
    if (!fits) {
      const QString items = input.items.join(QStringLiteral(", "));
      // The value was not typed but counted from "От", "До" and "Шаг": the
      // message names those and the value they gave.
      const std::string wanted =
          !input.items.isEmpty() ? "из списка поля «" + input.caption.toStdString() + "»: " + items.toStdString()
                                 : "целыми числами (поле «" + input.caption.toStdString() + "» принимает только их)";
      // Three fields gave the value together; the keyboard goes to the first of them.
      ui_.from_edit->setFocus(Qt::OtherFocusReason);
      ui_.from_edit->selectAll();
      throw CalcError("Значения от «От» до «До» с шагом «Шаг» должны быть " + wanted + ", а среди них есть " +
                      QuotedText(text));
    }
    values.push_back(text);
  }
  return values;
}

// Throws where ShowPoints, which parses the same field with the same bounds, just leaves the pick
// out: a start needs a usable number, while a redraw must not take the keyboard.
unsigned SweepWindow::ReadDrawdown() {
  const std::optional<uint32_t> d = ParseWholeField(ui_.drawdown_edit->text().toStdString(), 1, 100);
  if (!d) RefuseField(ui_.drawdown_edit, ui_.drawdown_caption->text(), "целое число от 1 до 100");
  return *d;
}

double SweepWindow::ReadLimit() {
  const std::optional<double> limit = ParseSumField(ui_.limit_edit->text().toStdString());
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused as
  // well.
  if (!limit || !(*limit >= 0 && *limit <= 100)) {
    RefuseField(ui_.limit_edit, ui_.limit_caption->text(), "число от 0 до 100");
  }
  return *limit;
}

void SweepWindow::StartClick() {
  if (job_ != nullptr || panel_ == nullptr) return;
  // The panel as it is now; a field it no longer offers is not played.
  if (!FillInputs()) return;
  const int index = ui_.input_combo->currentIndex();
  if (index < 0 || index >= static_cast<int>(inputs_.size())) return;
  const TypedInput input = inputs_[static_cast<size_t>(index)];
  // Built aside and moved into sweep_ near the end: a refusal further down leaves the last sweep,
  // its points and its pick untouched.
  Sweep sweep;
  sweep.values = ReadValues(input);
  sweep.settings = ReadOutlookSettings(SettingsFieldsOf(ui_));
  // Called for their checks alone: ShowPoints reads the limit anew, but a sweep does not start
  // with a limit that cannot be used.
  ReadDrawdown();
  ReadLimit();
  sweep.control = input.control;
  sweep.caption = input.caption;
  for (const std::string& value : sweep.values) {
    // The number behind the text, for the chart's axis and for comparing values in PickLargest.
    sweep.numbers.push_back(static_cast<double>(ReadReal(value)));
    // Entered into a copy of the panel's model, as the user enters it.
    sweep.panels.push_back(scratch_->With(input, value));
    // Document is given no value, so it has to follow With for the same value; OpenPoint hands it
    // on with the panel of the same index.
    sweep.documents.push_back(scratch_->Document(sweep.settings));
  }
  // A field on the panel that holds no number gives no panel_value, and the chart leaves its
  // marker out. The number passes through the same text form as the swept values, so that equal
  // inputs fall on the same place across.
  if (const std::optional<TypedNumber> now = ReadTypedNumber(input.current.trimmed().toStdString())) {
    sweep.panel_value = static_cast<double>(ReadReal(TypedNumberText(*now, DecimalSeparator())));
  }
  // The job gets copies and has to be made before the move below empties sweep; sweep_ keeps the
  // panels for OpenPoint.
  job_ = std::make_unique<SweepJob>(sweep.panels, mode_, sweep.control, sweep.values, sweep.settings, threads_);
  sweep_ = std::move(sweep);
  points_.clear();
  pick_.reset();
  // Counted in values, not runs: 20 values make a bar of 20 steps.
  ui_.progress_bar->setRange(0, static_cast<int>(sweep_->values.size()));
  ui_.progress_bar->setValue(0);
  ui_.progress_bar->setTextVisible(true);
  ui_.status_label->setText(QStringLiteral("Идёт подбор…"));
  SetRunning(true);
  // Redraws with no points, so the last sweep's figures are gone before the first new one comes.
  ShowPoints();
  poll_timer_.start();
}

void SweepWindow::CancelClick() {
  if (job_ == nullptr) return;
  // Only asks: the worker ends in its own time, and Poll then sees finished() and calls Finish.
  // The button goes off at once, which also makes Poll leave the status text below as it is.
  job_->Cancel();
  ui_.cancel_button->setEnabled(false);
  ui_.status_label->setText(QStringLiteral("Подбор останавливается…"));
}

void SweepWindow::Poll() {
  if (job_ == nullptr) return;
  // A point queued after this call but before finished() is read is not lost: Finish takes what is
  // left.
  std::vector<SweepPoint> fresh = job_->TakeNewPoints();
  const bool finished = job_->finished();
  if (!fresh.empty()) {
    for (SweepPoint& point : fresh) points_.push_back(std::move(point));
    ui_.progress_bar->setValue(static_cast<int>(points_.size()));
    ShowPoints();
  }
  if (finished) {
    Finish();
  } else if (ui_.cancel_button->isEnabled()) {
    ui_.status_label->setText(QStringLiteral("Идёт подбор: значение %1 из %2, прогонов %3 из %4")
                                  .arg(Count(points_.size() + 1), Count(sweep_->values.size()),
                                       Count(job_->value_runs_done()), Count(sweep_->settings.runs)));
  }
}

void SweepWindow::Finish() {
  poll_timer_.stop();
  // The points come first, because SetRunning opens the save buttons by whether points_ holds any.
  for (SweepPoint& point : job_->TakeNewPoints()) points_.push_back(std::move(point));
  const bool cancelled = job_->cancelled();
  const std::exception_ptr fault = job_->fault();
  // After the results are copied out of the job, and before ShowPoints, which words the pick as
  // one of the values so far while job_ is set.
  job_.reset();
  SetRunning(false);
  if (fault) {
    ui_.status_label->setText(QStringLiteral("Подбор не выполнен"));
    // By now the timer is stopped and the fields are open again, so the window can be used after
    // the error; ShowPoints is not reached.
    std::rethrow_exception(fault);
  }
  ui_.status_label->setText(cancelled ? QStringLiteral("Подбор отменён: готово значений %1 из %2")
                                            .arg(Count(points_.size()), Count(sweep_->values.size()))
                                      : QStringLiteral("Готово: %1, на каждое %2")
                                            .arg(FromUtf8(CountedNoun(points_.size(), kValuesNoun)),
                                                 FromUtf8(CountedNoun(sweep_->settings.runs, kRunsNoun))));
  ShowPoints();
}

void SweepWindow::StopJob() {
  poll_timer_.stop();
  if (job_ == nullptr) return;
  job_.reset();  // cancels and waits for the threads
  ui_.status_label->setText(QStringLiteral("Подбор отменён"));
  // The points collected so far stay and can be saved when the window is opened again.
  SetRunning(false);
}

void SweepWindow::closeEvent(QCloseEvent* event) {
  // No sweep goes on behind a closed window: its worker has ended before the base class handles
  // the event.
  StopJob();
  QWidget::closeEvent(event);
}

void SweepWindow::keyPressEvent(QKeyEvent* event) {
  // Escape with Shift or another modifier goes on to the base class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  // Enter on the table does what a double click on its row does; currentRow is -1 with no current
  // cell. With the keyboard elsewhere the key is passed on.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == ui_.points_table &&
      ui_.points_table->currentRow() >= 0) {
    const auto row = static_cast<size_t>(ui_.points_table->currentRow());
    RunHandler(this, [this, row] { OpenPoint(row); });
    return;
  }
  QWidget::keyPressEvent(event);
}

void SweepWindow::SetRunning(bool running) {
  ui_.settings_group->setEnabled(!running);
  ui_.start_button->setEnabled(!running && panel_ != nullptr);
  ui_.cancel_button->setEnabled(running);
  // While a sweep runs the savers stay off, even with points on show: a file holds a finished or
  // stopped sweep.
  const bool saved = !running && !points_.empty();
  ui_.save_csv_button->setEnabled(saved);
  ui_.save_png_button->setEnabled(saved && chart_ != nullptr);
  ui_.save_svg_button->setEnabled(saved && chart_ != nullptr);
}

// Rebuilds the table, the pick and the chart from scratch, so one call serves a start, a new
// point, the end of a sweep and an edit of the limit. A changed limit needs no new runs: the
// figures already hold the counts for each drawdown.
void SweepWindow::ShowPoints() {
  QTableWidget* table = ui_.points_table;
  // Emptied first: an unreadable limit would otherwise leave the last pick for SaveCsv to write.
  pick_.reset();
  // The limit's fields are read as they stand; one that does not read
  // leaves the pick out until it does.
  std::optional<unsigned> drawdown;
  std::optional<double> limit;
  if (const auto d = ParseWholeField(ui_.drawdown_edit->text().toStdString(), 1, 100)) drawdown = *d;
  if (const auto l = ParseSumField(ui_.limit_edit->text().toStdString()); l && *l >= 0 && *l <= 100) limit = *l;
  // The column needs some number even when the field does not read; drawdown itself stays empty,
  // and that keeps the pick out.
  const unsigned shown_drawdown = drawdown.value_or(50);
  // max turns the -1 of a box with nothing chosen into the first outcome.
  const BadOutcome outcome = kBadOutcomes.at(static_cast<size_t>(std::max(0, ui_.bad_combo->currentIndex()))).outcome;

  // The headings say out of how many runs each count is, once there is a
  // sweep; before one, they name the columns to come. Short lines, so that
  // the columns are as narrow as their figures and the table fits the
  // window's width without a sideways scroll.
  const QString of = sweep_ ? QStringLiteral("\n(из %1)").arg(Count(sweep_->settings.runs)) : QString();
  const QStringList headings = {QStringLiteral("Значение"),
                                QStringLiteral("Слив депо") + of,
                                QStringLiteral("Просадка\n≥ %1 %").arg(shown_drawdown) + of,
                                QStringLiteral("Итог ниже\nначального") + of,
                                QStringLiteral("Без сделок,\nлот 0") + of,
                                QStringLiteral("Итоговый\nдепозит:\n5 %"),
                                QStringLiteral("Итоговый\nдепозит:\nмедиана"),
                                QStringLiteral("Остановлены\nна пределе") + of,
                                QStringLiteral("С ошибкой") + of};
  QStringList trimmed;
  for (const QString& heading : headings) trimmed << heading.trimmed();
  table->setHorizontalHeaderLabels(trimmed);
  // After the labels: setHorizontalHeaderLabels makes the header items that the tooltips are set
  // on.
  table->horizontalHeaderItem(kWithoutTrade)
      ->setToolTip(QStringLiteral("Прогоны без слива и без ошибки, в которых лот каждый день был 0: сделок не было"));
  table->horizontalHeaderItem(kRunaway)->setToolTip(
      QStringLiteral("%1: расчёт месяца остановлен на пределе, итог прогона — предел").arg(FromUtf8(kAtCapCaption)));
  if (!sweep_) {
    table->setRowCount(0);
    // Before the first sweep the limit waits for one, and the window says so.
    const QString bad = OutcomeName(outcome, shown_drawdown);
    ui_.pick_label->setText(
        drawdown && limit
            ? QStringLiteral("Подбор будет после расчёта («Подобрать»): наибольшее значение, при котором доля "
                             "прогонов с исходом «%1» не больше %2.")
                  .arg(bad, Percent(*limit))
            : QStringLiteral("Подбор будет после расчёта («Подобрать»), когда «%1» и «%2» заданы.")
                  .arg(CaptionText(ui_.drawdown_caption->text()), CaptionText(ui_.limit_caption->text())));
    if (chart_ != nullptr) chart_->Draw(nullptr);
    FitTableWidth();
    return;
  }
  // With fewer points than before, the rows past the end go; setItem below replaces the cells of
  // those that stay, and the table owns them.
  table->setRowCount(static_cast<int>(points_.size()));
  SweepChartData chart_data;
  chart_data.value_title = sweep_->caption;
  chart_data.shares = {{QStringLiteral("Слив депо"), {}}, {QStringLiteral("Просадка ≥ %1 %").arg(shown_drawdown), {}}};
  // The third curve is added when the limit is set on that outcome; the other two outcomes have
  // their curves already.
  if (outcome == BadOutcome::kBelowStart) chart_data.shares.push_back({QStringLiteral("Ниже начального"), {}});
  // The final deposits' columns, neighbours told apart; the pick's sentence
  // quotes them as they stand.
  const auto finals_texts = [this](size_t p) {
    std::vector<double> values;
    for (const SweepPoint& point : points_) {
      if (point.figures.final_deposit) values.push_back((*point.figures.final_deposit)[p]);
    }
    const std::vector<std::string> texts = FigureTexts(values, FigureUnit::kDeposit);
    std::vector<QString> column;
    // Counts the texts apart from the points, as a point without a deposit has none: for points
    // with, without and with a deposit the column is texts[0], a dash, texts[1].
    size_t next = 0;
    for (const SweepPoint& point : points_) {
      column.push_back(point.figures.final_deposit ? FromUtf8(texts[next++]) : QStringLiteral("—"));
    }
    return column;
  };
  // Places in final_deposit: 0 is the 5 % figure and 2 the median, as in SweepCsv's columns.
  const std::vector<QString> low_finals = finals_texts(0), median_finals = finals_texts(2);
  // Goes by points_, which may be shorter than the sweep while it runs or after a cancel. Points
  // come in the order of the values, so index i also fits sweep_->numbers, panels and documents.
  for (size_t i = 0; i < points_.size(); ++i) {
    const SweepFigures& f = points_[i].figures;
    const auto final_at = [&f](size_t p) {
      return f.final_deposit ? std::optional<double>((*f.final_deposit)[p]) : std::nullopt;
    };
    const QString cells[kColumns] = {
        FromUtf8(points_[i].value),
        CountAndShare(f.drained, f),
        CountAndShare(BadRuns(f, BadOutcome::kDrawdown, shown_drawdown), f),
        CountAndShare(f.ended_below_start, f),
        CountAndShare(f.runs_without_trade, f),
        low_finals[i],
        median_finals[i],
        CountAndShare(f.runaway, f),
        CountAndShare(f.failed, f),
    };
    for (int column = 0; column < kColumns; ++column) {
      auto* cell = new QTableWidgetItem(cells[column]);
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(static_cast<int>(i), column, cell);
    }
    chart_data.values.push_back(sweep_->numbers[i]);
    chart_data.shares[0].percent.push_back(f.PercentOfRuns(f.drained));
    chart_data.shares[1].percent.push_back(f.PercentOfRuns(BadRuns(f, BadOutcome::kDrawdown, shown_drawdown)));
    if (chart_data.shares.size() > 2) chart_data.shares[2].percent.push_back(f.PercentOfRuns(f.ended_below_start));
    // A missing deposit goes in as an empty entry rather than being left out: the chart reads the
    // deposits by the same index as the values.
    chart_data.p5.push_back(final_at(0));
    chart_data.median.push_back(final_at(2));
  }
  chart_data.panel_value = sweep_->panel_value;
  chart_data.share_title = QStringLiteral("Доля прогонов из %1, %").arg(Count(sweep_->settings.runs));

  QString pick_text = QStringLiteral("—");
  // Without a point there is no value to speak of, so the dash stays until the first one is in.
  if (drawdown && limit && !points_.empty()) {
    chart_data.limit_percent = *limit;
    chart_data.limit_name = QStringLiteral("L = %1").arg(Percent(*limit));
    const QString bad = OutcomeName(outcome, *drawdown);
    pick_ = PickLargest(points_, sweep_->numbers, outcome, *drawdown, *limit);
    // Until every value has been played the pick is of those played.
    const QString done = job_ != nullptr ? QStringLiteral(" (из рассчитанных пока значений)")
                         : points_.size() < sweep_->values.size()
                             ? QStringLiteral(" (среди рассчитанных до отмены: %1 из %2)")
                                   .arg(Count(points_.size()), Count(sweep_->values.size()))
                             : QString();
    // Values at which nothing was traded are passed over, and the sentence
    // says so: they lose nothing and would always be within the limit.
    const QString passed_over = FromUtf8(PassedOverText(points_, done.toStdString()));
    if (!pick_ && NothingTradedPoints(points_).size() == points_.size()) {
      pick_text = passed_over;
    } else if (!pick_) {
      pick_text = passed_over.isEmpty()
                      ? QStringLiteral("Ни при одном значении%1 доля прогонов с исходом «%2» не больше %3.")
                            .arg(done, bad, Percent(*limit))
                      : QStringLiteral(
                            "%4\nНи при одном из остальных значений%1 доля прогонов с исходом «%2» "
                            "не больше %3.")
                            .arg(done, bad, Percent(*limit), passed_over);
    } else {
      // The two arg calls work in turn: the first fills %1 to %8, the second the three that
      // remain, %9 to %11. The deposits are the table's own texts, so sentence and table agree to
      // the digit.
      const SweepPoint& point = points_[*pick_];
      const SweepFigures& f = point.figures;
      const QString value = FromUtf8(point.value);
      pick_text = QStringLiteral(
                      "Наибольшее значение%1, при котором доля прогонов с исходом «%2» не больше %3: "
                      "«%4» = %5.\nПри нём: %2 — %6 из %7 (%8); слив депо — %9 из %7; "
                      "итоговый депозит: медиана %10; в 5 % прогонов — не больше %11.")
                      .arg(done, bad, Percent(*limit), sweep_->caption, value, Count(BadRuns(f, outcome, *drawdown)),
                           Count(f.runs), FromUtf8(ShareText(BadRuns(f, outcome, *drawdown), f.runs)))
                      .arg(Count(f.drained), median_finals[*pick_], low_finals[*pick_]);
      if (!passed_over.isEmpty()) pick_text += QLatin1Char('\n') + passed_over;
      // Set in this branch alone, so without a pick the chart hides its marker.
      chart_data.pick = pick_;
      chart_data.pick_name = QStringLiteral("Подбор: %1").arg(value);
      table->selectRow(static_cast<int>(*pick_));
    }
  }
  ui_.pick_label->setText(pick_text);
  if (chart_ != nullptr) chart_->Draw(&chart_data);
  FitTableWidth();
}

void SweepWindow::FitTableWidth() {
  // Every column as wide as its widest text and the table as wide as its
  // columns, room for its scroll bar kept: nothing is cut off, and the table
  // never scrolls sideways. The left column gives way first; the window
  // grows only when its own width cannot hold them.
  QTableWidget* table = ui_.points_table;
  QHeaderView* header = table->horizontalHeader();
  header->resizeSections(QHeaderView::ResizeToContents);
  const int scroll_bar = table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
  // With columns 700 wide in sum, a scroll bar of 17 and a frame of 1, the table asks for 700 + 17
  // + 2 = 719.
  table->setMinimumWidth(header->length() + scroll_bar + 2 * table->frameWidth());
  if (!placed_) return;  // the first showing sets the window's minimum
  // First, so that minimumSizeHint counts the table's new width. A larger minimum can push the
  // window past the screen's edge, which is why KeepInsideScreen follows.
  layout()->activate();
  setMinimumSize(minimumSizeHint().boundedTo(AvailableArea(*this).size() - FrameExtra(*this)));
  KeepInsideScreen(*this);
}

void SweepWindow::OpenPoint(size_t index) {
  // The index comes from a click on the chart, a table row or Enter; one past the points done is
  // ignored.
  if (!sweep_ || index >= points_.size()) return;
  // Sends the panel as it was played, not the live one, so the outlook asked for is the case
  // behind the row even if the user has changed the panel since.
  emit outlookWanted(sweep_->panels[index], mode_, sweep_->settings,
                     QStringLiteral("«%1» = %2 (точка подбора)").arg(sweep_->caption, FromUtf8(points_[index].value)),
                     sweep_->documents[index]);
}

bool SweepWindow::SaveCsv(const QString& path) {
  // False means that there was nothing to write; SaveWithDialog turns it into a message.
  if (!sweep_ || points_.empty()) return false;
  const std::optional<uint32_t> drawdown = ParseWholeField(ui_.drawdown_edit->text().toStdString(), 1, 100);
  SweepCsvSettings settings;
  settings.caption = sweep_->caption.toStdString();
  settings.values = sweep_->values;
  settings.outlook = sweep_->settings;
  settings.bad_outcome = ui_.bad_combo->currentText().toStdString();
  // The same 50 as in ShowPoints, so the file's drawdown column matches the table's.
  settings.drawdown = drawdown.value_or(50);
  settings.limit = ui_.limit_edit->text().trimmed().toStdString();
  // The panel as the sweep played it, at its first value, in front as the
  // outlook's files carry theirs: "Открыть…" opens it from the file.
  const std::string table = SweepCsv(settings.caption, points_, settings.drawdown, pick_);
  WriteCsvFile(path, CsvWithDocument(sweep_->documents.front(), SweepSettingsCsv(settings) + table));
  return true;
}

QString SweepWindow::PictureCaption() const {
  // Needs a sweep; both callers test sweep_ first. The range named is the whole one asked for,
  // even if a cancel left fewer points.
  const std::vector<std::string>& values = sweep_->values;
  return QStringLiteral("Подбор риска. %1; поле «%2»: значения от %3 до %4, всего %5.\n%6.")
      .arg(ui_.source_label->text(), sweep_->caption, FromUtf8(values.front()), FromUtf8(values.back()))
      .arg(Count(values.size()), SettingsCaption(sweep_->settings));
}

// The && chain stops at the first empty part, so PictureCaption and front() run with a sweep at
// hand; chart_ is null without the charts module.
bool SweepWindow::SavePng(const QString& path) {
  return sweep_ && !points_.empty() && chart_ &&
         SavePicture(path, chart_->Png(PictureCaption(), FromUtf8(sweep_->documents.front())));
}

bool SweepWindow::SaveSvg(const QString& path) {
  return sweep_ && !points_.empty() && chart_ &&
         SavePicture(path, chart_->Svg(PictureCaption(), FromUtf8(sweep_->documents.front())));
}

void SweepWindow::SaveWithDialog(const QString& filter, const QString& suffix,
                                 bool (SweepWindow::*save)(const QString&)) {
  // For "таблица.csv" the name offered is "подбор-таблица.csv" and the extension "csv".
  const std::optional<QString> named = AskSaveName(
      this, QStringLiteral("Сохранить подбор"), QStringLiteral("подбор-") + suffix, filter, QFileInfo(suffix).suffix());
  // The user gave no name: nothing is saved and nothing is said.
  if (!named) return;
  const QString& path = *named;
  if (!(this->*save)(path)) {
    Messages().ShowError(
        this, FromUtf8(ErrorBoxText("Не удалось сохранить файл «" + path.toStdString() + "»: нечего сохранять")));
  }
}

}  // namespace tarvela
