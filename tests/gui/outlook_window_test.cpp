// The outlook window, used through its controls on each calculation panel of
// the main window: small outlooks end to end, the error box, the savers,
// cancelling by the button and by closing, and the logarithmic scale.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "calc/number/calc_error.h"
#include "calc/number/number_text.h"
#include "calc/outlook/outlook.h"
#include "tests/gui/panel_window.h"
#include "ui/manual_panel.h"
#include "ui/outlook_charts.h"
#include "ui/outlook_figures.h"
#include "ui/outlook_window.h"
#include "ui/simple_panel.h"

using namespace tarvela;

namespace {

// Long enough that it is still running when the test stops it.
constexpr int kLongRuns = 1000000;
constexpr int kLongMonths = 120;

QStringList CsvLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  if (!bytes.startsWith("\xEF\xBB\xBF")) return {QStringLiteral("(no byte-order mark)")};
  QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QChart* Chart(const OutlookWindow& window, const char* view) {
  auto* chart_view = window.findChild<QChartView*>(QString::fromLatin1(view));
  return chart_view != nullptr ? chart_view->chart() : nullptr;
}

QAbstractAxis* Axis(QChart* chart, Qt::Orientation orientation) {
  const QList<QAbstractAxis*> axes = chart->axes(orientation);
  return axes.isEmpty() ? nullptr : axes.first();
}

// Every point of every line of a chart, the lines of its areas included.
QList<QPointF> AllPoints(QChart* chart) {
  QList<QPointF> points;
  for (QAbstractSeries* series : chart->series()) {
    if (auto* line = qobject_cast<QLineSeries*>(series)) points += line->points();
    if (auto* area = qobject_cast<QAreaSeries*>(series)) {
      points += area->upperSeries()->points();
      if (area->lowerSeries() != nullptr) points += area->lowerSeries()->points();
    }
  }
  return points;
}

}  // namespace

class OutlookWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PanelWindow::SetUpProgram(); }
  void cleanup() {
    outlook_.reset();
    main_.Close();
  }

  void smallOutlookFromEachPanel_data() {
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("withdrawal");
    QTest::addColumn<QString>("goal");  // empty: no goal
    QTest::newRow("simple, one month") << false << 1 << "0" << "";
    QTest::newRow("simple, three months, withdrawal and goal") << false << 3 << "25,5" << "400";
    QTest::newRow("manual, one month") << true << 1 << "0" << "";
    QTest::newRow("manual, three months, goal") << true << 3 << "0" << "1100";
  }

  void smallOutlookFromEachPanel() {
    QFETCH(bool, manual);
    QFETCH(int, months);
    QFETCH(QString, withdrawal);
    QFETCH(QString, goal);
    QVERIFY(Open(manual));
    Set(200, months, "4242", withdrawal, goal);
    QVERIFY(Start());
    QVERIFY(main_.boxes->errors.isEmpty());
    QVERIFY(outlook_->outcome() != nullptr);
    const OutlookResult& shown = outlook_->outcome()->result;

    // The window ran the engine on the panel it was shown for, with the
    // settings typed in.
    OutlookSettings settings;
    settings.runs = 200;
    settings.months = static_cast<uint32_t>(months);
    settings.seed = 4242;
    settings.withdrawal = ReadReal(withdrawal.toStdString());
    if (!goal.isEmpty()) settings.goal = ReadReal(goal.toStdString());
    const OutlookResult direct = RunOutlook(TakeSnapshot(Controls(), Mode()), Mode(), settings);
    QCOMPARE(shown.settings.seed, settings.seed);
    QCOMPARE(shown.settings.withdrawal, settings.withdrawal);
    QCOMPARE(shown.settings.goal, settings.goal);
    QCOMPARE(shown.drained, direct.drained);
    QCOMPARE(shown.goal_reached, direct.goal_reached);
    QVERIFY(shown.final_deposit.has_value() && direct.final_deposit.has_value());
    QCOMPARE(StatsValues(*shown.final_deposit), StatsValues(*direct.final_deposit));

    // What the window shows of it.
    QCOMPARE(outlook_->ui().best_value->text(), QString::fromStdString(FigureText(direct.final_deposit->max)));
    QCOMPARE(outlook_->ui().worst_value->text(), QString::fromStdString(FigureText(direct.final_deposit->min)));
    QCOMPARE(outlook_->ui().figures_table->item(0, 3)->text(),
             QString::fromStdString(FigureText(direct.final_deposit->p50)));
    QCOMPARE(outlook_->ui().goal_days_caption->isEnabled(), direct.goal_calendar_days.has_value());
    if (direct.goal_calendar_days) {
      QCOMPARE(outlook_->ui().goal_days_value->text(),
               QString::fromStdString(FigureText(direct.goal_calendar_days->p50)));
    }
    QCOMPARE(outlook_->ui().progress_bar->value(), 200);

    // Every counted run stands in one bin of the histogram.
    QChart* histogram = Chart(*outlook_, "histogram_view");
    QVERIFY(histogram != nullptr);
    QCOMPARE(histogram->series().size(), 2);
    const QList<QPointF> totals = qobject_cast<QAreaSeries*>(histogram->series().first())->upperSeries()->points();
    double counted = 0;
    for (int i = 0; i < totals.size(); i += 2) counted += totals[i].y();  // two points a bin
    QCOMPARE(counted, 200.0 - shown.failed);
    QChart* fan = Chart(*outlook_, "fan_chart_view");
    QCOMPARE(fan->series().size(), 5);  // two bands, the median, the worst and the best run
    for (QAbstractSeries* series : fan->series()) {
      auto* line = qobject_cast<QLineSeries*>(series);
      if (line == nullptr) line = qobject_cast<QAreaSeries*>(series)->upperSeries();
      QCOMPARE(line->count(), 20 * months + 1);  // slot 0 to the last
    }

    // The savers.
    QTemporaryDir folder;
    QVERIFY(outlook_->SaveRunsCsv(folder.filePath("runs.csv")));
    const QStringList runs = CsvLines(folder.filePath("runs.csv"));
    QCOMPARE(runs.size(), 201);
    QCOMPARE(runs.first(), QStringLiteral("Прогон;Итоговый депозит;Максимальная просадка;"
                                          "\"Количество дней для \"\"возврата\"\"\";Общие потери;Снято всего;"
                                          "Торговых дней до цели;Календарных дней до цели;Слив депо;Ошибка"));
    QVERIFY(runs[1].startsWith(QStringLiteral("0;")));
    QVERIFY(runs.last().startsWith(QStringLiteral("199;")));
    QVERIFY(outlook_->SaveFiguresCsv(folder.filePath("figures.csv")));
    const QStringList figures = CsvLines(folder.filePath("figures.csv"));
    QCOMPARE(figures.first(), QStringLiteral("Показатель;Значение;Мин.;5 %;25 %;50 %;75 %;95 %;Макс.;Среднее"));
    QVERIFY(figures.contains(QStringLiteral("Начальное число;4242")));
    QVERIFY(outlook_->SaveChartsPng(folder.filePath("charts.png")));
    QCOMPARE(QImage(folder.filePath("charts.png")).size(), outlook_->charts()->size());
    QVERIFY(outlook_->SaveChartsSvg(folder.filePath("charts.svg")));
    QFile svg(folder.filePath("charts.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QVERIFY(svg.readAll().contains("<svg"));
  }

  void everyRunFailingShowsTheErrorBox() {
    QVERIFY(Open(false));
    main_.form->simple_panel().ui().LabeledEdit5->setText(QStringLiteral("abc"));
    Set(50, 1, "1", "0", "");
    QVERIFY(Start());
    QCOMPARE(main_.boxes->errors, QStringList{"'abc' is not a valid floating point value."});
    QVERIFY(outlook_->outcome() == nullptr);
    QVERIFY(!outlook_->ui().save_runs_button->isEnabled());
    QVERIFY(outlook_->ui().start_button->isEnabled());
  }

  void badSettingShowsTheErrorBoxAndStartsNothing_data() {
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("withdrawal");
    QTest::addColumn<QString>("goal");
    QTest::addColumn<QString>("error");
    QTest::newRow("withdrawal not a number") << "1" << "x" << "" << "'x' is not a valid floating point value.";
    QTest::newRow("withdrawal below 0") << "1" << "-5" << "" << "Ежемесячное снятие не может быть отрицательным.";
    QTest::newRow("goal not a number") << "1" << "0" << "1.000.000" << "'1,000,000' is not a valid floating point value.";
    QTest::newRow("no seed") << "" << "0" << "" << "'' is not a valid integer value.";
    QTest::newRow("seed beyond 32 bits") << "4294967296" << "0" << "" << "'4294967296' is not a valid integer value.";
  }

  void badSettingShowsTheErrorBoxAndStartsNothing() {
    QFETCH(QString, seed);
    QFETCH(QString, withdrawal);
    QFETCH(QString, goal);
    QFETCH(QString, error);
    QVERIFY(Open(true));
    Set(50, 1, seed, withdrawal, goal);
    QTest::mouseClick(outlook_->ui().start_button, Qt::LeftButton);
    QCOMPARE(main_.boxes->errors, QStringList{error});
    QVERIFY(!outlook_->running());
    QVERIFY(outlook_->ui().settings_group->isEnabled());
  }

  void theLargestSeedIsAccepted() {
    QVERIFY(Open(false));
    Set(5, 1, "4294967295", "0", "");
    QVERIFY(Start());
    QVERIFY(main_.boxes->errors.isEmpty());
    QVERIFY(outlook_->outcome() != nullptr);
    QCOMPARE(outlook_->outcome()->result.settings.seed, 4294967295u);
  }

  void cancelStopsTheOutlook() {
    QVERIFY(Open(false));
    Set(kLongRuns, kLongMonths, "7", "0", "");
    QTest::mouseClick(outlook_->ui().start_button, Qt::LeftButton);
    QVERIFY(outlook_->running());
    QVERIFY(!outlook_->ui().settings_group->isEnabled());
    QVERIFY(outlook_->ui().cancel_button->isEnabled());
    QTest::mouseClick(outlook_->ui().cancel_button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!outlook_->running(), 60000);
    QVERIFY(outlook_->outcome() == nullptr);
    QVERIFY(main_.boxes->errors.isEmpty());
    QVERIFY(outlook_->ui().start_button->isEnabled());
    // It starts again afterwards.
    Set(20, 1, "7", "0", "");
    QVERIFY(Start());
    QVERIFY(outlook_->outcome() != nullptr);
  }

  void closingCancelsARunningOutlook() {
    QVERIFY(Open(true));
    Set(kLongRuns, kLongMonths, "7", "0", "");
    QTest::mouseClick(outlook_->ui().start_button, Qt::LeftButton);
    QVERIFY(outlook_->running());
    QTest::qWait(100);  // let the threads get going
    QVERIFY(outlook_->close());
    QVERIFY(!outlook_->running());
    QTest::qWait(200);  // no late progress or result reaches the closed window
    QVERIFY(outlook_->outcome() == nullptr);
    QVERIFY(main_.boxes->errors.isEmpty());
    // Shown again, it works as before.
    outlook_->ShowFor(Controls(), Mode());
    Set(20, 1, "7", "0", "");
    QVERIFY(Start());
    QVERIFY(outlook_->outcome() != nullptr);
  }

  void destroyingTheMainWindowStopsARunningOutlook() {
    QVERIFY(Open(false));
    Set(kLongRuns, kLongMonths, "7", "0", "");
    QTest::mouseClick(outlook_->ui().start_button, Qt::LeftButton);
    QVERIFY(outlook_->running());
    OutlookWindow* window = outlook_.release();  // the main window owns it
    QPointer<OutlookWindow> watch(window);
    main_.Close();
    QVERIFY(watch.isNull());
  }

  void logScaleSwitch() {
    QVERIFY(Open(true));
    Set(200, 2, "99", "0", "");
    QVERIFY(Start());
    QChart* fan = Chart(*outlook_, "fan_chart_view");
    QChart* histogram = Chart(*outlook_, "histogram_view");
    QVERIFY(qobject_cast<QValueAxis*>(Axis(fan, Qt::Vertical)) != nullptr);
    ClickBox(outlook_->ui().log_scale_check);
    QVERIFY(qobject_cast<QLogValueAxis*>(Axis(fan, Qt::Vertical)) != nullptr);
    QVERIFY(qobject_cast<QLogValueAxis*>(Axis(histogram, Qt::Horizontal)) != nullptr);
    QVERIFY(qobject_cast<QValueAxis*>(Axis(histogram, Qt::Vertical)) != nullptr);  // the counts stay linear
    for (QChart* chart : {fan, histogram}) {
      const auto* axis = qobject_cast<QLogValueAxis*>(Axis(chart, chart == fan ? Qt::Vertical : Qt::Horizontal));
      for (const QPointF& point : AllPoints(chart)) {
        QVERIFY((chart == fan ? point.y() : point.x()) >= axis->min());
      }
    }
    ClickBox(outlook_->ui().log_scale_check);
    QVERIFY(qobject_cast<QValueAxis*>(Axis(fan, Qt::Vertical)) != nullptr);
    QVERIFY(qobject_cast<QValueAxis*>(Axis(histogram, Qt::Horizontal)) != nullptr);
  }

  // A drained run can end at 0 or below: on the logarithmic scale it lies
  // on the floor, on the linear scale where it is.
  void depositsOfZeroAndBelowOnALogarithmicScale() {
    OutlookOutcome outcome;
    outcome.result.settings.months = 1;
    std::vector<double> band(20, 150.0);
    band[19] = -40;
    outcome.result.by_slot = {3, band, band, band, band, band};
    outcome.worst_run = 0;
    outcome.best_run = 1;
    outcome.worst_deposits.assign(21, 0.0);
    outcome.worst_deposits[0] = 200;
    outcome.best_deposits.assign(21, 250.0);
    outcome.best_deposits[0] = 200;
    OutlookRun drained;
    drained.final_deposit = -40;
    drained.drained = true;
    OutlookRun kept;
    kept.final_deposit = 250;
    outcome.result.runs = {drained, kept, kept};
    QChart fan, histogram;
    const QFont font(QStringLiteral("Tahoma"), 8);
    DrawFanChart(fan, outcome, true, font, QLocale::c());
    DrawHistogram(histogram, outcome, true, font, QLocale::c());
    const auto* y = qobject_cast<QLogValueAxis*>(Axis(&fan, Qt::Vertical));
    QVERIFY(y != nullptr);
    QCOMPARE(y->min(), 100.0);  // the decade of the smallest positive deposit
    double lowest = 1e300;
    for (const QPointF& point : AllPoints(&fan)) lowest = std::min(lowest, point.y());
    QCOMPARE(lowest, 100.0);
    const auto* x = qobject_cast<QLogValueAxis*>(Axis(&histogram, Qt::Horizontal));
    QVERIFY(x != nullptr);
    const QList<QPointF> drained_bins = qobject_cast<QAreaSeries*>(histogram.series().last())->upperSeries()->points();
    QCOMPARE(drained_bins.first(), QPointF(100.0, 1.0));  // the drained run in the first bin
    DrawFanChart(fan, outcome, false, font, QLocale::c());
    lowest = 1e300;
    for (const QPointF& point : AllPoints(&fan)) lowest = std::min(lowest, point.y());
    QCOMPARE(lowest, -40.0);
  }

  // Runs that end a rounding apart on either side of a bin's edge are one bar.
  void equalDepositsAtAnEdgeShareABin() {
    std::vector<OutlookRun> runs(4);
    runs[0].final_deposit = 0;
    runs[1].final_deposit = 25;  // five bins of 5
    runs[2].final_deposit = std::nextafter(10.0, 0.0);
    runs[3].final_deposit = 10;
    const DepositHistogram histogram = BinFinalDeposits(runs, false, 1);
    QCOMPARE(histogram.edges.size(), histogram.kept.size() + 1);
    QCOMPARE(histogram.edges[histogram.kept.size() / 2], 10.0);  // an edge lies at 10 exactly
    QCOMPARE(std::count(histogram.kept.begin(), histogram.kept.end(), 2), 1);
  }

  void figureTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("text");
    QTest::newRow("hundredths") << 469.449 << false << "469,45";
    QTest::newRow("below a million") << 999999.99 << false << "999999,99";
    QTest::newRow("millions") << 1234567.891 << false << "1,23 млн";
    QTest::newRow("negative millions") << -1500000.0 << false << "-1,5 млн";
    QTest::newRow("billions") << 2.5e9 << false << "2,5 млрд";
    QTest::newRow("trillions") << 66.7277e12 << false << "66,73 трлн";
    QTest::newRow("beyond trillions") << 9.0759824437063e16 << false << "9,076E16";
    QTest::newRow("per cent") << 12.5 << true << "12,5 %";
    QTest::newRow("zero") << 0.0 << false << "0";
  }

  void figureTexts() {
    QFETCH(double, value);
    QFETCH(bool, percent);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FigureText(value, percent ? FigureUnit::kPercent : FigureUnit::kMoney)), text);
  }

  void logFloor_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("floor");
    QTest::newRow("hundreds") << QList<double>{540, 120, 999} << 100.0;
    QTest::newRow("exactly a power of ten") << QList<double>{1000, 20000} << 1000.0;
    QTest::newRow("below one") << QList<double>{0.5, 7} << 0.1;
    QTest::newRow("zero and below are left out") << QList<double>{0, -30, 45} << 10.0;
    QTest::newRow("not below a cent") << QList<double>{0.0004, 3} << 0.01;
    QTest::newRow("nothing positive") << QList<double>{0, -1} << 1.0;
  }

  void logFloor() {
    QFETCH(QList<double>, values);
    QFETCH(double, floor);
    QCOMPARE(LogFloor(std::vector<double>(values.begin(), values.end())), floor);
  }

 private:
  bool Open(bool manual) {
    manual_ = manual;
    if (!main_.Open(manual ? PanelWindow::Panel::kManual : PanelWindow::Panel::kSimple)) return false;
    outlook_ = std::make_unique<OutlookWindow>(main_.form.get());
    outlook_->ShowFor(Controls(), Mode());
    return QTest::qWaitForWindowExposed(outlook_.get()) && outlook_->charts() != nullptr;
  }

  const Panel& Controls() {
    return manual_ ? main_.form->manual_panel().controls() : main_.form->simple_panel().controls();
  }
  CalculationMode Mode() const { return manual_ ? CalculationMode::kManual : CalculationMode::kSimple; }

  void Set(int runs, int months, const QString& seed, const QString& withdrawal, const QString& goal) {
    const Ui::OutlookWindow& ui = outlook_->ui();
    ui.runs_box->setValue(runs);
    ui.months_box->setValue(months);
    ui.seed_edit->setText(seed);
    ui.withdrawal_edit->setText(withdrawal);
    ui.goal_check->setChecked(!goal.isEmpty());
    ui.goal_edit->setText(goal);
  }

  // A click on the box itself: the check box is as wide as the charts, its
  // caption much narrower.
  static void ClickBox(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
  }

  // Starts with the button and waits until the outlook has ended; false
  // when it did not end.
  [[nodiscard]] bool Start() {
    QTest::mouseClick(outlook_->ui().start_button, Qt::LeftButton);
    return QTest::qWaitFor([this] { return !outlook_->running(); }, 120000);
  }

  PanelWindow main_;
  std::unique_ptr<OutlookWindow> outlook_;
  bool manual_ = false;
};

QTEST_MAIN(OutlookWindowTest)
#include "outlook_window_test.moc"
