// The risk sweep window opened from each panel by its menu item: small
// sweeps checked point by point against the outlook of the live panel with
// the value typed in by hand, the limit's pick, the saved files, a point's
// outlook in the outlook window, cancel, Escape.
#include "ui/sweep/sweep_window.h"

#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWheelEvent>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChartView>
#include <QtTest>
#include <memory>
#include <random>

#include "calc/number/number_text.h"
#include "calc/number/percent_text.h"
#include "calc/outlook/sweep_figures.h"
#include "calc/outlook/sweep_pick.h"
#include "document/document_line.h"
#include "headless/case_runner.h"
#include "headless/sweep_case.h"
#include "tests/gui/figure_style.h"
#include "tests/gui/panel_window.h"
#include "ui/outlook/embedded_document.h"
#include "ui/outlook/figure_texts.h"
#include "ui/outlook/outlook_csv.h"
#include "ui/outlook/outlook_window.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/simple_panel.h"
#include "ui/print/sweep_printout.h"

using namespace tarvela;

namespace {

constexpr uint32_t kRuns = 100;
constexpr uint32_t kMonths = 2;
constexpr uint32_t kSeed = 77;

// "12 (12,00 %)" out of kRuns, as the table writes a count.
QString CountText(uint32_t count) {
  return QStringLiteral("%1 (%2)").arg(count).arg(QString::fromStdString(ShareText(count, kRuns)));
}

// The table's column whose heading starts with `heading`; -1 when none.
int ColumnOf(const QTableWidget& table, const QString& heading) {
  for (int column = 0; column < table.columnCount(); ++column) {
    if (table.horizontalHeaderItem(column)->text().startsWith(heading)) return column;
  }
  return -1;
}

// No "N (x %)" cell rounds into a claim: a count above 0 never reads as
// none, one short of all the runs never as all of them.
bool SharesSayNoMore(const QTableWidget& table) {
  // Counts grouped by no-break spaces: "10 000 (100,00 %)".
  static const QRegularExpression count_and_share(QStringLiteral("^(\\d[\\d\u00a0]*) \\((.*) %\\)$"));
  for (int row = 0; row < table.rowCount(); ++row) {
    for (int column = 0; column < table.columnCount(); ++column) {
      const QRegularExpressionMatch match = count_and_share.match(table.item(row, column)->text());
      if (!match.hasMatch()) continue;
      const uint32_t count = match.captured(1).remove(QChar(0xa0)).toUInt();
      const QString share = match.captured(2);
      const bool none = share == QStringLiteral("0") || share == QStringLiteral("0,00");
      const bool all = share == QStringLiteral("100") || share == QStringLiteral("100,00");
      if ((count > 0 && none) || (count < kRuns && all)) {
        qWarning() << "row" << row << "column" << column << table.item(row, column)->text();
        return false;
      }
    }
  }
  return true;
}

QStringList CsvLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Where the table starts: after the case line, the settings and an empty row.
int TableStart(const QStringList& lines) { return static_cast<int>(lines.indexOf(QString())) + 1; }

}  // namespace

class SweepWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PanelWindow::SetUpProgram(); }
  void cleanup() { main_.Close(); }

  void runnersSweepIsTheWindowsSweep_data() {
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("by_hand");  // clicked on the panel first
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("range");  // from, to, step
    QTest::addColumn<uint32_t>("runs");
    QTest::addColumn<QList<uint32_t>>("drained");  // of each value; empty: not checked
    QTest::newRow("manual risk") << true << ""
                                 << "edt6" << QStringList{"3", "45", "21"} << kRuns << QList<uint32_t>{};
    QTest::newRow("manual trades") << true << ""
                                   << "edt10" << QStringList{"0", "30", "15"} << kRuns << QList<uint32_t>{};
    QTest::newRow("manual profit") << true << ""
                                   << "edt3" << QStringList{"1", "31", "15"} << kRuns << QList<uint32_t>{};
    QTest::newRow("manual loss") << true << ""
                                 << "edt4" << QStringList{"1", "35", "17"} << kRuns << QList<uint32_t>{};
    QTest::newRow("manual losses") << true << ""
                                   << "edt5" << QStringList{"0", "40", "20"} << kRuns << QList<uint32_t>{};
    QTest::newRow("simple trades") << false << ""
                                   << "cbb1" << QStringList{"1", "5", "2"} << kRuns << QList<uint32_t>{};
    QTest::newRow("simple percentage") << false << "chk9"
                                       << "edt1" << QStringList{"0", "20", "10"} << kRuns << QList<uint32_t>{};
    // Picking a count per week hands the loss count to it; the trades a day
    // of the percentage follow the box.
    QTest::newRow("simple count a week") << false << "chk11"
                                         << "cbb2" << QStringList{"0", "5", "5"} << 300u << QList<uint32_t>{0, 300};
    QTest::newRow("manual trades, percentage")
        << true << "rb3"
        << "edt10" << QStringList{"1", "12", "11"} << 300u << QList<uint32_t>{0, 251};
  }

  // The runner's sweep of the panel's document, point by point the window's.
  void runnersSweepIsTheWindowsSweep() {
    QFETCH(bool, manual);
    QFETCH(QString, by_hand);
    QFETCH(QString, control);
    QFETCH(QStringList, range);
    QFETCH(uint32_t, runs);
    QFETCH(QList<uint32_t>, drained);
    manual_ = manual;
    SweepWindow* sweep = OpenSweep();
    QVERIFY(sweep != nullptr);
    QFrame* frame = manual ? main_.form->ui().pnl4 : main_.form->ui().pnl2;
    if (!by_hand.isEmpty()) {
      auto* button = frame->findChild<QAbstractButton*>(by_hand);
      QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    const uint32_t months = 1, seed = 7;
    QVERIFY(Run(sweep, control, range, runs, months, seed));
    QVERIFY(main_.boxes->errors.isEmpty());
    SweepResult window;
    window.control = control.toStdString();
    window.points = sweep->points();

    const Panel& live = manual ? main_.form->manual_panel().controls() : main_.form->simple_panel().controls();
    OutlookSettings settings;
    settings.runs = runs;
    settings.months = months;
    settings.seed = seed;
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(DocumentLine(live, Mode(), ",", settings));
    line["sweep"] = {{"control", control.toStdString()},
                     {"from", range[0].toInt()},
                     {"to", range[1].toInt()},
                     {"step", range[2].toInt()}};
    CaseRunner runner(",");
    const CaseOutcome outcome = runner.Run(line.dump());
    QCOMPARE(static_cast<int>(outcome.kind), static_cast<int>(CaseOutcome::Kind::kResult));
    const nlohmann::ordered_json result = nlohmann::ordered_json::parse(outcome.text);
    QCOMPARE(QString::fromStdString(result["sweep"].dump()), QString::fromStdString(SweepJson(window).dump()));
    for (qsizetype i = 0; i < drained.size(); ++i) {
      QCOMPARE(window.points[static_cast<size_t>(i)].figures.drained, drained[i]);
    }
  }

  void smallSweepFromEachPanel_data() {
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("values");  // from, to, step
    // Risk with its tick off on the panel, below its slider's range too;
    // trades a day, whose slider the percentage loss count reads; the
    // simple panel's count per week, whose "0" hands the count to the
    // percentage field; its trades a day.
    QTest::newRow("manual, risk") << true << "edt6" << QStringList{"3", "9", "3"};
    QTest::newRow("manual, trades a day") << true << "edt10" << QStringList{"2", "6", "2"};
    QTest::newRow("simple, losses a week") << false << "cbb2" << QStringList{"0", "2", "1"};
    QTest::newRow("simple, trades a day") << false << "cbb1" << QStringList{"1", "3", "1"};
    // Beyond the slider's ends: the box keeps the number, typed once more.
    QTest::newRow("manual, profit") << true << "edt3" << QStringList{"1", "31", "15"};
    QTest::newRow("manual, loss") << true << "edt4" << QStringList{"1", "35", "17"};
    QTest::newRow("manual, losses") << true << "edt5" << QStringList{"0", "40", "20"};
    QTest::newRow("simple, percentage") << false << "edt1" << QStringList{"0", "20", "10"};
  }

  void smallSweepFromEachPanel() {
    QFETCH(bool, manual);
    QFETCH(QString, control);
    QFETCH(QStringList, values);
    manual_ = manual;
    SweepWindow* sweep = OpenSweep();
    QVERIFY(sweep != nullptr);
    QVERIFY(Run(sweep, control, values));
    QVERIFY(main_.boxes->errors.isEmpty());
    const std::vector<SweepPoint> points = sweep->points();
    QCOMPARE(static_cast<int>(points.size()), 3);
    const std::string tick = control == "edt6" ? "chk13" : (control == "cbb2" ? "chk9" : "");

    // Each point is the outlook of the panel with the value entered by hand.
    for (size_t i = 0; i < points.size(); ++i) {
      const QString value = QString::fromStdString(points[i].value);
      QCOMPARE(value, QString::number(values[0].toInt() + static_cast<int>(i) * values[2].toInt()));
      PanelWindow by_hand;
      QVERIFY(by_hand.Open(manual ? PanelWindow::Panel::kManual : PanelWindow::Panel::kSimple));
      QFrame* frame = manual ? by_hand.form->ui().pnl4 : by_hand.form->ui().pnl2;
      if (!tick.empty()) {
        auto* box = frame->findChild<QCheckBox*>(QString::fromStdString(tick));
        if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QVERIFY(box->isChecked());
      }
      if (auto* list = frame->findChild<QComboBox*>(control)) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        while (list->currentText() != value) QTest::keyClick(list, Qt::Key_Down);
      } else {
        // Pasted over the whole text (one change, as the sweep enters it),
        // and the box left; once more when the handlers wrote another text
        // back. Typed digit by digit, "31" would move the slider to 3 first.
        auto* box = frame->findChild<QLineEdit*>(control);
        QApplication::clipboard()->setText(value);
        for (int attempt = 0; attempt < 2 && (attempt == 0 || box->text() != value); ++attempt) {
          box->setFocus();
          box->selectAll();
          QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
          QTest::keyClick(box, Qt::Key_Return);
        }
        QCOMPARE(box->text(), value);
      }
      const Panel& live = manual ? by_hand.form->manual_panel().controls() : by_hand.form->simple_panel().controls();
      OutlookSettings settings;
      settings.runs = kRuns;
      settings.months = kMonths;
      settings.seed = kSeed;
      const OutlookResult direct = RunOutlook(TakeSnapshot(live, Mode()), Mode(), settings);
      QCOMPARE(points[i].figures, SweepFiguresOf(direct));
      // The table's row: every count with its share of the value's runs.
      const QTableWidget* table = sweep->ui().points_table;
      const auto row = static_cast<int>(i);
      QCOMPARE(table->item(row, 0)->text(), value);
      const SweepFigures& f = points[i].figures;
      QCOMPARE(f.runs, kRuns);
      const std::pair<const char*, uint32_t> counts[] = {
          {"Слив депо", f.drained},           {"Просадка\n≥ 50 %", f.drawdown_at_least[1]},
          {"Итог ниже", f.ended_below_start}, {"Без сделок", f.runs_without_trade},
          {"Остановлены", f.runaway},         {"С ошибкой", f.failed}};
      for (const auto& [heading, count] : counts) {
        const int column = ColumnOf(*table, heading);
        QVERIFY2(column > 0, heading);
        QCOMPARE(table->item(row, column)->text(), CountText(count));
      }
      QVERIFY(SharesSayNoMore(*table));
      by_hand.Close();
    }
    // The user's panel is as it was: the values went into a hidden copy.
    if (manual) {
      const Ui::ManualPanel& ui = main_.form->manual_panel().ui();
      QCOMPARE(ui.edt6->text(), QStringLiteral("10"));
      QCOMPARE(ui.edt10->text(), QStringLiteral("3"));
      QCOMPARE(ui.TrackBar6->value(), 3);
      QVERIFY(!ui.chk13->isChecked());
    } else {
      QCOMPARE(main_.form->simple_panel().ui().cbb2->currentText(), QStringLiteral("0"));
      QCOMPARE(main_.form->simple_panel().ui().cbb1->currentText(), QStringLiteral("1"));
    }
  }

  // Before the first sweep the table names its real columns and the pick's
  // line says what Enter in "Просадка D" or "Предел L" will do; after the
  // sweep that limit is the one applied.
  void limitBeforeTheFirstSweep() {
    manual_ = true;
    SweepWindow* sweep = OpenSweep();
    QVERIFY(sweep != nullptr);
    const Ui::SweepWindow& ui = sweep->ui();
    QCOMPARE(ui.points_table->rowCount(), 0);
    QCOMPARE(ui.points_table->horizontalHeaderItem(0)->text(), QStringLiteral("Значение"));
    QCOMPARE(ui.points_table->horizontalHeaderItem(1)->text(), QStringLiteral("Слив депо"));
    for (const char* field : {"drawdown", "limit"}) {
      QLineEdit* edit = field == std::string_view("limit") ? ui.limit_edit : ui.drawdown_edit;
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, field == std::string_view("limit") ? "30" : "20");
      QTest::keyClick(edit, Qt::Key_Return);
    }
    QCOMPARE(ui.pick_label->text(),
             QStringLiteral("Подбор будет после расчёта («Подобрать»): наибольшее значение, при котором доля "
                            "прогонов с исходом «Просадка не меньше 20 %» не больше 30,00 %."));
    QCOMPARE(ui.points_table->horizontalHeaderItem(2)->text(), QStringLiteral("Просадка\n≥ 20 %"));
    ui.limit_edit->setText(QStringLiteral("abc"));
    emit ui.limit_edit->editingFinished();
    QCOMPARE(ui.pick_label->text(),
             QStringLiteral("Подбор будет после расчёта («Подобрать»), когда «Просадка D, %» и «Предел L, %» заданы."));
    ui.limit_edit->setText(QStringLiteral("30"));
    QVERIFY(Run(sweep, "edt6", {"5", "20", "5"}));
    QVERIFY(ui.points_table->horizontalHeaderItem(2)->text().startsWith(QStringLiteral("Просадка\n≥ 20 %\n(из ")));
    QVERIFY2(ui.pick_label->text().contains(QStringLiteral("«Просадка не меньше 20 %» не больше 30,00 %")),
             qPrintable(ui.pick_label->text()));
  }

  // Values that cannot be swept are refused before anything runs, each
  // message naming what is wrong in words a user reads.
  void badValuesAreRefused() {
    manual_ = true;
    SweepWindow* sweep = OpenSweep();
    QVERIFY(sweep != nullptr);
    struct Case {
      QStringList range;
      QString message;
    };
    const Case cases[] = {
        {{"1", "5", "0"}, "«Шаг»: нужно ввести число, не равное 0, а введено «0»."},
        {{"5", "1", "1"}, "«Шаг»: нужно ввести шаг того же знака, что и «До» минус «От», а введено «1»."},
        {{"1", "2", "0,5"},
         "Значения от «От» до «До» с шагом «Шаг» должны быть целыми числами (поле «Средняя прибыль сделки» "
         "принимает только их), а среди них есть 1,5."},
    };
    for (const Case& c : cases) {
      main_.boxes->errors.clear();
      QVERIFY(!Run(sweep, "edt3", c.range));
      QCOMPARE(main_.boxes->errors, QStringList{c.message});
    }
  }

  void limitPicksTheLargestValueWithin() {
    manual_ = true;
    SweepWindow* sweep = OpenSweep();
    QVERIFY(sweep != nullptr);
    QVERIFY(Run(sweep, "edt6", {"5", "20", "5"}));
    const std::vector<SweepPoint>& points = sweep->points();
    // Every limit, every bad outcome: the largest value whose share is in it.
    const Ui::SweepWindow& ui = sweep->ui();
    for (const char* limit : {"0", "5", "30", "100"}) {
      for (int outcome = 0; outcome < ui.bad_combo->count(); ++outcome) {
        ui.limit_edit->setText(QString::fromLatin1(limit));
        ui.bad_combo->setCurrentIndex(outcome);
        emit ui.bad_combo->activated(outcome);
        std::optional<size_t> expected;
        for (size_t i = 0; i < points.size(); ++i) {
          const uint32_t bad = BadRuns(points[i].figures, kBadOutcomes[static_cast<size_t>(outcome)].outcome, 50);
          if (bad * 100.0 <= std::atof(limit) * kRuns) expected = i;  // values ascend
        }
        QCOMPARE(sweep->pick(), expected);
        if (expected) {
          QVERIFY2(ui.pick_label->text().contains(
                       QStringLiteral("= %1.").arg(QString::fromStdString(points[*expected].value))),
                   qPrintable(ui.pick_label->text()));
        } else {
          QVERIFY(ui.pick_label->text().startsWith(QStringLiteral("Ни при одном значении")));
        }
      }
    }
    // A limit that does not read is refused when the sweep starts.
    ui.limit_edit->setText(QStringLiteral("101"));
    QTest::mouseClick(ui.start_button, Qt::LeftButton);
    QCOMPARE(main_.boxes->errors.size(), 1);
    QVERIFY(main_.boxes->errors.first().contains(QStringLiteral("«Предел L, %»: нужно ввести число от 0 до 100")));
    QVERIFY(!sweep->running());
  }

  // The final deposits in the one money style down each column, in the
  // pick's sentence, on the chart's deposit axis and on paper; the limit's
  // legend as a percentage; the CSV keeps the exact values.
  void everyFigureInOneStyle() {
    manual_ = true;
    SweepWindow* sweep = OpenSweep();
    QVERIFY(sweep != nullptr);
    // A deposit whose finals lie below a million and beyond it.
    main_.form->manual_panel().ui().LabeledEdit4->setText(QStringLiteral("200000"));
    QVERIFY(Run(sweep, "edt6", {"5", "45", "10"}));
    const Ui::SweepWindow& ui = sweep->ui();
    const QTableWidget& table = *ui.points_table;
    QStringList money;
    for (const char* heading : {"Итоговый\nдепозит:\n5 %", "Итоговый\nдепозит:\nмедиана"}) {
      const int column = ColumnOf(table, QString::fromUtf8(heading));
      QVERIFY2(column > 0, heading);
      for (int row = 0; row < table.rowCount(); ++row) {
        const QString text = table.item(row, column)->text();
        QVERIFY2(IsMoneyText(text), qPrintable(text));
        money << text;
      }
    }
    QVERIFY(
        std::any_of(money.begin(), money.end(), [](const QString& t) { return kMoneyInMillions.match(t).hasMatch(); }));
    QVERIFY(std::any_of(money.begin(), money.end(),
                        [](const QString& t) { return kMoneyBelowAMillion.match(t).hasMatch(); }));
    QVERIFY(sweep->pick().has_value());
    const QString sentence = ui.pick_label->text();
    const int median = ColumnOf(table, QStringLiteral("Итоговый\nдепозит:\nмедиана"));
    QVERIFY2(sentence.contains(
                 QStringLiteral("медиана %1;").arg(table.item(static_cast<int>(*sweep->pick()), median)->text())),
             qPrintable(sentence));
    QCOMPARE(OffStyleNumbers(sentence), QStringList());

    QChart* chart = sweep->findChild<QChartView*>(QStringLiteral("sweep_chart_view"))->chart();
    auto* deposits = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).last());
    QVERIFY(deposits != nullptr && deposits->categoriesLabels().size() >= 3);
    for (const QString& label : deposits->categoriesLabels()) QVERIFY2(IsMoneyText(label), qPrintable(label));
    QStringList names;
    for (QAbstractSeries* series : chart->series()) names << series->name();
    QVERIFY2(names.contains(QStringLiteral("L = 5,00 %")), qPrintable(names.join(QLatin1Char('|'))));

    const QString paper =
        SweepPrintout(*sweep, QStringLiteral("x"), QDateTime(QDate(2026, 12, 15), QTime(10, 30)))->toRawText();
    for (const QString& text : money) QVERIFY2(paper.contains(text), qPrintable(text));
    QCOMPARE(OffStyleNumbers(paper), QStringList());

    QTemporaryDir folder;
    QVERIFY(sweep->SaveCsv(folder.filePath("sweep.csv")));
    const QStringList all = CsvLines(folder.filePath("sweep.csv"));
    const QStringList lines = all.mid(TableStart(all) + 1);
    QCOMPARE(lines.size(), table.rowCount());
    for (int row = 0; row < lines.size(); ++row) {
      const SweepFigures& f = sweep->points()[static_cast<size_t>(row)].figures;
      QVERIFY(f.final_deposit.has_value());
      const QStringList fields = lines[row].split(QLatin1Char(';'));
      for (size_t p = 0; p < 5; ++p) {
        QCOMPARE(fields[10 + static_cast<int>(p)], QString::fromStdString(HundredthsText((*f.final_deposit)[p])));
      }
    }
  }

  // Risk-sized lots at 1 % and 2 % of the default deposit round to 0: no run
  // trades, nothing is lost, and the pick must not recommend them.
  void valuesThatTradeNothingAreNotPicked() {
    manual_ = true;
    SweepWindow* sweep = OpenSweep();
    QVERIFY(sweep != nullptr);
    QCheckBox* risk = main_.form->manual_panel().ui().chk13;
    QTest::mouseClick(risk, Qt::LeftButton, {}, QPoint(6, risk->height() / 2));
    QVERIFY(risk->isChecked());
    const Ui::SweepWindow& ui = sweep->ui();
    ui.drawdown_edit->setText(QStringLiteral("10"));
    QVERIFY(Run(sweep, "edt6", {"1", "20", "1"}));
    QVERIFY(main_.boxes->errors.isEmpty());
    const std::vector<SweepPoint>& points = sweep->points();
    QCOMPARE(points.size(), size_t{20});
    QVERIFY(points[0].figures.NothingTraded() && points[1].figures.NothingTraded());
    for (size_t i = 2; i < points.size(); ++i) QVERIFY(!points[i].figures.NothingTraded());

    // Every limit and bad outcome: the pick is never 1 or 2, and the sentence
    // says why.
    const QString passed_over = QStringLiteral("Значения 1 и 2 пропущены: при них сделок не было ни в одном прогоне.");
    for (const char* limit : {"0", "5", "100"}) {
      for (int outcome = 0; outcome < ui.bad_combo->count(); ++outcome) {
        ui.limit_edit->setText(QString::fromLatin1(limit));
        ui.bad_combo->setCurrentIndex(outcome);
        emit ui.bad_combo->activated(outcome);
        QVERIFY(!sweep->pick() || *sweep->pick() >= 2);
        QVERIFY2(ui.pick_label->text().contains(passed_over), qPrintable(ui.pick_label->text()));
      }
    }
    // With L = 100 % every value is within: the largest, 20.
    QCOMPARE(sweep->pick(), std::optional<size_t>(19));

    // The table: the runs without a trade, the runaway and failed runs.
    const QTableWidget& table = *ui.points_table;
    const int without_trade = ColumnOf(table, QStringLiteral("Без сделок,\nлот 0\n(из 100)"));
    const int runaway = ColumnOf(table, QStringLiteral("Остановлены\nна пределе\n(из 100)"));
    const int failed = ColumnOf(table, QStringLiteral("С ошибкой\n(из 100)"));
    QVERIFY(without_trade > 0 && runaway > 0 && failed > 0);
    QCOMPARE(table.item(0, without_trade)->text(), QStringLiteral("100 (100,00 %)"));
    QCOMPARE(table.item(1, without_trade)->text(), QStringLiteral("100 (100,00 %)"));
    for (int row = 0; row < table.rowCount(); ++row) {
      const SweepFigures& f = points[static_cast<size_t>(row)].figures;
      QCOMPARE(table.item(row, without_trade)->text(), CountText(f.runs_without_trade));
      QCOMPARE(table.item(row, runaway)->text(), CountText(f.runaway));
      QCOMPARE(table.item(row, failed)->text(), CountText(f.failed));
    }
    QVERIFY(SharesSayNoMore(table));

    // The CSV has the same counts, and the days played with those at lot 0.
    QTemporaryDir folder;
    QVERIFY(sweep->SaveCsv(folder.filePath("sweep.csv")));
    const QStringList all = CsvLines(folder.filePath("sweep.csv"));
    // The case line and the settings, then the table.
    const QStringList lines = all.mid(TableStart(all));
    QCOMPARE(lines.size(), 21);
    const QStringList header = lines[0].split(QLatin1Char(';'));
    const auto field = [&header](const char* name) {
      return static_cast<int>(header.indexOf(QString::fromUtf8(name)));
    };
    const int csv_runaway = field(kRunawayCaption);
    const int csv_failed = field("Прогоны с ошибкой");
    const int csv_without_trade = field("Прогоны без сделок (лот 0)");
    const int csv_days = field("Торговых дней рассчитано");
    const int csv_zero_lot_days = field("Дней с лотом 0");
    QVERIFY(csv_runaway > 0 && csv_failed > 0 && csv_without_trade > 0 && csv_days > 0 && csv_zero_lot_days > 0);
    for (size_t i = 0; i < points.size(); ++i) {
      const QStringList row = lines[static_cast<int>(i) + 1].split(QLatin1Char(';'));
      const SweepFigures& f = points[i].figures;
      QCOMPARE(row[csv_runaway].toULongLong(), uint64_t{f.runaway});
      QCOMPARE(row[csv_failed].toULongLong(), uint64_t{f.failed});
      QCOMPARE(row[csv_without_trade].toULongLong(), uint64_t{f.runs_without_trade});
      QCOMPARE(row[csv_days].toULongLong(), f.days_played);
      QCOMPARE(row[csv_zero_lot_days].toULongLong(), f.zero_lot_days);
    }
    // At 1 % every day played had a lot of 0: 20 days a month.
    QCOMPARE(lines[1].split(QLatin1Char(';'))[csv_days], QString::number(kRuns * kMonths * 20));
    QCOMPARE(lines[1].split(QLatin1Char(';'))[csv_zero_lot_days], QString::number(kRuns * kMonths * 20));

    // When no value trades, none can be picked, and the sentence says why.
    QVERIFY(Run(sweep, "edt6", {"1", "2", "1"}));
    QVERIFY(!sweep->pick());
    QCOMPARE(ui.pick_label->text(),
             QStringLiteral("Ни одно значение не может быть подобрано: при каждом из них сделок не было "
                            "ни в одном прогоне."));
  }

  // The pick on figures made up for it: which values it passes over and how
  // the sentence names them. "-": a value at which nothing was traded.
  void passedOverValuesNamed_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("pick");  // -1: none
    QTest::addColumn<QString>("sentence");
    QTest::newRow("one") << QStringList{"-1", "2", "3"} << 2
                         << "Значение 1 пропущено: при нём сделок не было ни в одном прогоне.";
    QTest::newRow("three, the largest among them")
        << QStringList{"-1", "-1,5", "2", "-3"} << 2
        << "Значения 1, 1,5 и 3 пропущены: при них сделок не было ни в одном прогоне.";
    QTest::newRow("none") << QStringList{"1", "2"} << 1 << "";
    QTest::newRow("all") << QStringList{"-1", "-2"} << -1
                         << "Ни одно значение не может быть подобрано: при каждом из них сделок не было ни в "
                            "одном прогоне.";
    QTest::newRow("the only one") << QStringList{"-7"} << -1
                                  << "Значение 7 не может быть подобрано: при нём сделок не было ни в одном "
                                     "прогоне.";
  }
  void passedOverValuesNamed() {
    QFETCH(QStringList, values);
    QFETCH(int, pick);
    QFETCH(QString, sentence);
    std::vector<SweepPoint> points;
    std::vector<double> numbers;
    for (QString value : values) {
      SweepPoint point;
      point.figures.runs = 10;
      point.figures.runs_without_trade = value.startsWith('-') ? 10 : 3;  // some trade elsewhere
      point.figures.runs_traded = 10 - point.figures.runs_without_trade;
      point.value = value.remove('-').toStdString();
      numbers.push_back(value.replace(',', '.').toDouble());
      points.push_back(point);
    }
    // Nothing bad anywhere: every value is within any limit.
    const std::optional<size_t> picked = PickLargest(points, numbers, BadOutcome::kDrawdown, 10, 0);
    QCOMPARE(picked ? static_cast<int>(*picked) : -1, pick);
    QCOMPARE(QString::fromStdString(PassedOverText(points)), sentence);
  }

  void savedFilesAndAPointsOutlook() {
    manual_ = true;
    SweepWindow* sweep = OpenSweep();
    QVERIFY(sweep != nullptr);
    QVERIFY(Run(sweep, "edt3", {"2", "8", "3"}));
    QTemporaryDir folder;
    QVERIFY(sweep->SaveCsv(folder.filePath("sweep.csv")));
    const QStringList all = CsvLines(folder.filePath("sweep.csv"));
    // In front: the case line of the panel as played at the first value,
    // and what the sweep was played with.
    QVERIFY2(all[0].startsWith(QStringLiteral("\"{")) && all[0].contains(QStringLiteral("\"\"edt3\"\"")),
             qPrintable(all[0]));
    for (const QString& row :
         {QStringLiteral("Изменяемое поле;Средняя прибыль сделки"), QStringLiteral("Значения;2 5 8"),
          QStringLiteral("Прогонов;100"), QStringLiteral("Начальное число;%1").arg(kSeed),
          QStringLiteral("Просадка D, %;50"), QStringLiteral("Предел L, %;5")}) {
      QVERIFY2(all.contains(row), qPrintable(row));
    }
    const QStringList lines = all.mid(TableStart(all));
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith(QStringLiteral("Средняя прибыль сделки;Прогонов;Слив депо;Просадка не меньше 50 %")));
    const SweepFigures& second = sweep->points()[1].figures;
    QVERIFY(lines[2].startsWith(QStringLiteral("5;100;%1;%2;").arg(second.drained).arg(second.drawdown_at_least[1])));
    QVERIFY(sweep->SavePng(folder.filePath("sweep.png")));
    // The chart under a caption that says what it shows, carrying the
    // panel's case line as the CSV does.
    const QImage png(folder.filePath("sweep.png"));
    QCOMPARE(png.width(), sweep->chart()->width());
    QVERIFY(png.height() > sweep->chart()->height());
    QCOMPARE(png.text(QStringLiteral("Description")),
             QStringLiteral("Подбор риска. Панель: «Вручную указать все параметры»; поле «Средняя прибыль сделки»: "
                            "значения от 2 до 8, всего 3.\nПрогонов: %1; месяцев подряд: %2; начальное число: %3.")
                 .arg(kRuns)
                 .arg(kMonths)
                 .arg(kSeed));
    QVERIFY(sweep->SaveSvg(folder.filePath("sweep.svg")));
    QFile svg(folder.filePath("sweep.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray svg_text = svg.readAll();
    QVERIFY(svg_text.contains("<svg") && svg_text.contains(QStringLiteral("Подбор риска.").toUtf8()));
    for (const char* name : {"sweep.png", "sweep.svg"}) {
      QFile file(folder.filePath(name));
      QVERIFY(file.open(QIODevice::ReadOnly));
      const std::optional<QByteArray> carried = DocumentOfFile(file.fileName(), file.readAll());
      QVERIFY2(carried && carried->contains("\"edt3\""), name);
    }

    // A double click on a row: that value's full outlook in the outlook window.
    emit sweep->ui().points_table->cellDoubleClicked(1, 0);
    auto* outlook = main_.form->findChild<OutlookWindow*>();
    QVERIFY(outlook != nullptr && outlook->isVisible());
    QVERIFY(QTest::qWaitFor([outlook] { return !outlook->running(); }, 60000));
    QVERIFY(outlook->outcome() != nullptr);
    QCOMPARE(SweepFiguresOf(outlook->outcome()->result), second);
    QCOMPARE(outlook->ui().seed_edit->text(), QString::number(kSeed));
    QVERIFY(outlook->ui().source_label->text().contains(QStringLiteral("«Средняя прибыль сделки» = 5")));
  }

  void cancelAndEscape() {
    manual_ = true;
    SweepWindow* sweep = OpenSweep();
    QVERIFY(sweep != nullptr);
    const Ui::SweepWindow& ui = sweep->ui();
    ui.runs_edit->setText(QStringLiteral("1000000"));
    ui.months_edit->setText(QStringLiteral("120"));
    ui.from_edit->setText(QStringLiteral("1"));
    ui.to_edit->setText(QStringLiteral("200"));
    QTest::mouseClick(ui.start_button, Qt::LeftButton);
    QVERIFY(sweep->running());
    QVERIFY(!ui.settings_group->isEnabled());
    QTest::mouseClick(ui.cancel_button, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([sweep] { return !sweep->running(); }, 60000));
    QVERIFY(sweep->points().empty());
    QVERIFY(ui.status_label->text().startsWith(QStringLiteral("Подбор отменён")));
    QVERIFY(ui.settings_group->isEnabled());
    // Cancelled after some values: the pick says it is of those alone.
    ui.runs_edit->setText(QStringLiteral("2000"));
    ui.months_edit->setText(QStringLiteral("3"));
    QTest::mouseClick(ui.start_button, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([sweep] { return sweep->points().size() >= 2; }, 60000));
    QTest::mouseClick(ui.cancel_button, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([sweep] { return !sweep->running(); }, 60000));
    QVERIFY(sweep->points().size() < 200);
    QVERIFY2(ui.pick_label->text().contains(QStringLiteral("(среди рассчитанных до отмены: ")),
             qPrintable(ui.pick_label->text()));
    // Escape closes the window; closing stops a running sweep.
    QTest::mouseClick(ui.start_button, Qt::LeftButton);
    QVERIFY(sweep->running());
    QTest::keyClick(sweep, Qt::Key_Escape);
    QVERIFY(!sweep->isVisible());
    QVERIFY(!sweep->running());
  }

  // The chart keeps its items as it is drawn again. A point held under the
  // button while the chart redraws (a curve added, the limit moved) is still
  // the one clicked; presses, drags, wheel turns and presses on the main
  // window while sweeps draw their points (a random drive) leave the scene's
  // mouse grab on a live item.
  void chartUnderTheMouseWhileRedrawn() {
    manual_ = true;
    SweepWindow* sweep = OpenSweep();
    QVERIFY(sweep != nullptr);
    QVERIFY(Run(sweep, "edt6", {"1", "6", "1"}));
    const Ui::SweepWindow& ui = sweep->ui();
    auto* view = sweep->findChild<QGraphicsView*>(QStringLiteral("sweep_chart_view"));
    QVERIFY(view != nullptr);
    QGraphicsScene* scene = view->scene();

    // The first point's dot (the dots are the chart's only ellipses).
    QGraphicsItem* dot = nullptr;
    for (QGraphicsItem* item : scene->items(Qt::AscendingOrder)) {
      if (item->type() == QGraphicsEllipseItem::Type && item->isVisible()) {
        if (dot == nullptr || item->sceneBoundingRect().center().x() < dot->sceneBoundingRect().center().x()) {
          dot = item;
        }
      }
    }
    QVERIFY(dot != nullptr);
    const QPoint on_dot = view->mapFromScene(dot->sceneBoundingRect().center());
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, on_dot);
    QGraphicsItem* grabber = scene->mouseGrabberItem();  // the dot or the line through it
    QVERIFY(grabber != nullptr);
    ui.limit_edit->setText(QStringLiteral("7"));
    emit ui.limit_edit->editingFinished();
    const int below_start = static_cast<int>(kBadOutcomes.size()) - 1;
    QCOMPARE(kBadOutcomes[static_cast<size_t>(below_start)].outcome, BadOutcome::kBelowStart);
    ui.bad_combo->setCurrentIndex(below_start);
    emit ui.bad_combo->activated(below_start);  // its curve joins the chart
    QCOMPARE(scene->mouseGrabberItem(), grabber);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, on_dot);
    auto* outlook = main_.form->findChild<OutlookWindow*>();
    QVERIFY(outlook != nullptr && outlook->isVisible());
    QVERIFY2(outlook->ui().source_label->text().contains(QStringLiteral("» = 1 (точка подбора)")),
             qPrintable(outlook->ui().source_label->text()));
    outlook->close();

    // Sweeps of a few quick values, started again as they finish.
    ui.to_edit->setText(QStringLiteral("15"));
    ui.runs_edit->setText(QStringLiteral("20"));
    ui.months_edit->setText(QStringLiteral("1"));
    std::mt19937 random(505);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    Qt::MouseButtons held;
    for (int step = 0; step < 100; ++step) {
      view = sweep->findChild<QGraphicsView*>(QStringLiteral("sweep_chart_view"));
      QWidget* port = view->viewport();
      // A point of the view, on one of the chart's items half of the time.
      QPoint at(pick(port->width()), pick(port->height()));
      const QList<QGraphicsItem*> items = scene->items();
      if (QGraphicsItem* item = items[pick(static_cast<int>(items.size()))]; pick(2) == 0 && item->isVisible()) {
        at = view->mapFromScene(item->sceneBoundingRect().center());
      }
      const Qt::MouseButton button = buttons[pick(3)];
      switch (pick(10)) {
        case 0:
        case 1:
          if (!(held & button)) QTest::mousePress(port, button, {}, at);
          held |= button;
          break;
        case 2: QTest::mouseMove(port, at); break;
        case 3:
          if (held & button) QTest::mouseRelease(port, button, {}, at);
          held &= ~button;
          break;
        case 4: {
          QWheelEvent wheel(at, port->mapToGlobal(at), {}, QPoint(0, pick(2) ? 120 : -120), held, {}, Qt::NoScrollPhase,
                            false);
          QCoreApplication::sendEvent(port, &wheel);
          break;
        }
        case 5: {
          // With a button held on the chart, the press goes to the chart.
          QWidget* main = main_.form.get();
          const QPoint there(pick(main->width()), pick(main->height()));
          if (held & button) {
            QTest::mouseRelease(main, button, {}, there);
          } else {
            QTest::mousePress(main, button, {}, there);
          }
          held ^= button;
          break;
        }
        case 6: emit ui.limit_edit->editingFinished(); break;  // a redraw under the mouse
        case 7: QTest::qWait(pick(20)); break;
        case 8:
          if (!sweep->running()) QTest::mouseClick(ui.start_button, Qt::LeftButton);
          break;
        case 9: (pick(2) ? static_cast<QWidget*>(sweep) : main_.form.get())->activateWindow(); break;
      }
      if (QGraphicsItem* now = scene->mouseGrabberItem()) QVERIFY(scene->items().contains(now) && now->isVisible());
    }
    for (const Qt::MouseButton button : buttons) {
      if (held & button) QTest::mouseRelease(view->viewport(), button);
    }
    QVERIFY(main_.boxes->errors.isEmpty());
  }

  // Counts of five digits and more in the window's texts, its chart and on
  // paper grouped as the beginner's answer groups them: "10 000"; the CSV
  // file keeps plain digits. At 1 and 2 % the manual panel's risk lot is 0:
  // every run, 10 000 of 10 000, trades nothing.
  void countsAreGroupedByThousands() {
    manual_ = true;
    SweepWindow* sweep = OpenSweep();
    QVERIFY(sweep != nullptr);
    const Ui::SweepWindow& ui = sweep->ui();
    ui.input_combo->setCurrentIndex(ui.input_combo->findData(QStringLiteral("edt6")));
    emit ui.input_combo->activated(ui.input_combo->currentIndex());
    ui.from_edit->setText(QStringLiteral("1"));
    ui.to_edit->setText(QStringLiteral("2"));
    ui.step_edit->setText(QStringLiteral("1"));
    ui.runs_edit->setText(QStringLiteral("10000"));
    ui.months_edit->setText(QStringLiteral("1"));
    ui.seed_edit->setText(QStringLiteral("3"));
    QTest::mouseClick(ui.start_button, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([sweep] { return !sweep->running(); }, 120000));
    QCOMPARE(sweep->points().size(), 2u);
    QVERIFY(main_.boxes->errors.isEmpty());
    const QString grouped = QStringLiteral("10\u00a0000");
    QCOMPARE(ui.status_label->text(), QStringLiteral("Готово: 2 значения, на каждое %1 прогонов").arg(grouped));
    const QTableWidget& table = *ui.points_table;
    const int without_trade = ColumnOf(table, QStringLiteral("Без сделок"));
    QVERIFY(without_trade >= 0);
    for (int column = 1; column < table.columnCount(); ++column) {
      const QString heading = table.horizontalHeaderItem(column)->text();
      if (heading.startsWith(QStringLiteral("Итоговый"))) continue;
      QVERIFY2(heading.endsWith(QStringLiteral("(из %1)").arg(grouped)), qPrintable(heading));
    }
    for (int row = 0; row < 2; ++row) {
      QCOMPARE(table.item(row, without_trade)->text(), QStringLiteral("%1 (100,00 %)").arg(grouped));
    }
    QVERIFY(SharesSayNoMore(table));
    // The page's plain text has its no-break spaces as spaces.
    const QString printed = SweepPrintout(*sweep, QStringLiteral("x"), QDateTime())->toPlainText();
    QVERIFY2(printed.contains(QStringLiteral("10 000 (100,00 %)")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("Готово: 2 значения, на каждое 10 000 прогонов")));

    QTemporaryDir folder;
    QVERIFY(sweep->SaveCsv(folder.filePath(QStringLiteral("sweep.csv"))));
    const QStringList lines = CsvLines(folder.filePath(QStringLiteral("sweep.csv")));
    QVERIFY(lines.contains(QStringLiteral("Прогонов;10000")));
    QVERIFY(lines.join(QLatin1Char('\n')).contains(QStringLiteral(";10000;0;0;0;0;")));
  }

  // At the window's own size the table shows every column without a
  // sideways scroll, the widest counts and headings in it.
  void theTableFitsWithoutScrollingSideways() {
    manual_ = true;
    SweepWindow* sweep = OpenSweep();
    QVERIFY(sweep != nullptr);
    QVERIFY(Run(sweep, "edt6", {"1", "20", "1"}));
    if (sweep->screen()->availableGeometry().width() < 1024) QSKIP("the window is narrowed to a smaller screen");
    // Its own width, as it opens.
    QCOMPARE(sweep->width(), 1000);
    const QTableWidget& table = *sweep->ui().points_table;
    QTest::qWait(50);
    QVERIFY2(!table.horizontalScrollBar()->isVisible(),
             qPrintable(QStringLiteral("window %1 px, table %2 px, columns %3 px")
                            .arg(sweep->width())
                            .arg(table.viewport()->width())
                            .arg(table.horizontalHeader()->length())));
    QVERIFY(table.horizontalHeader()->length() <= table.viewport()->width());
  }

 private:
  CalculationMode Mode() const { return manual_ ? CalculationMode::kManual : CalculationMode::kSimple; }

  SweepWindow* OpenSweep() {
    if (!main_.Open(manual_ ? PanelWindow::Panel::kManual : PanelWindow::Panel::kSimple)) return nullptr;
    if (!main_.form->ui().actRiskSweep->isEnabled()) return nullptr;
    main_.form->ui().actRiskSweep->trigger();
    auto* sweep = main_.form->findChild<SweepWindow*>();
    return sweep != nullptr && QTest::qWaitForWindowExposed(sweep) ? sweep : nullptr;
  }

  // Chooses the field, types the range and the settings, starts and waits.
  [[nodiscard]] bool Run(SweepWindow* sweep, const QString& control, const QStringList& range, uint32_t runs = kRuns,
                         uint32_t months = kMonths, uint32_t seed = kSeed) {
    const Ui::SweepWindow& ui = sweep->ui();
    const int index = ui.input_combo->findData(control);
    if (index < 0) return false;
    ui.input_combo->setCurrentIndex(index);
    emit ui.input_combo->activated(index);
    ui.from_edit->setText(range[0]);
    ui.to_edit->setText(range[1]);
    ui.step_edit->setText(range[2]);
    ui.runs_edit->setText(QString::number(runs));
    ui.months_edit->setText(QString::number(months));
    ui.seed_edit->setText(QString::number(seed));
    QTest::mouseClick(ui.start_button, Qt::LeftButton);
    return QTest::qWaitFor([sweep] { return !sweep->running(); }, 120000) && !sweep->points().empty();
  }

  PanelWindow main_;
  bool manual_ = false;
};

QTEST_MAIN(SweepWindowTest)
#include "sweep_window_test.moc"
