// The outlook window, used through its controls on each calculation panel of
// the main window: small outlooks end to end, the error box, the savers,
// cancelling by the button and by closing, the logarithmic scale, runs at
// the deposit cap, the fields' refusals, the keyboard and the screen.
#include "ui/outlook/outlook_window.h"

#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/document_files.h"
#include "app/main_window.h"
#include "calc/number/calc_error.h"
#include "calc/number/grouped_count.h"
#include "calc/number/number_text.h"
#include "calc/number/percent_text.h"
#include "calc/outlook/outlook.h"
#include "tests/gui/figure_style.h"
#include "tests/gui/panel_window.h"
#include "tests/gui/real_boxes.h"
#include "ui/common/caption_text.h"
#include "ui/outlook/deposit_scale.h"
#include "ui/outlook/embedded_document.h"
#include "ui/outlook/figure_texts.h"
#include "ui/outlook/outlook_charts.h"
#include "ui/outlook/outlook_csv.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/simple_panel.h"
#include "ui/print/outlook_printout.h"

using namespace tarvela;

namespace {

// Long enough that it is still running when the test stops it.
constexpr int kLongRuns = 1000000;
constexpr int kLongMonths = 120;
// The outlook that a file opens over while it runs: 200,000 runs, a tenth
// of them under a sanitizer, where they would take half a minute.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVELA_TEST_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TARVELA_TEST_SANITIZED)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
constexpr int kIssueRuns = kSanitized ? 20000 : 200000;

QStringList CsvLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  if (!bytes.startsWith("\xEF\xBB\xBF")) return {QStringLiteral("(no byte-order mark)")};
  QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The outlook's printout as text, runs of spaces and line ends as one
// space: a table row reads "caption value".
QString PrintoutText(const OutlookWindow& window) {
  return OutlookPrintout(window, QStringLiteral("Без названия"), QDateTime(QDate(2026, 12, 15), QTime(10, 30)))
      ->toPlainText()
      .simplified();
}

// The first of `parts` that `text` lacks; empty when it has them all.
QString FirstMissing(const QString& text, const QStringList& parts) {
  for (const QString& part : parts) {
    if (!text.contains(part.simplified())) return part;
  }
  return {};
}

QChart* Chart(const OutlookWindow& window, const char* view) {
  auto* chart_view = window.findChild<QChartView*>(QString::fromLatin1(view));
  return chart_view != nullptr ? chart_view->chart() : nullptr;
}

QAbstractAxis* Axis(QChart* chart, Qt::Orientation orientation) {
  const QList<QAbstractAxis*> axes = chart->axes(orientation);
  return axes.isEmpty() ? nullptr : axes.first();
}

QCategoryAxis* LabelledAxis(QChart* chart, Qt::Orientation orientation) {
  return qobject_cast<QCategoryAxis*>(Axis(chart, orientation));
}

// The series of a chart by its name in the legend.
QAbstractSeries* Series(QChart* chart, const QString& name) {
  for (QAbstractSeries* series : chart->series()) {
    if (series->name() == name) return series;
  }
  return nullptr;
}

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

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
    QTest::newRow("simple, one month") << false << 1 << "0"
                                       << "";
    QTest::newRow("simple, three months, withdrawal and goal") << false << 3 << "25,5"
                                                               << "400";
    QTest::newRow("manual, one month") << true << 1 << "0"
                                       << "";
    QTest::newRow("manual, three months, goal") << true << 3 << "0"
                                                << "1100";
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
    QCOMPARE(outlook_->ui().best_value->text(), FromUtf8(FigureText(direct.final_deposit->max, FigureUnit::kDeposit)));
    QCOMPARE(outlook_->ui().worst_value->text(), FromUtf8(FigureText(direct.final_deposit->min, FigureUnit::kDeposit)));
    QCOMPARE(outlook_->ui().figures_table->item(0, 3)->text(),
             FromUtf8(FigureText(direct.final_deposit->p50, FigureUnit::kDeposit)));
    // Counts as shares of all runs.
    QCOMPARE(outlook_->ui().drained_value->text(),
             QStringLiteral("%1 из 200 (%2)")
                 .arg(direct.drained)
                 .arg(FromUtf8(FigureText(direct.drained / 2.0, FigureUnit::kPercent))));
    QCOMPARE(outlook_->ui().failed_value->text(), QStringLiteral("0 из 200 (0,00 %)"));
    QVERIFY(!outlook_->ui().previous_label->isVisible());
    QCOMPARE(outlook_->ui().goal_days_caption->isEnabled(), direct.goal_calendar_days.has_value());
    if (direct.goal_calendar_days) {
      QCOMPARE(outlook_->ui().goal_days_value->text(),
               QString::fromStdString(FigureText(direct.goal_calendar_days->p50, FigureUnit::kDays)));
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
    // After the document's row, as the figures have it.
    QCOMPARE(runs.size(), 202);
    QCOMPARE(runs[1], QStringLiteral("Прогон;Итоговый депозит;Максимальная просадка;"
                                     "\"Количество дней для \"\"возврата\"\"\";Общие потери;Снято всего;"
                                     "Торговых дней до цели;Календарных дней до цели;Слив депо;"
                                     "Расчёт месяца остановлен на пределе;Ошибка"));
    QVERIFY(runs[2].startsWith(QStringLiteral("1;")));  // numbered from 1
    QVERIFY(runs.last().startsWith(QStringLiteral("200;")));
    QVERIFY(outlook_->SaveFiguresCsv(folder.filePath("figures.csv")));
    const QStringList figures = CsvLines(folder.filePath("figures.csv"));
    // After the document's row.
    QCOMPARE(figures[1], QStringLiteral("Показатель;Значение;Мин.;5 %;25 %;50 %;75 %;95 %;Макс.;Среднее"));
    QVERIFY(figures.contains(QStringLiteral("Начальное число;4242")));
    QVERIFY(outlook_->SaveChartsPng(folder.filePath("charts.png")));
    // The charts under a caption that says what they were played from.
    const QImage png(folder.filePath("charts.png"));
    QCOMPARE(png.width(), outlook_->charts()->width());
    QVERIFY(png.height() > outlook_->charts()->height());
    const QString caption = png.text(QStringLiteral("Description"));
    for (const QString& part :
         {QStringLiteral("Прогноз. Панель: «%1»")
              .arg(manual ? "Вручную указать все параметры" : "Знаю что к чему. Укажу доп. параметры"),
          QStringLiteral("Прогонов: 200; месяцев подряд: %1; начальное число: 4242").arg(months)}) {
      QVERIFY2(caption.contains(part), qPrintable(caption));
    }
    QCOMPARE(caption.contains(QStringLiteral("финансовая цель")), !goal.isEmpty());
    QVERIFY(outlook_->SaveChartsSvg(folder.filePath("charts.svg")));
    QFile svg(folder.filePath("charts.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray svg_text = svg.readAll();
    QVERIFY(svg_text.contains("<svg"));
    QVERIFY(svg_text.contains(QStringLiteral("Прогноз.").toUtf8()));
    // Each file carries the document of the panel and settings that made it.
    QByteArray document;
    for (const char* name : {"figures.csv", "runs.csv", "charts.png", "charts.svg"}) {
      QFile file(folder.filePath(name));
      QVERIFY(file.open(QIODevice::ReadOnly));
      const std::optional<QByteArray> carried = DocumentOfFile(file.fileName(), file.readAll());
      QVERIFY2(carried.has_value(), name);
      if (document.isEmpty()) document = *carried;
      QCOMPARE(*carried, document);
    }
    const auto line = nlohmann::json::parse(document.toStdString());
    QVERIFY(line["mode"] == (manual ? "manual" : "simple"));
    QVERIFY(line["outlook"]["seed"] == 4242);
    QVERIFY(line["outlook"]["months"] == months);
    QCOMPARE(line["outlook"].contains("goal"), !goal.isEmpty());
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

  // Each field's bad values, with Enter in the field: the real error box
  // names the field and what it may hold, no outlook starts, nothing typed
  // changes and the keyboard is back in the field.
  void badFieldIsRefusedInRussian_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    const QString runs =
        QStringLiteral("«Количество прогонов»: нужно ввести целое число от 1 до 1\u00A0000\u00A0000, ");
    const QString months = QStringLiteral("«Месяцев подряд»: нужно ввести целое число от 1 до 120, ");
    const QString seed =
        QStringLiteral("«Начальное число»: нужно ввести целое число от 0 до 4\u00A0294\u00A0967\u00A0295, ");
    const QString withdrawal = QStringLiteral("«Ежемесячное снятие»: нужно ввести число от 0 до 1E15 (1000 трлн), ");
    const QString goal =
        QStringLiteral("«Финансовая цель»: нужно ввести число больше 0 и не больше 1E15 (1000 трлн), ");
    QTest::newRow("runs: letters") << "runs_edit"
                                   << "сто" << runs + "а введено «сто».";
    QTest::newRow("runs: 0") << "runs_edit"
                             << "0" << runs + "а введено «0».";
    QTest::newRow("runs: below 0") << "runs_edit"
                                   << "-5" << runs + "а введено «-5».";
    QTest::newRow("runs: 10^12") << "runs_edit"
                                 << "1000000000000" << runs + "а введено «1000000000000».";
    QTest::newRow("runs: one more than allowed") << "runs_edit"
                                                 << "1000001" << runs + "а введено «1000001».";
    QTest::newRow("runs: a fraction") << "runs_edit"
                                      << "2,5" << runs + "а введено «2,5».";
    QTest::newRow("runs: empty") << "runs_edit"
                                 << "" << runs + "а поле пустое.";
    QTest::newRow("months: 0") << "months_edit"
                               << "0" << months + "а введено «0».";
    QTest::newRow("months: 121") << "months_edit"
                                 << "121" << months + "а введено «121».";
    QTest::newRow("months: below 0") << "months_edit"
                                     << "-1" << months + "а введено «-1».";
    QTest::newRow("seed: below 0") << "seed_edit"
                                   << "-1" << seed + "а введено «-1».";
    QTest::newRow("seed: beyond 32 bits") << "seed_edit"
                                          << "4294967296" << seed + "а введено «4294967296».";
    QTest::newRow("seed: letters") << "seed_edit"
                                   << "abc" << seed + "а введено «abc».";
    QTest::newRow("seed: blanks") << "seed_edit"
                                  << "  " << seed + "а поле пустое.";
    QTest::newRow("withdrawal: letters") << "withdrawal_edit"
                                         << "сто" << withdrawal + "а введено «сто».";
    QTest::newRow("withdrawal: below 0") << "withdrawal_edit"
                                         << "-5" << withdrawal + "а введено «-5».";
    QTest::newRow("withdrawal: empty") << "withdrawal_edit"
                                       << "" << withdrawal + "а поле пустое.";
    QTest::newRow("withdrawal: beyond the cap") << "withdrawal_edit"
                                                << "2E15" << withdrawal + "а введено «2E15».";
    QTest::newRow("withdrawal: beyond a double") << "withdrawal_edit"
                                                 << "1e400" << withdrawal + "а введено «1e400».";
    QTest::newRow("goal: letters") << "goal_edit"
                                   << "сто" << goal + "а введено «сто».";
    QTest::newRow("goal: 0") << "goal_edit"
                             << "0" << goal + "а введено «0».";
    QTest::newRow("goal: below 0") << "goal_edit"
                                   << "-100" << goal + "а введено «-100».";
    QTest::newRow("goal: beyond the cap") << "goal_edit"
                                          << "1,5E15" << goal + "а введено «1,5E15».";
    QTest::newRow("goal: two separators") << "goal_edit"
                                          << "1.000.000" << goal + "а введено «1.000.000».";
    QTest::newRow("goal: empty") << "goal_edit"
                                 << "" << goal + "а поле пустое.";
  }

  void badFieldIsRefusedInRussian() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, error);
    QVERIFY(Open(true));
    Set(50, 1, "1", "0", field == "goal_edit" ? "1000" : "");
    auto* edit = outlook_->findChild<QLineEdit*>(field);
    QVERIFY(edit != nullptr);
    edit->setText(text);
    const QStringList fields = FieldTexts();
    const QList<SeenBox> seen = RealErrorBoxesOf([&] { QTest::keyClick(edit, Qt::Key_Return); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, error);
    QCOMPARE(seen[0].owner, outlook_.get());
    QVERIFY(!outlook_->running());
    QVERIFY(outlook_->outcome() == nullptr);
    QCOMPARE(outlook_->ui().status_label->text(), QStringLiteral("Прогноз не рассчитан"));
    QCOMPARE(FieldTexts(), fields);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
  }

  // A huge or binary paste into a field and Enter: the real box quotes the
  // start of it, with no control characters, and fits a small screen; the
  // field keeps all that was pasted.
  void pastedJunkIsQuotedShort_data() {
    QTest::addColumn<QByteArray>("pasted");
    QTest::newRow("1 MB of digits") << QByteArray(1 << 20, '9');
    QByteArray binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7 + 1) % 256);
    QTest::newRow("4 KB of binary") << binary;
  }

  void pastedJunkIsQuotedShort() {
    QFETCH(QByteArray, pasted);
    QVERIFY(Open(true));
    Set(50, 1, "1", "0", "");
    QLineEdit* runs = outlook_->ui().runs_edit;
    runs->clear();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
    runs->setFocus();
    QTest::keyClick(runs, Qt::Key_V, Qt::ControlModifier);
    const QString typed = runs->text();
    QVERIFY(typed.size() > 1000);
    const QList<SeenBox> seen = RealErrorBoxesOf([&] { QTest::keyClick(runs, Qt::Key_Return); });
    QCOMPARE(seen.size(), 1);
    const QString start =
        QStringLiteral("«Количество прогонов»: нужно ввести целое число от 1 до 1\u00A0000\u00A0000, а введено «");
    QVERIFY2(seen[0].text.startsWith(start) && seen[0].text.endsWith(QStringLiteral("\u2026».")),
             qPrintable(seen[0].text));
    const QString quoted = seen[0].text.mid(start.size()).chopped(3);
    QCOMPARE(quoted.size(), 60);
    for (int i = 0; i < quoted.size(); ++i) {
      const QChar was = typed[i];
      const bool control = was.unicode() < 0x20 || (was.unicode() >= 0x7F && was.unicode() <= 0x9F);
      QCOMPARE(quoted[i], control ? QChar(0xFFFD) : was);
    }
    QVERIFY2(seen[0].width <= 1024 && seen[0].height <= 768,
             qPrintable(QStringLiteral("%1 × %2").arg(seen[0].width).arg(seen[0].height)));
    QCOMPARE(runs->text(), typed);
  }

  // The edges of every field are taken as typed.
  void allowedEdgesAreTaken_data() {
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("withdrawal");
    QTest::addColumn<QString>("goal");
    QTest::newRow("one run, blanks around") << " 1 "
                                            << "1"
                                            << "0"
                                            << "0"
                                            << "";
    QTest::newRow("120 months") << "2"
                                << "120"
                                << "4294967295"
                                << "0"
                                << "";
    QTest::newRow("leading zeros, a goal at the cap") << "007"
                                                      << "01"
                                                      << "00"
                                                      << "0,5"
                                                      << "1E15";
    QTest::newRow("the smallest goal") << "3"
                                       << "2"
                                       << "5"
                                       << "1.5"
                                       << "0,01";
  }

  void allowedEdgesAreTaken() {
    QFETCH(QString, runs);
    QFETCH(QString, months);
    QFETCH(QString, seed);
    QFETCH(QString, withdrawal);
    QFETCH(QString, goal);
    QVERIFY(Open(false));
    const Ui::OutlookWindow& ui = outlook_->ui();
    Set(1, 1, seed, withdrawal, goal);
    ui.runs_edit->setText(runs);
    ui.months_edit->setText(months);
    QVERIFY(Start());
    QVERIFY(main_.boxes->errors.isEmpty());
    QVERIFY(outlook_->outcome() != nullptr);
    const OutlookSettings& taken = outlook_->outcome()->result.settings;
    QCOMPARE(taken.runs, runs.trimmed().toUInt());
    QCOMPARE(taken.months, months.toUInt());
    QCOMPARE(taken.seed, seed.toUInt());
    QCOMPARE(taken.withdrawal, ReadReal(withdrawal.toStdString()));
    QCOMPARE(taken.goal.has_value(), !goal.isEmpty());
    if (!goal.isEmpty()) QCOMPARE(*taken.goal, ReadReal(goal.toStdString()));
    QCOMPARE(ui.runs_edit->text(), runs);  // nothing typed changes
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

  // The logarithmic scale puts log10 of the deposit on an axis labelled
  // every decade or few, in the window's own words for large sums.
  void logScaleSwitch() {
    QVERIFY(Open(true));
    Set(200, 2, "99", "0", "");
    QVERIFY(Start());
    QChart* fan = Chart(*outlook_, "fan_chart_view");
    QChart* histogram = Chart(*outlook_, "histogram_view");
    QCategoryAxis* linear = LabelledAxis(fan, Qt::Vertical);
    QVERIFY(linear != nullptr);
    const double linear_top = linear->max();
    ClickBox(outlook_->ui().log_scale_check);
    for (QChart* chart : {fan, histogram}) {
      QCategoryAxis* axis = LabelledAxis(chart, chart == fan ? Qt::Vertical : Qt::Horizontal);
      QVERIFY(axis != nullptr);
      QVERIFY(axis->max() < 20);  // decades, not deposits
      QCOMPARE(axis->min(), std::floor(axis->min()));
      for (const QPointF& point : AllPoints(chart)) {
        QVERIFY((chart == fan ? point.y() : point.x()) >= axis->min());
      }
      // Every label is the power of ten at its place, as the window writes sums.
      for (const QString& label : axis->categoriesLabels()) {
        const double at = axis->endValue(label);
        QCOMPARE(label, FromUtf8(FigureText(std::pow(10.0, at))));
      }
    }
    QVERIFY(qobject_cast<QValueAxis*>(Axis(histogram, Qt::Vertical)) != nullptr);  // the counts stay linear
    ClickBox(outlook_->ui().log_scale_check);
    QCOMPARE(LabelledAxis(fan, Qt::Vertical)->max(), linear_top);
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
    QCategoryAxis* y = LabelledAxis(&fan, Qt::Vertical);
    QVERIFY(y != nullptr);
    QCOMPARE(y->min(), 2.0);  // the decade of the smallest positive deposit, 100
    double lowest = 1e300;
    for (const QPointF& point : AllPoints(&fan)) lowest = std::min(lowest, point.y());
    QCOMPARE(lowest, 2.0);
    QVERIFY(LabelledAxis(&histogram, Qt::Horizontal) != nullptr);
    const QList<QPointF> drained_bins =
        qobject_cast<QAreaSeries*>(Series(&histogram, QStringLiteral("Слив депо")))->upperSeries()->points();
    QCOMPARE(drained_bins.first(), QPointF(2.0, 1.0));  // the drained run in the first bin
    DrawFanChart(fan, outcome, false, font, QLocale::c());
    lowest = 1e300;
    for (const QPointF& point : AllPoints(&fan)) lowest = std::min(lowest, point.y());
    QCOMPARE(lowest, -40.0);
  }

  void figureTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    const int money = static_cast<int>(FigureUnit::kMoney), percent = static_cast<int>(FigureUnit::kPercent),
              days = static_cast<int>(FigureUnit::kDays);
    QTest::newRow("hundredths") << 469.449 << money << "469,45";
    QTest::newRow("below a million") << 999999.99 << money << "999\u00a0999,99";
    QTest::newRow("rounded into a million") << 999999.995 << money << "1,00 млн";
    QTest::newRow("whole money keeps its cents") << 12412.0 << money << "12\u00a0412,00";
    QTest::newRow("millions") << 1234567.891 << money << "1,23 млн";
    QTest::newRow("negative millions") << -1500000.0 << money << "-1,50 млн";
    QTest::newRow("billions") << 2.5e9 << money << "2,50 млрд";
    QTest::newRow("trillions") << 66.7277e12 << money << "66,7 трлн";
    QTest::newRow("hundreds of trillions") << 999.994e12 << money << "999,99 трлн";
    QTest::newRow("a sum at the cap") << 1e15 << money << "≥ 1000 трлн";
    QTest::newRow("a sum beyond the cap") << 9.0759824437063e16 << money << "≥ 1000 трлн";
    QTest::newRow("per cent") << 12.5 << percent << "12,50 %";
    QTest::newRow("a fall short of all") << 99.99986 << percent << "> 99,99 %";
    QTest::newRow("millions of per cent") << 2.75e6 << percent << "2,75 млн %";
    QTest::newRow("zero") << 0.0 << money << "0,00";
    QTest::newRow("from 1E13 on, no hundredths") << 1.4499999999989202e13 << money << "14,5 трлн";
    QTest::newRow("days") << 1234.0 << days << "1234";
    QTest::newRow("a mean of days") << 23.456 << days << "23,46";
  }

  void figureTexts() {
    QFETCH(double, value);
    QFETCH(int, unit);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FigureText(value, static_cast<FigureUnit>(unit))), text);
  }

  void depositsAtTheCap() {
    QCOMPARE(FromUtf8(FigureText(1e15, FigureUnit::kDeposit)), QStringLiteral("≥ 1000 трлн"));
    QCOMPARE(FromUtf8(FigureText(999.99e12, FigureUnit::kDeposit)), QStringLiteral("999,99 трлн"));
    QCOMPARE(FromUtf8(FigureText(-6.05, FigureUnit::kDeposit)), QStringLiteral("-6,05"));
    // With deposits at the cap the mean over capped values is a lower bound.
    OutlookStats stats{-6.05, -6.05, 9.8, 25.65, 1.75e12, 1e15, 1e15, 1.3407e14};
    std::array<std::string, 8> texts = StatsTexts(stats, FigureUnit::kDeposit);
    QCOMPARE(FromUtf8(texts[5]), QStringLiteral("≥ 1000 трлн"));
    QCOMPARE(FromUtf8(texts[6]), QStringLiteral("≥ 1000 трлн"));
    QCOMPARE(FromUtf8(texts[7]), QStringLiteral("≥ 134 трлн"));
    stats.mean = 1e15;
    QCOMPARE(FromUtf8(StatsTexts(stats, FigureUnit::kDeposit)[7]), QStringLiteral("≥ 1000 трлн"));
    stats.max = 2e14;
    stats.mean = 1e14;
    QCOMPARE(FromUtf8(StatsTexts(stats, FigureUnit::kDeposit)[7]), QStringLiteral("100 трлн"));
    // Losses beyond the cap were taken on deposits beyond it: bounds too,
    // but their mean is a mean of sums as they are.
    texts = StatsTexts(OutlookStats{0, 0, 0, 0, 0, 0, 2.966e15, 1.5e14}, FigureUnit::kMoney);
    QCOMPARE(FromUtf8(texts[6]), QStringLiteral("≥ 1000 трлн"));
    QCOMPARE(FromUtf8(texts[7]), QStringLiteral("150 трлн"));
  }

  // The panel's simple month over 12 months grows every run past the cap:
  // every run counts, at the cap, and the window says so everywhere.
  void runawayOutlookCountsEveryRun() {
    QVERIFY(Open(false));
    Set(20, 12, "5", "0", "");
    QVERIFY(Start());
    QVERIFY(main_.boxes->errors.isEmpty());
    QVERIFY(outlook_->outcome() != nullptr);
    const OutlookResult& result = outlook_->outcome()->result;
    QCOMPARE(result.runaway, 20u);
    const Ui::OutlookWindow& ui = outlook_->ui();
    QCOMPARE(ui.at_cap_caption->text(), QString::fromUtf8(kAtCapCaption));
    QCOMPARE(ui.at_cap_value->text(), QStringLiteral("20 из 20 (100,00 %)"));
    QCOMPARE(ui.runaway_value->text(), QStringLiteral("20 из 20 (100,00 %)"));
    QCOMPARE(ui.drained_value->text(), QStringLiteral("0 из 20 (0,00 %)"));
    QCOMPARE(ui.failed_value->text(), QStringLiteral("0 из 20 (0,00 %)"));
    QCOMPARE(ui.best_value->text(), QStringLiteral("≥ 1000 трлн"));
    QCOMPARE(ui.worst_value->text(), QStringLiteral("≥ 1000 трлн"));
    for (int column = 0; column < 8; ++column) {
      QCOMPARE(ui.figures_table->item(0, column)->text(), QStringLiteral("≥ 1000 трлн"));
    }
    // The fan reaches the ceiling; the histogram has the runs in the cap's bar alone.
    QChart* fan = Chart(*outlook_, "fan_chart_view");
    auto* ceiling = qobject_cast<QLineSeries*>(Series(fan, kCeilingName));
    QVERIFY(ceiling != nullptr);
    QCOMPARE(ceiling->points().first().y(), kDepositCap);
    QVERIFY(LabelledAxis(fan, Qt::Vertical)->categoriesLabels().contains(QStringLiteral("1000 трлн")));
    QChart* histogram = Chart(*outlook_, "histogram_view");
    QCOMPARE(histogram->series().size(), 1);
    auto* bar = qobject_cast<QAreaSeries*>(Series(histogram, kAtCapBarName));
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->upperSeries()->points().first().y(), 20.0);
    QCOMPARE(LabelledAxis(histogram, Qt::Horizontal)->categoriesLabels(), QStringList{QStringLiteral("≥ 1000 трлн")});
    ClickBox(ui.log_scale_check);
    QVERIFY(Series(fan, kCeilingName) != nullptr);
    QCOMPARE(qobject_cast<QLineSeries*>(Series(fan, kCeilingName))->points().first().y(), 15.0);
    QVERIFY(Series(histogram, kAtCapBarName) != nullptr);

    // The files write the cap as it is and carry the counts.
    QTemporaryDir folder;
    QVERIFY(outlook_->SaveFiguresCsv(folder.filePath("figures.csv")));
    const QStringList figures = CsvLines(folder.filePath("figures.csv"));
    QVERIFY(figures.contains(QStringLiteral("Депозит дошёл до предела расчёта (≥ 1000 трлн);20")));
    QVERIFY(figures.contains(QStringLiteral("Расчёт месяца остановлен на пределе;20")));
    QVERIFY(figures.contains(QStringLiteral("Лучший вариант остатка;1E15")));
    QVERIFY(outlook_->SaveRunsCsv(folder.filePath("runs.csv")));
    const QStringList runs = CsvLines(folder.filePath("runs.csv"));
    QVERIFY(runs[2].startsWith(QStringLiteral("1;1E15;")));
    QVERIFY(runs[2].endsWith(QStringLiteral(";нет;да;нет")));
  }

  // The simple month with four trades a day and up to three losses a week,
  // over three months: runs drain, end at the cap or in between. Every
  // run counts once, the shares are of all runs.
  void drainedCappedAndOrdinaryRunsTogether() {
    QVERIFY(Open(false));
    const Ui::SimplePanel& panel = main_.form->simple_panel().ui();
    for (QComboBox* box : {panel.cbb1, panel.cbb2}) {
      box->setFocus();
      for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Down);
    }
    QCOMPARE(panel.cbb1->currentText(), QStringLiteral("4"));
    QCOMPARE(panel.cbb2->currentText(), QStringLiteral("3"));
    Set(300, 3, "11", "0", "");
    QVERIFY(Start());
    QVERIFY(outlook_->outcome() != nullptr);
    const OutlookResult& result = outlook_->outcome()->result;
    const uint32_t at_cap = RunsAtCap(result);
    QVERIFY(result.drained > 0 && at_cap > 0 && result.drained + at_cap < 300);
    const Ui::OutlookWindow& ui = outlook_->ui();
    const auto share = [](uint32_t n) {
      return QStringLiteral("%1 из 300 (%2)").arg(n).arg(FromUtf8(FigureText(n / 3.0, FigureUnit::kPercent)));
    };
    QCOMPARE(ui.drained_value->text(), share(result.drained));
    QCOMPARE(ui.at_cap_value->text(), share(at_cap));
    // The runs stopped at the limit are a share of those at the limit.
    QCOMPARE(ui.runaway_value->text(), QStringLiteral("%1 из %2 (%3)")
                                           .arg(result.runaway)
                                           .arg(at_cap)
                                           .arg(FromUtf8(ShareText(result.runaway, at_cap))));
    QVERIFY(result.runaway <= at_cap);
    QCOMPARE(ui.best_value->text(), QStringLiteral("≥ 1000 трлн"));
    QVERIFY(ui.figures_table->item(0, 7)->text().startsWith(QStringLiteral("≥ ")));
    QVERIFY(!ui.no_losses_label->isVisible());
    // One style for sums: no exponent anywhere in the table.
    for (int row = 0; row < ui.figures_table->rowCount(); ++row) {
      for (int column = 0; column < ui.figures_table->columnCount(); ++column) {
        QVERIFY2(!ui.figures_table->item(row, column)->text().contains(QLatin1Char('E')),
                 qPrintable(ui.figures_table->item(row, column)->text()));
      }
    }
    // The histogram holds every run once: its bins and the cap's bar.
    QChart* histogram = Chart(*outlook_, "histogram_view");
    for (bool log_scale : {false, true}) {
      if (log_scale) ClickBox(ui.log_scale_check);
      double total = 0;
      const QList<QPointF> bins =
          qobject_cast<QAreaSeries*>(Series(histogram, QStringLiteral("Прогоны")))->upperSeries()->points();
      for (int i = 0; i < bins.size(); i += 2) total += bins[i].y();
      const QList<QPointF> bar = qobject_cast<QAreaSeries*>(Series(histogram, kAtCapBarName))->upperSeries()->points();
      QCOMPARE(bar.first().y(), static_cast<double>(at_cap));
      QCOMPARE(total + at_cap, 300.0);
      // The cap's bar stands apart, right of the last bin, and is labelled so.
      QCategoryAxis* x = LabelledAxis(histogram, Qt::Horizontal);
      QVERIFY(bar.first().x() > bins.last().x());
      QCOMPARE(x->categoriesLabels().last(), QStringLiteral("≥ 1000 трлн"));
    }
  }

  // One style per column and per line, the same on the screen, on the
  // charts and on paper: every money figure below a million with its cents
  // and grouped thousands, from a million on with three digits or more and
  // its unit. The CSV keeps the exact values.
  void everyFigureInOneStyle() {
    QVERIFY(Open(false));
    const Ui::SimplePanel& panel = main_.form->simple_panel().ui();
    for (QComboBox* box : {panel.cbb1, panel.cbb2}) {
      box->setFocus();
      for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Down);
    }
    Set(300, 3, "11", "0", "");
    QVERIFY(Start());
    const OutlookResult& result = outlook_->outcome()->result;
    const Ui::OutlookWindow& ui = outlook_->ui();
    static const QRegularExpression days(QStringLiteral("^\\d+(,\\d\\d)?$"));
    int millions = 0, below = 0;
    for (int row = 0; row < ui.figures_table->rowCount(); ++row) {
      const FigureUnit unit = kStatsFigures[static_cast<size_t>(row)].unit;
      for (int column = 0; column < ui.figures_table->columnCount(); ++column) {
        const QString text = ui.figures_table->item(row, column)->text();
        if (text.isEmpty()) continue;  // a figure no run has
        const bool styled = unit == FigureUnit::kPercent ? kPercentForm.match(text).hasMatch()
                            : unit == FigureUnit::kDays  ? days.match(text).hasMatch()
                                                         : IsMoneyText(text);
        QVERIFY2(styled, qPrintable(QStringLiteral("%1: %2").arg(kStatsFigures[static_cast<size_t>(row)].name, text)));
        millions += kMoneyInMillions.match(text).hasMatch() ? 1 : 0;
        below += kMoneyBelowAMillion.match(text).hasMatch() ? 1 : 0;
      }
    }
    QVERIFY(millions > 0 && below > 0);  // both forms, side by side
    for (const QLabel* label : {ui.best_value, ui.worst_value})
      QVERIFY2(IsMoneyText(label->text()), qPrintable(label->text()));
    const QString profit = ui.profit_value->text();  // none where runs reached the cap
    QVERIFY2(profit == QStringLiteral("—") || kPercentForm.match(profit).hasMatch(), qPrintable(profit));
    // The deposit axes, linear and logarithmic, as the table writes sums.
    QChart* fan = Chart(*outlook_, "fan_chart_view");
    QChart* histogram = Chart(*outlook_, "histogram_view");
    for (bool log_scale : {false, true}) {
      if (log_scale) ClickBox(ui.log_scale_check);
      for (QCategoryAxis* axis : {LabelledAxis(fan, Qt::Vertical), LabelledAxis(histogram, Qt::Horizontal)}) {
        QVERIFY(axis != nullptr && axis->categoriesLabels().size() >= 3);
        for (const QString& label : axis->categoriesLabels()) QVERIFY2(IsMoneyText(label), qPrintable(label));
      }
    }
    // On paper: the window's texts as they are, and nothing in another style.
    const QString printed = PrintoutText(*outlook_);
    for (int row = 0; row < ui.figures_table->rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < ui.figures_table->columnCount(); ++column) {
        cells << ui.figures_table->item(row, column)->text();
      }
      QVERIFY2(printed.contains(cells.join(QLatin1Char(' ')).simplified()), qPrintable(cells.join(QLatin1Char('|'))));
    }
    for (const QLabel* label : {ui.best_value, ui.worst_value}) QVERIFY(printed.contains(label->text().simplified()));
    QString paper = OutlookPrintout(*outlook_, QStringLiteral("x"), QDateTime())->toRawText();
    paper.remove(QString::fromStdString(outlook_->document()));  // the panel's inputs, as typed
    QCOMPARE(OffStyleNumbers(paper), QStringList());

    // The figures' file keeps the exact values, millions included.
    QTemporaryDir folder;
    QVERIFY(outlook_->SaveFiguresCsv(folder.filePath("figures.csv")));
    const QStringList figures = CsvLines(folder.filePath("figures.csv"));
    for (const StatsFigure& figure : kStatsFigures) {
      const std::optional<OutlookStats>& stats = result.*figure.stats;
      if (!stats) continue;
      QStringList expected = {FromUtf8(CsvField(figure.name)), QString()};
      for (double value : StatsValues(*stats)) expected << FromUtf8(HundredthsText(value));
      QVERIFY2(figures.contains(expected.join(QLatin1Char(';'))), qPrintable(expected.join(QLatin1Char(';'))));
    }
    const QString all = figures.join(QLatin1Char('\n'));
    QVERIFY(!all.contains(QStringLiteral("млн")) && !all.contains(QChar(0xa0)));
  }

  // The window follows its panel: figures of the simple panel go when the
  // window is opened again for the manual one.
  void reopenedForAnotherPanelClearsTheFigures() {
    QVERIFY(main_.Open(PanelWindow::Panel::kSimple));
    main_.form->ui().actOutlook->trigger();
    auto* window = main_.form->findChild<OutlookWindow*>();
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const Ui::OutlookWindow& ui = window->ui();
    ui.runs_edit->setText(QStringLiteral("30"));
    QTest::mouseClick(ui.start_button, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !window->running(); }, 120000));
    QVERIFY(window->outcome() != nullptr);
    QVERIFY(!ui.figures_table->item(0, 3)->text().isEmpty());
    QCOMPARE(ui.source_label->text(), QStringLiteral("Панель: «Знаю что к чему. Укажу доп. параметры»"));

    main_.form->N8Click();  // back to the start panel
    QTest::mouseClick(main_.form->ui().Button5, Qt::LeftButton);
    main_.form->ui().actOutlook->trigger();
    QCOMPARE(ui.source_label->text(), QStringLiteral("Панель: «Вручную указать все параметры»"));
    QVERIFY(window->outcome() == nullptr);
    QCOMPARE(ui.status_label->text(), QStringLiteral("Прогноз не рассчитан"));
    QCOMPARE(ui.best_value->text(), QStringLiteral("—"));
    QCOMPARE(ui.drained_value->text(), QStringLiteral("—"));
    for (int column = 0; column < 8; ++column) QVERIFY(ui.figures_table->item(0, column)->text().isEmpty());
    QVERIFY(!ui.save_figures_button->isEnabled());
    QCOMPARE(Chart(*window, "fan_chart_view")->series().size(), 0);
    QCOMPARE(Chart(*window, "histogram_view")->series().size(), 0);
    // The same panel again keeps what it has.
    QTest::mouseClick(ui.start_button, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !window->running(); }, 120000));
    main_.form->ui().actOutlook->trigger();
    QVERIFY(window->outcome() != nullptr);
    QCOMPARE(window->outcome()->mode, CalculationMode::kManual);

    // Left open, the window follows the panel brought to the front, which
    // brings its own figures back.
    main_.form->N8Click();
    QTest::mouseClick(main_.form->ui().Button4, Qt::LeftButton);
    QCOMPARE(ui.source_label->text(), QStringLiteral("Панель: «Знаю что к чему. Укажу доп. параметры»"));
    QCOMPARE(window->outcome()->mode, CalculationMode::kSimple);
    QTest::mouseClick(ui.start_button, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !window->running(); }, 120000));
    QCOMPARE(window->outcome()->mode, CalculationMode::kSimple);
  }

  // Each panel keeps its last outlook, fields included, while the other is
  // in front; inputs changed meanwhile, shown or not, still mark it.
  void eachPanelKeepsItsOutlookWhileTheOtherIsInFront() {
    QVERIFY(main_.Open(PanelWindow::Panel::kSimple));
    MainWindow& form = *main_.form;
    form.OutlookClick();
    OutlookWindow& outlook = *form.outlook_window();
    const Ui::OutlookWindow& ui = outlook.ui();
    const auto to = [&](QPushButton* panel_button) {
      form.N8Click();
      QTest::mouseClick(panel_button, Qt::LeftButton);
    };
    const auto run = [&] {
      outlook.StartClick();
      return QTest::qWaitFor([&] { return !outlook.running(); }, 120000);
    };
    // What the window shows of an outlook.
    const auto shown = [&] {
      QStringList texts = FieldTexts(outlook);
      texts << ui.source_label->text() << ui.status_label->text() << ui.best_value->text() << ui.drained_value->text()
            << FromUtf8(outlook.document());
      for (int row = 0; row < ui.figures_table->rowCount(); ++row) {
        for (int column = 0; column < ui.figures_table->columnCount(); ++column) {
          texts << ui.figures_table->item(row, column)->text();
        }
      }
      return texts;
    };
    SetFields(ui, 300, 2, "7", "10", "");
    QVERIFY(run());
    const QStringList simple = shown();
    QVERIFY(!ui.figures_table->item(0, 3)->text().isEmpty());

    to(form.ui().Button5);  // none of its own yet
    QVERIFY(outlook.outcome() == nullptr);
    QCOMPARE(ui.best_value->text(), QStringLiteral("—"));
    for (int column = 0; column < 8; ++column) QVERIFY(ui.figures_table->item(0, column)->text().isEmpty());
    QVERIFY(!ui.save_figures_button->isEnabled());
    SetFields(ui, 50, 1, "9", "0", "");
    QVERIFY(run());
    const QStringList manual = shown();
    QVERIFY(manual != simple);

    to(form.ui().Button4);
    QCOMPARE(shown(), simple);
    QCOMPARE(outlook.outcome()->mode, CalculationMode::kSimple);
    QCOMPARE(outlook.outcome()->result.settings.runs, 300u);
    QVERIFY(!ui.previous_label->isVisibleTo(&outlook));
    QVERIFY(ui.save_figures_button->isEnabled());
    QVERIFY(!Chart(outlook, "fan_chart_view")->series().isEmpty());
    to(form.ui().Button5);
    QCOMPARE(shown(), manual);

    // The simple panel's deposit: changed in sight, typed back while away,
    // changed while away.
    QLineEdit* deposit = form.simple_panel().ui().LabeledEdit5;
    const QString played = deposit->text();
    to(form.ui().Button4);
    deposit->setText(QStringLiteral("250"));
    QVERIFY(ui.previous_label->isVisibleTo(&outlook));
    to(form.ui().Button5);
    QVERIFY(!ui.previous_label->isVisibleTo(&outlook));
    to(form.ui().Button4);
    QVERIFY(outlook.inputs_changed());
    QVERIFY(ui.previous_label->isVisibleTo(&outlook));
    QCOMPARE(ui.previous_label->text(),
             QStringLiteral("Показан прогноз по прежним данным (прогонов: 300, месяцев: 2, начальное число: 7): "
                            "поля прогноза или панель изменены после его расчёта"));
    to(form.ui().Button5);
    deposit->setText(played);
    to(form.ui().Button4);
    QVERIFY(!outlook.inputs_changed());
    QVERIFY(!ui.previous_label->isVisibleTo(&outlook));
    to(form.ui().Button5);
    deposit->setText(QStringLiteral("250"));
    to(form.ui().Button4);
    QVERIFY(outlook.inputs_changed());
    QVERIFY(ui.previous_label->isVisibleTo(&outlook));
    QCOMPARE(shown(), simple);
  }

  // A figure the new outlook lacks reads "—", a line it has no cause for goes.
  void nothingOfThePreviousOutlookStays() {
    QVERIFY(Open(false));
    const Ui::OutlookWindow& ui = outlook_->ui();
    Set(40, 1, "1", "0", "");
    QVERIFY(Start());
    QCOMPARE(ui.profit_value->text(), QStringLiteral("100,00 %"));
    // From 10^16 the lossless month runs away too: no share of it.
    main_.form->simple_panel().ui().LabeledEdit5->setText(QStringLiteral("1E16"));
    QVERIFY(Start());
    QVERIFY(!outlook_->outcome()->result.profit_percent_of_lossless);
    QCOMPARE(ui.profit_value->text(), QStringLiteral("—"));

    // 20 trades a day of 20 points from 10^11, 40 of them lost, leap past
    // what a month holds now and then, once the run has been at the cap.
    cleanup();
    QVERIFY(Open(true));
    const Ui::OutlookWindow& manual = outlook_->ui();
    const Ui::ManualPanel& panel = main_.form->manual_panel().ui();
    panel.LabeledEdit4->setText(QStringLiteral("1E11"));
    panel.TrackBar6->setValue(20);
    panel.TrackBar2->setValue(20);
    panel.rb1->setChecked(true);
    panel.edt5->setText(QStringLiteral("40"));
    Set(1000, 3, "77", "0", "");
    QVERIFY(Start());
    // Runs that gave out after reaching 1E15 ran away; none failed.
    QVERIFY(outlook_->outcome()->result.runaway > 0);
    QCOMPARE(outlook_->outcome()->result.failed, 0u);
    QVERIFY(!manual.failure_label->isVisibleTo(outlook_.get()));
  }

  // Enter in a field starts the outlook; the keyboard is there again after it.
  void theKeyboardComesBackToTheFieldAfterAnOutlook() {
    QVERIFY(Open(false));
    const Ui::OutlookWindow& ui = outlook_->ui();
    outlook_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(outlook_.get()));
    ui.runs_edit->setText(QStringLiteral("200"));
    ui.months_edit->setFocus();
    QTest::keyClick(ui.months_edit, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return outlook_->outcome() != nullptr && !outlook_->running(); }, 120000));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui.months_edit));
  }

  // The issue's steps: 200,000 runs of 12 months on seed 777 start; while
  // they run, a file with other settings and another deposit opens into the
  // panel and the fields. The figures that come are those of 200,000 × 12
  // on 777 and the deposit of 300, marked as not matching the fields, on
  // screen, in the CSV and on paper.
  void aFileOpenedWhileTheOutlookRunsLeavesTheFiguresTheirInputs() {
    QVERIFY(main_.Open(PanelWindow::Panel::kSimple));
    MainWindow& form = *main_.form;
    form.OutlookClick();
    OutlookWindow& outlook = *form.outlook_window();
    const Ui::OutlookWindow& ui = outlook.ui();
    QLineEdit* deposit = form.simple_panel().ui().LabeledEdit5;
    QTemporaryDir folder;
    const QString other = SaveTheIssuesOtherFile(form, folder);
    SetFields(ui, kIssueRuns, 12, "777", "0", "");

    outlook.StartClick();
    QVERIFY(outlook.running());
    // The simple panel's own file, changed since: the question, answered
    // "Не сохранять".
    QCOMPARE(AnswerBoxesOf([&] { form.documents().Open(other); }, {QStringLiteral("Не сохранять")}).size(), 1);
    QVERIFY(outlook.running());
    QCOMPARE(deposit->text(), QStringLiteral("500"));
    QCOMPARE(FieldTexts(outlook), (QStringList{"5000", "3", "12345", "100", "5000"}));
    QVERIFY(QTest::qWaitFor([&] { return !outlook.running(); }, 600000));
    QVERIFY(main_.boxes->errors.isEmpty());

    QVERIFY(outlook.outcome() != nullptr);
    const OutlookSettings& settings = outlook.outcome()->result.settings;
    QCOMPARE(settings.runs, static_cast<uint32_t>(kIssueRuns));
    QCOMPARE(settings.months, 12u);
    QCOMPARE(settings.seed, 777u);
    QVERIFY(outlook.inputs_changed());
    QVERIFY(ui.previous_label->isVisible());
    QCOMPARE(ui.previous_label->text(),
             QStringLiteral("Показан прогноз по прежним данным (прогонов: %1, месяцев: 12, начальное число: 777): "
                            "поля прогноза или панель изменены после его расчёта")
                 .arg(FromUtf8(GroupedCount(kIssueRuns))));
    // The fields keep the file's values.
    QCOMPARE(FieldTexts(outlook), (QStringList{"5000", "3", "12345", "100", "5000"}));

    // The printout lists the settings that made the figures, and says the
    // fields now differ.
    const QString printed = PrintoutText(outlook);
    const QString missing =
        FirstMissing(printed, {QStringLiteral("Поля прогноза или панель изменены после расчёта"),
                               QStringLiteral("Количество прогонов %1").arg(FromUtf8(GroupedCount(kIssueRuns))),
                               QStringLiteral("Месяцев подряд 12"), QStringLiteral("Начальное число 777"),
                               QStringLiteral("Ежемесячное снятие 0"), QStringLiteral("Финансовая цель не задана"),
                               ui.previous_label->text()});
    QVERIFY2(missing.isEmpty(), qPrintable(missing + " in " + printed.left(800)));
    for (const char* field : {"Количество прогонов 5000", "Начальное число 12345", "Ежемесячное снятие 100"}) {
      QVERIFY2(!printed.contains(QString::fromUtf8(field)), field);
    }
    // Each file carries the panel and settings that made the figures.
    const auto line = nlohmann::json::parse(outlook.document());
    QVERIFY(line["controls"]["LabeledEdit5"] == "300");
    QVERIFY(line["outlook"]["runs"] == kIssueRuns);
    QVERIFY(line["outlook"]["seed"] == 777);
    QVERIFY(printed.contains(QString::fromStdString(outlook.document()).simplified()));
    QVERIFY(outlook.SaveFiguresCsv(folder.filePath("figures.csv")));
    QVERIFY(outlook.SaveRunsCsv(folder.filePath("runs.csv")));
    const QStringList figures = CsvLines(folder.filePath("figures.csv"));
    QVERIFY(figures.contains(QStringLiteral("Прогонов;%1").arg(kIssueRuns)));
    QVERIFY(figures.contains(QStringLiteral("Месяцев подряд;12")));
    QVERIFY(figures.contains(QStringLiteral("Начальное число;777")));
    for (const char* name : {"figures.csv", "runs.csv"}) {
      QFile file(folder.filePath(name));
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(DocumentOfFile(file.fileName(), file.readAll()), QByteArray::fromStdString(outlook.document()));
    }
  }

  // A finished outlook, then a file opened: the figures are marked as the
  // earlier inputs', on screen and on paper. Typing the inputs back takes
  // the mark away; a change typed into the panel alone, or into a field
  // alone, brings it back.
  void inputsChangedAfterTheOutlookMarkItsFigures() {
    QVERIFY(main_.Open(PanelWindow::Panel::kSimple));
    MainWindow& form = *main_.form;
    form.OutlookClick();
    OutlookWindow& outlook = *form.outlook_window();
    const Ui::OutlookWindow& ui = outlook.ui();
    QLineEdit* deposit = form.simple_panel().ui().LabeledEdit5;
    QTemporaryDir folder;
    const QString other = SaveTheIssuesOtherFile(form, folder);
    SetFields(ui, 2000, 2, "5", "0", "");
    outlook.StartClick();
    QVERIFY(QTest::qWaitFor([&] { return !outlook.running(); }, 120000));
    QVERIFY(!ui.previous_label->isVisible());
    QVERIFY(!PrintoutText(outlook).contains(QStringLiteral("изменены после расчёта")));

    // The simple panel's own file, changed since: the question, answered
    // "Не сохранять".
    QCOMPARE(AnswerBoxesOf([&] { form.documents().Open(other); }, {QStringLiteral("Не сохранять")}).size(), 1);
    const QString mark = QStringLiteral(
        "Показан прогноз по прежним данным (прогонов: 2000, месяцев: 2, начальное число: 5): "
        "поля прогноза или панель изменены после его расчёта");
    QVERIFY(ui.previous_label->isVisible());
    QCOMPARE(ui.previous_label->text(), mark);
    const QString printed = PrintoutText(outlook);
    QVERIFY(FirstMissing(printed, {QStringLiteral("Поля прогноза или панель изменены после расчёта"),
                                   QStringLiteral("Количество прогонов 2000"), QStringLiteral("Начальное число 5")})
                .isEmpty());
    QVERIFY(!printed.contains(QStringLiteral("Количество прогонов 5000")));

    // Both back as they were: the figures are theirs again.
    SetFields(ui, 2000, 2, "5", "0", "");
    QVERIFY(ui.previous_label->isVisible());  // the panel still holds 500
    deposit->setText(QStringLiteral("300"));
    QVERIFY(!ui.previous_label->isVisible());
    QVERIFY(!outlook.inputs_changed());
    QVERIFY(!PrintoutText(outlook).contains(QStringLiteral("изменены после расчёта")));
    // Typed into the panel alone, then into a field alone.
    deposit->setFocus();
    QTest::keyClick(deposit, Qt::Key_End);
    QTest::keyClick(deposit, Qt::Key_1);
    QVERIFY(ui.previous_label->isVisible());
    QTest::keyClick(deposit, Qt::Key_Backspace);
    QVERIFY(!ui.previous_label->isVisible());
    ui.seed_edit->setFocus();
    QTest::keyClick(ui.seed_edit, Qt::Key_End);
    QTest::keyClick(ui.seed_edit, Qt::Key_6);
    QCOMPARE(ui.previous_label->text(), mark);
    QVERIFY(ui.previous_label->isVisible());
  }

  void cancelKeepsThePreviousOutlook() {
    QVERIFY(Open(false));
    Set(40, 2, "3", "0", "");
    QVERIFY(Start());
    const Ui::OutlookWindow& ui = outlook_->ui();
    const QString median = ui.figures_table->item(0, 3)->text();
    Set(kLongRuns, kLongMonths, "7", "0", "");
    QTest::mouseClick(ui.start_button, Qt::LeftButton);
    QVERIFY(outlook_->running());
    // While the new one runs the old figures stay, marked.
    QVERIFY(ui.previous_label->isVisible());
    QCOMPARE(ui.figures_table->item(0, 3)->text(), median);
    QTest::mouseClick(ui.cancel_button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!outlook_->running(), 60000);
    QVERIFY(outlook_->outcome() != nullptr);
    QCOMPARE(outlook_->outcome()->result.settings.seed, 3u);
    QCOMPARE(ui.figures_table->item(0, 3)->text(), median);
    QCOMPARE(ui.status_label->text(), QStringLiteral("Прогноз отменён"));
    QVERIFY(ui.previous_label->isVisible());
    QCOMPARE(ui.previous_label->text(),
             QStringLiteral("Показан предыдущий прогноз (прогонов: 40, месяцев: 2, начальное число: 3): "
                            "поля прогноза или панель изменены после его расчёта"));
    QVERIFY(ui.save_figures_button->isEnabled());
    QVERIFY(Chart(*outlook_, "fan_chart_view")->series().size() > 0);
    // A new outlook replaces it and the mark goes.
    Set(20, 1, "8", "0", "");
    QVERIFY(Start());
    QVERIFY(!ui.previous_label->isVisible());
    QCOMPARE(outlook_->outcome()->result.settings.seed, 8u);
  }

  // The files hold the numbers as the window shows them (to hundredths, in
  // the program's number format), and every run's figures as computed.
  void csvNumbersAsTheWindowShowsThem() {
    QVERIFY(Open(true));
    Set(60, 3, "21", "25,5", "100000");
    QVERIFY(Start());
    const OutlookResult& result = outlook_->outcome()->result;
    QTemporaryDir folder;
    QVERIFY(outlook_->SaveFiguresCsv(folder.filePath("figures.csv")));
    QVERIFY(outlook_->SaveRunsCsv(folder.filePath("runs.csv")));
    const QStringList figures = CsvLines(folder.filePath("figures.csv"));
    QVERIFY(figures.contains(QStringLiteral("Финансовая цель;100000")));
    QVERIFY(figures.contains(QStringLiteral("Ежемесячное снятие;25,5")));
    const QRegularExpression number(QStringLiteral("^-?[0-9]+(,[0-9]{1,2})?$"));
    int numbers = 0;
    for (const QString& path : {folder.filePath("figures.csv"), folder.filePath("runs.csv")}) {
      const QStringList lines = CsvLines(path);
      // After the document's row and the headings.
      for (int i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char(';'));
        for (int f = 1; f < fields.size(); ++f) {
          if (fields[f].isEmpty() || (!fields[f][0].isDigit() && fields[f][0] != QLatin1Char('-'))) continue;
          QVERIFY2(number.match(fields[f]).hasMatch(), qPrintable(lines[i]));
          ++numbers;
        }
      }
    }
    QVERIFY(numbers > 60 * 5);
    const QStringList runs = CsvLines(folder.filePath("runs.csv"));
    const OutlookRun& first = result.runs[0];
    QCOMPARE(runs[2].split(QLatin1Char(';'))[1], FromUtf8(HundredthsText(first.final_deposit)));
    QCOMPARE(runs[2].split(QLatin1Char(';'))[2], FromUtf8(HundredthsText(first.max_drawdown_percent)));
  }

  // The default simple panel's one loss a week is drawn below 1: never.
  void noLossAtAllIsSaidInOneLine() {
    QVERIFY(Open(false));
    Set(50, 1, "1", "0", "");
    QVERIFY(Start());
    const Ui::OutlookWindow& ui = outlook_->ui();
    QVERIFY(ui.no_losses_label->isVisible());
    QCOMPARE(ui.no_losses_label->text(),
             QStringLiteral("Ни в одном из 50 прогонов не было ни одного убыточного дня («лося»): "
                            "все прогоны одинаковы."));
    QVERIFY(ui.no_losses_label->heightForWidth(ui.no_losses_label->width()) <
            2 * ui.no_losses_label->fontMetrics().lineSpacing());
    // With losses the line goes.
    const Ui::SimplePanel& panel = main_.form->simple_panel().ui();
    panel.cbb2->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(panel.cbb2, Qt::Key_Down);
    QVERIFY(Start());
    QVERIFY(outlook_->outcome()->result.total_losses->max > 0);
    QVERIFY(!ui.no_losses_label->isVisible());
    // A withdrawal beyond the deposit drains every run, still without a loss.
    for (int i = 0; i < 3; ++i) QTest::keyClick(panel.cbb2, Qt::Key_Up);
    Set(50, 2, "1", "100000", "");
    QVERIFY(Start());
    QCOMPARE(outlook_->outcome()->result.drained, 50u);
    QVERIFY(ui.no_losses_label->isVisible());
  }

  // The default manual panel with the risk ticked at 1 % or 2 %: the lot
  // rounds to 0 every day and nothing is traded. That comes first, in bold;
  // the log's "ПОТЕРЯ 0" lines are losing days, so no line says there was no
  // loss; the zero-lot days are counted, and so is everything on paper.
  void riskTooSmallTradesNothingAndSaysSoFirst_data() {
    QTest::addColumn<QString>("risk");
    QTest::newRow("1 %") << "1";
    QTest::newRow("2 %") << "2";
  }

  void riskTooSmallTradesNothingAndSaysSoFirst() {
    QFETCH(QString, risk);
    QVERIFY(Open(true));
    // The box's slider stops at 5 %: a document (or a sweep's point) brings
    // the smaller risk.
    QTemporaryDir folder;
    const QString document = folder.filePath("risk.tarvela");
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"format": 2, "mode": "manual", "controls": {"chk13": true, "edt6": "%1"}})")
                   .arg(risk)
                   .toUtf8());
    file.close();
    main_.form->documents().Open(document);
    QVERIFY(main_.boxes->errors.isEmpty());
    const Ui::ManualPanel& panel = main_.form->manual_panel().ui();
    QVERIFY(panel.chk13->isChecked());
    QCOMPARE(panel.edt6->text(), risk);
    // Counts of five digits and more, grouped as the beginner's answer
    // groups them; the CSV files keep plain digits.
    Set(10000, 1, "1", "0", "");
    QVERIFY(Start());
    QVERIFY(main_.boxes->errors.isEmpty());
    const OutlookResult& result = outlook_->outcome()->result;
    QCOMPARE(result.runs_without_trade, 10000u);
    QVERIFY(result.loss_days > 0);
    const Ui::OutlookWindow& ui = outlook_->ui();
    QVERIFY(ui.nothing_traded_label->isVisible());
    QCOMPARE(ui.nothing_traded_label->text(),
             QStringLiteral("Ни в одном из 10\u00a0000 прогонов не было ни одной сделки: лот 0 в каждый торговый "
                            "день (риск слишком мал для депозита)."));
    // Above every figure, and larger and bolder than the status line.
    QVERIFY(ui.nothing_traded_label->mapTo(ui.content, QPoint(0, 0)).y() <
            ui.summary_group->mapTo(ui.content, QPoint(0, 0)).y());
    QVERIFY(ui.nothing_traded_label->font().bold() && !ui.status_label->font().bold());
    QVERIFY(QFontInfo(ui.nothing_traded_label->font()).pixelSize() > QFontInfo(ui.status_label->font()).pixelSize());
    QVERIFY(!ui.no_losses_label->isVisible());
    QVERIFY(ui.zero_lot_label->isVisible());
    QCOMPARE(ui.zero_lot_label->text(),
             QStringLiteral("Лот 0 в 200\u00a0000 торговых днях из 200\u00a0000 торговых дней (100,00 %): сделок не "
                            "было."));
    QVERIFY2(ui.status_label->text().startsWith(QStringLiteral("Готово: 10\u00a0000 прогонов за ")),
             qPrintable(ui.status_label->text()));
    // The deposit did not change, and the figures say so.
    QCOMPARE(ui.best_value->text(), QStringLiteral("1\u00a0000,00"));
    QCOMPARE(ui.worst_value->text(), QStringLiteral("1\u00a0000,00"));
    QCOMPARE(CheckShares(ui), 5);

    QVERIFY(outlook_->SaveFiguresCsv(folder.filePath("figures.csv")));
    const QStringList figures = CsvLines(folder.filePath("figures.csv"));
    for (const QString& row : {QStringLiteral("%1;200000").arg(QString::fromUtf8(kDaysPlayedCaption)),
                               QStringLiteral("%1;200000").arg(QString::fromUtf8(kZeroLotDaysCaption)),
                               QStringLiteral("%1;10000").arg(QString::fromUtf8(kRunsWithoutTradeCaption))}) {
      QVERIFY2(figures.contains(row), qPrintable(row));
    }
    // On paper the headline comes before everything but the printout's head.
    // The page's plain text has its no-break spaces as spaces.
    const auto plain = [](QString text) { return text.replace(QChar(0xa0), QLatin1Char(' ')); };
    const QString printed = OutlookPrintout(*outlook_, QStringLiteral("x"), QDateTime())->toPlainText();
    const qsizetype headline = printed.indexOf(plain(ui.nothing_traded_label->text()));
    QVERIFY(headline >= 0 && headline < printed.indexOf(ui.source_label->text()));
    QVERIFY(printed.contains(plain(ui.zero_lot_label->text())));
    for (const QString& row :
         {QStringLiteral("%1\n200 000\n").arg(QString::fromUtf8(kDaysPlayedCaption)),
          QStringLiteral("%1\n200 000 из 200 000 (100,00 %)\n").arg(QString::fromUtf8(kZeroLotDaysCaption)),
          QStringLiteral("%1\n10 000 из 10 000 (100,00 %)\n").arg(QString::fromUtf8(kRunsWithoutTradeCaption)),
          QStringLiteral("%1\n10 000\n").arg(CaptionText(ui.runs_caption->text()))}) {
      QVERIFY2(printed.contains(row), qPrintable(row + " in " + printed));
    }

    // At 10 % the panel trades again: both lines go.
    panel.edt6->setText(QStringLiteral("10"));
    QVERIFY(Start());
    QCOMPARE(outlook_->outcome()->result.zero_lot_days, 0u);
    QVERIFY(!ui.nothing_traded_label->isVisible());
    QVERIFY(!ui.zero_lot_label->isVisible());
  }

  // A deposit too small for any lot, risk ticked or not: every run drains,
  // and the window shows drained runs, not runs that traded nothing.
  void depositTooSmallForALotDrainsRatherThanTradesNothing_data() {
    QTest::addColumn<bool>("risk");
    QTest::newRow("fixed lot") << false;
    QTest::newRow("risk 1 %") << true;
  }

  void depositTooSmallForALotDrainsRatherThanTradesNothing() {
    QFETCH(bool, risk);
    QVERIFY(Open(true));
    const Ui::ManualPanel& panel = main_.form->manual_panel().ui();
    panel.LabeledEdit4->setText(QStringLiteral("40"));
    if (risk) {
      QTest::mouseClick(panel.chk13, Qt::LeftButton);
      panel.edt6->setText(QStringLiteral("1"));
    }
    Set(200, 1, "1", "0", "");
    QVERIFY(Start());
    QVERIFY(main_.boxes->errors.isEmpty());
    const Ui::OutlookWindow& ui = outlook_->ui();
    QCOMPARE(ui.drained_value->text(), QStringLiteral("200 из 200 (100,00 %)"));
    QCOMPARE(outlook_->outcome()->result.runs_without_trade, 0u);
    QVERIFY(!ui.nothing_traded_label->isVisible());
    QVERIFY(!ui.zero_lot_label->isVisible());
    for (const QLabel* label : outlook_->findChildren<QLabel*>()) {
      if (!label->isVisible()) continue;
      QVERIFY2(!label->text().contains(QStringLiteral("сделок не было")) &&
                   !label->text().contains(QStringLiteral("ни одной сделки")) &&
                   !label->text().contains(QStringLiteral("Лот 0")),
               qPrintable(label->text()));
    }
    QCOMPARE(CheckShares(ui), 4);
  }

  // 2 of 50000 runs drain: far below a hundredth of a per cent, and still
  // not none. No share on the window rounds into "none" or "all".
  void aFewRunsOfManyAreNeverNone() {
    QVERIFY(Open(true));
    main_.form->manual_panel().ui().LabeledEdit4->setText(QStringLiteral("40000"));
    Set(50000, 1, "7", "0", "");
    QVERIFY(Start());
    const OutlookResult& result = outlook_->outcome()->result;
    QVERIFY2(result.drained > 0 && result.drained * 20000u < result.settings.runs,
             qPrintable(QString::number(result.drained)));
    const Ui::OutlookWindow& ui = outlook_->ui();
    QCOMPARE(ui.drained_value->text(), QStringLiteral("%1 из 50\u00a0000 (< 0,01 %)").arg(result.drained));
    QCOMPARE(CheckShares(ui), 4);
  }

  // Zero-lot days in words that agree with the numbers.
  void zeroLotDaysAgreeWithTheirNumbers_data() {
    QTest::addColumn<qulonglong>("zero");
    QTest::addColumn<qulonglong>("days");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 of 20") << 1ull << 20ull << "Лот 0 в 1 торговом дне из 20 торговых дней (5,00 %)";
    QTest::newRow("5 of 20") << 5ull << 20ull << "Лот 0 в 5 торговых днях из 20 торговых дней (25,00 %)";
    QTest::newRow("1 of 1") << 1ull << 1ull << "Лот 0 в 1 торговом дне из 1 торгового дня (100,00 %)";
    QTest::newRow("11 of 21") << 11ull << 21ull << "Лот 0 в 11 торговых днях из 21 торгового дня (52,38 %)";
    QTest::newRow("21 of 111") << 21ull << 111ull << "Лот 0 в 21 торговом дне из 111 торговых дней (18,92 %)";
    QTest::newRow("1 of 2.4 billion")
        << 1ull << 2400000000ull << "Лот 0 в 1 торговом дне из 2\u00a0400\u00a0000\u00a0000 торговых дней (< 0,01 %)";
    QTest::newRow("all but 1 of 20001") << 20000ull << 20001ull
                                        << "Лот 0 в 20\u00a0000 торговых днях из 20\u00a0001 торгового дня (> 99,99 %)";
  }

  void zeroLotDaysAgreeWithTheirNumbers() {
    QFETCH(qulonglong, zero);
    QFETCH(qulonglong, days);
    QFETCH(QString, text);
    QCOMPARE(FromUtf8(ZeroLotDaysText(zero, days)), text + QStringLiteral(": сделок не было."));
  }

  // The histogram counts runs: its ticks are whole numbers, however few runs.
  void histogramTicksAreWholeRuns() {
    QVERIFY(Open(false));
    for (int runs : {1, 2, 3, 7, 50}) {
      Set(runs, 1, "1", "0", "");
      QVERIFY(Start());
      QValueAxis* counts = nullptr;
      for (QAbstractAxis* axis : Chart(*outlook_, "histogram_view")->axes(Qt::Vertical)) {
        counts = qobject_cast<QValueAxis*>(axis);
      }
      QVERIFY(counts != nullptr);
      const double step = counts->tickType() == QValueAxis::TicksDynamic
                              ? counts->tickInterval()
                              : (counts->max() - counts->min()) / (counts->tickCount() - 1);
      QVERIFY2(step >= 1 && step == std::floor(step), qPrintable(QString("%1 runs: step %2").arg(runs).arg(step)));
    }
  }

  // Tab goes round every control once, the table one stop among them.
  void tabGoesRoundWithoutGettingStuck() {
    QVERIFY(Open(false));
    Set(20, 1, "1", "0", "");
    QVERIFY(Start());  // the save buttons are enabled
    const Ui::OutlookWindow& ui = outlook_->ui();
    ui.runs_edit->setFocus();
    QList<QWidget*> stops = {ui.runs_edit};
    for (int i = 0; i < 40 && (stops.size() == 1 || stops.last() != ui.runs_edit); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      stops << QApplication::focusWidget();
    }
    QCOMPARE(stops.last(), ui.runs_edit);
    QCOMPARE(stops.count(ui.figures_table), 1);
    QVERIFY(stops.contains(ui.start_button));
    QVERIFY(stops.contains(ui.save_svg_button));
    QCOMPARE(stops.size(), 14);  // thirteen stops and back
  }

  // Every field and button has a letter of its own; Alt and the letter
  // reaches the field (or the button with its field's caption).
  void everyControlHasAnAccessLetter() {
    QVERIFY(Open(false));
    const Ui::OutlookWindow& ui = outlook_->ui();
    QSet<QChar> letters;
    const auto letter = [&](const QString& text) {
      const qsizetype at = text.indexOf(QLatin1Char('&'));
      if (at < 0 || at + 1 >= text.size()) return QChar();
      letters << text[at + 1].toLower();
      return text[at + 1].toLower();
    };
    QList<QString> texts = {ui.runs_caption->text(),       ui.months_caption->text(), ui.seed_caption->text(),
                            ui.withdrawal_caption->text(), ui.goal_check->text(),     ui.log_scale_check->text()};
    for (QPushButton* button : outlook_->findChildren<QPushButton*>()) texts << button->text();
    for (const QString& text : texts) QVERIFY2(!letter(text).isNull(), qPrintable(text));
    QCOMPARE(letters.size(), texts.size());
    const QList<QPair<QLabel*, QLineEdit*>> fields = {{ui.runs_caption, ui.runs_edit},
                                                      {ui.months_caption, ui.months_edit},
                                                      {ui.seed_caption, ui.seed_edit},
                                                      {ui.withdrawal_caption, ui.withdrawal_edit}};
    for (const auto& [caption, edit] : fields) {
      QCOMPARE(caption->buddy(), edit);
      const QChar key = letter(caption->text());
      QTest::sendKeyEvent(QTest::Click, ui.log_scale_check, Qt::Key(key.toUpper().unicode()), QString(key),
                          Qt::AltModifier);
      QTRY_COMPARE(QApplication::focusWidget(), edit);
    }
    const QChar goal = letter(ui.goal_check->text());
    QTest::sendKeyEvent(QTest::Click, ui.runs_edit, Qt::Key(goal.toUpper().unicode()), QString(goal), Qt::AltModifier);
    QTRY_VERIFY(ui.goal_check->isChecked());
    QVERIFY(ui.goal_edit->isEnabled());
  }

  // A button with the keyboard looks so; the start button is not a default
  // button drawn as if it always had it.
  void focusedButtonShowsItsFocus() {
    QVERIFY(Open(false));
    const Ui::OutlookWindow& ui = outlook_->ui();
    for (QPushButton* button : {ui.start_button, ui.new_seed_button}) {
      QVERIFY(!button->isDefault());
      ui.runs_edit->setFocus();
      const QImage without = button->grab().toImage();
      // By the keyboard, as a user reaches it.
      QWidget* before = button == ui.start_button ? static_cast<QWidget*>(ui.goal_check) : ui.seed_edit;
      before->setFocus();
      QTest::keyClick(before, Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), button);
      QVERIFY2(button->grab().toImage() != without, qPrintable(button->objectName()));
    }
  }

  // The window opens inside the screen whatever its size (800 × 600 here);
  // at its smallest nothing is cut off, the rest scrolls into sight.
  void opensInsideTheScreenAndCutsNothingOff() {
    QVERIFY(Open(false));
    const QRect area = outlook_->screen()->availableGeometry();
    QVERIFY(area.contains(outlook_->frameGeometry()));
    Set(20, 12, "4294967295", "0", "");
    QVERIFY(Start());  // the widest figures, at the cap
    outlook_->resize(outlook_->minimumSize());
    QTest::qWait(50);
    QVERIFY(area.contains(outlook_->frameGeometry()));
    const Ui::OutlookWindow& ui = outlook_->ui();
    QVERIFY(ui.content->width() >= ui.content->minimumSizeHint().width());
    QVERIFY(ui.content->height() >= ui.content->minimumSizeHint().height());
    // The table shows every column and its last row whole, with no scroll bar.
    QTableWidget* table = ui.figures_table;
    const int last = table->columnCount() - 1;
    QVERIFY(table->columnViewportPosition(last) + table->columnWidth(last) <= table->viewport()->width());
    QVERIFY(table->rowViewportPosition(table->rowCount() - 1) + table->rowHeight(table->rowCount() - 1) <=
            table->viewport()->height());
    for (int row = 0; row < table->rowCount(); ++row) {
      for (int column = 0; column <= last; ++column) {
        QVERIFY(table->fontMetrics().horizontalAdvance(table->item(row, column)->text()) < table->columnWidth(column));
      }
    }
    QVERIFY(ui.seed_edit->fontMetrics().horizontalAdvance(ui.seed_edit->text()) < ui.seed_edit->contentsRect().width());
    // What the window cannot show at once, it scrolls to.
    QScrollArea* scroll = ui.scroll_area;
    scroll->ensureWidgetVisible(table);
    const QRect shown(table->mapTo(scroll->viewport(), QPoint(0, 0)), table->size());
    QVERIFY(scroll->viewport()->rect().contains(shown) || table->width() > scroll->viewport()->width());
  }

  // At 1024 px wide and more the window fits the screen and scrolls
  // nothing sideways, at its smallest too: the table's last column and
  // the charts' right edge are in sight. Run again on screens of 1024 × 768
  // and 3840 × 2160 at a scale of 2 (see CMakeLists.txt).
  void fitsTheScreenWithoutScrollingSideways() {
    QVERIFY(Open(false));
    const QRect area = outlook_->screen()->availableGeometry();
    if (area.width() < 1024) QSKIP("a screen narrower than 1024 px may scroll");
    Set(20, 12, "4294967295", "0", "");
    QVERIFY(Start());  // the widest figures, at the cap
    const Ui::OutlookWindow& ui = outlook_->ui();
    QScrollArea* scroll = ui.scroll_area;
    QWidget* fan = outlook_->findChild<QChartView*>(QStringLiteral("fan_chart_view"));
    QTableWidget* table = ui.figures_table;
    const int opened_width = outlook_->width();
    for (const bool smallest : {false, true}) {
      if (smallest) outlook_->resize(outlook_->minimumSize());
      QTest::qWait(50);
      QVERIFY(area.contains(outlook_->frameGeometry()));
      QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
      QVERIFY(!scroll->horizontalScrollBar()->isVisible());
      const int last = table->columnCount() - 1;
      QVERIFY(table->columnViewportPosition(last) + table->columnWidth(last) <= table->viewport()->width());
      for (QWidget* widget : {static_cast<QWidget*>(table), fan}) {
        const QRect shown(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
        QVERIFY2(shown.right() < scroll->viewport()->width(), qPrintable(widget->objectName()));
      }
      for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column <= last; ++column) {
          QVERIFY(table->fontMetrics().horizontalAdvance(table->item(row, column)->text()) <
                  table->columnWidth(column));
        }
      }
    }
    // Where there is room the window opens as wide as it is laid out, the
    // charts no narrower than before.
    if (area.width() >= 1600) {
      QCOMPARE(opened_width, 1160);
      outlook_->resize(opened_width, outlook_->height());
      QTest::qWait(50);
      QVERIFY(fan->width() >= 400);
    }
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
    SetFields(outlook_->ui(), runs, months, seed, withdrawal, goal);
  }
  static void SetFields(const Ui::OutlookWindow& ui, int runs, int months, const QString& seed,
                        const QString& withdrawal, const QString& goal) {
    ui.runs_edit->setText(QString::number(runs));
    ui.months_edit->setText(QString::number(months));
    ui.seed_edit->setText(seed);
    ui.withdrawal_edit->setText(withdrawal);
    ui.goal_check->setChecked(!goal.isEmpty());
    ui.goal_edit->setText(goal);
  }

  // The simple panel with a deposit of 500 and the outlook of 5,000 runs of
  // 3 months, seed 12345, withdrawal 100, goal 5000, saved as the panel's
  // file; then the deposit typed back to 300.
  static QString SaveTheIssuesOtherFile(MainWindow& form, const QTemporaryDir& folder) {
    const QString other = folder.filePath(QStringLiteral("другой.tarvela"));
    QLineEdit* deposit = form.simple_panel().ui().LabeledEdit5;
    deposit->setText(QStringLiteral("500"));
    SetFields(form.outlook_window()->ui(), 5000, 3, "12345", "100", "5000");
    form.documents().Save(other);
    deposit->setText(QStringLiteral("300"));
    return other;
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

  // The texts of the settings fields, in order.
  QStringList FieldTexts() const { return FieldTexts(*outlook_); }
  static QStringList FieldTexts(const OutlookWindow& window) {
    const Ui::OutlookWindow& ui = window.ui();
    return {ui.runs_edit->text(), ui.months_edit->text(), ui.seed_edit->text(), ui.withdrawal_edit->text(),
            ui.goal_edit->text()};
  }

  // Every "N из M (x %)" on the window: a count above 0 never reads as
  // none, one below all never as all. Returns how many there were.
  static int CheckShares(const Ui::OutlookWindow& ui) {
    // Counts grouped by no-break spaces: "2500 из 10 000 (25,00 %)".
    static const QRegularExpression share(
        QStringLiteral("(\\d[\\d\u00a0]*)\\D*? из (\\d[\\d\u00a0]*)[^(]*\\(([^)]*)\\)"));
    int seen = 0;
    for (const QLabel* label :
         {ui.drained_value, ui.at_cap_value, ui.runaway_value, ui.failed_value, ui.zero_lot_label}) {
      if (!label->isVisible()) continue;
      // Stopped at the limit is a share of the runs at the limit: none
      // there, no share.
      if (label == ui.runaway_value && label->text() == QStringLiteral("—") &&
          ui.at_cap_value->text().startsWith("0 ")) {
        ++seen;
        continue;
      }
      const QRegularExpressionMatch match = share.match(label->text());
      if (!match.hasMatch()) {
        qWarning("no share in %s", qPrintable(label->text()));
        return -1;
      }
      ++seen;
      const qulonglong count = match.captured(1).remove(QChar(0xa0)).toULongLong(),
                       total = match.captured(2).remove(QChar(0xa0)).toULongLong();
      const QString percent = match.captured(3);
      const bool none = percent == QStringLiteral("0 %") || percent == QStringLiteral("0,00 %");
      const bool all = percent == QStringLiteral("100 %") || percent == QStringLiteral("100,00 %");
      if ((count > 0 && none) || (count < total && all) ||
          !percent.contains(QRegularExpression(QStringLiteral(",\\d\\d %$")))) {
        qWarning("share rounded into a claim: %s", qPrintable(label->text()));
        return -1;
      }
    }
    return seen;
  }

  // Runs `action` with the program's real error box,  // Runs `action` with the program's real error box, closing each
  // box that opens with its OK button, and returns what they showed.
  QList<SeenBox> RealErrorBoxesOf(const std::function<void()>& action) {
    SetMessages(nullptr);
    const QList<SeenBox> seen = CloseBoxesOf(action, CloseBy::kOkButton);
    SetMessages(main_.boxes.get());
    return seen;
  }

  PanelWindow main_;
  std::unique_ptr<OutlookWindow> outlook_;
  bool manual_ = false;
};

QTEST_MAIN(OutlookWindowTest)
#include "outlook_window_test.moc"
