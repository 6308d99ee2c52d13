// "&Печать": both calculation panels after a calculation and the outlook
// window after a small outlook, printed to PDF and read back with poppler's
// pdftotext: the inputs with their captions, the results, every log line in
// order, the figures, both charts as pictures and "стр. N из M" on every
// page. Ctrl+P goes through the real print preview and print dialog; the item
// is there only while something can be printed.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "app/main_window.h"
#include "document/saved_controls.h"
#include "tests/gui/panel_window.h"
#include "ui/common/window_placement.h"
#include "ui/outlook/chart_picture.h"
#include "ui/outlook/deposit_scale.h"
#include "ui/outlook/figure_texts.h"
#include "ui/outlook/outlook_charts.h"
#include "ui/outlook/outlook_window.h"
#include "ui/panels/input_captions.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/simple_panel.h"
#include "ui/print/outlook_printout.h"
#include "ui/print/page_printer.h"
#include "ui/print/panel_printout.h"
#include "ui/print/print_preview.h"
#include "ui/print/printout_writer.h"
#include "ui/sweep/sweep_window.h"

namespace tarvela {

namespace {

const QDateTime kWhen(QDate(2026, 12, 15), QTime(10, 30));

// A poppler tool's standard output; empty when it failed.
QString Poppler(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Runs of spaces and line ends as one space: a wrapped line reads as it was.
QString Squeezed(const QString& text) { return text.simplified(); }
// No spaces at all: the narrow space in "5 %" does not survive pdftotext.
QString Compact(const QString& text) { return text.simplified().remove(' '); }

// The PDF's text as laid out on its pages (a table row stays one line).
QString PdfText(const QString& path) {
  return Squeezed(Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                        QStringLiteral("UTF-8"), path, QStringLiteral("-")}));
}

int PdfPages(const QString& path) {
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Poppler(QStringLiteral("pdfinfo"), {path}));
  return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

int PdfPictures(const QString& path) {
  // pdfimages -list: two heading lines, then a line per picture.
  const QStringList lines =
      Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split('\n', Qt::SkipEmptyParts);
  return std::max(0, static_cast<int>(lines.size()) - 2);
}

// Each text found in `text`, one after the other; the first missing one.
QString FirstMissingInOrder(const QString& text, const QStringList& parts) {
  qsizetype from = 0;
  for (const QString& part : parts) {
    const QString squeezed = Squeezed(part);
    if (squeezed.isEmpty()) continue;
    const qsizetype at = text.indexOf(squeezed, from);
    if (at < 0) return squeezed;
    from = at + squeezed.size();
  }
  return {};
}

// "стр. N из M" on each of the M pages.
void CheckFooters(const QString& text, int pages) {
  QVERIFY(pages >= 1);
  for (int page = 1; page <= pages; ++page)
    QVERIFY2(text.contains(PageFooter(page, pages)), qPrintable(PageFooter(page, pages)));
  QVERIFY(!text.contains(PageFooter(pages + 1, pages)));
}

// The text of each page of the PDF, its footer left off.
QStringList PdfPageTexts(const QString& path, int pages) {
  QStringList texts;
  for (int page = 1; page <= pages; ++page) {
    QString text = Squeezed(
        Poppler(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                 QString::number(page), QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")}));
    text.remove(PageFooter(page, pages));
    texts << text;
  }
  return texts;
}

// The log's days, each from its "День N" line to the next day's.
std::vector<QStringList> LogDays(const QStringList& log) {
  static const QRegularExpression header(QStringLiteral("^\\s*День\\s+\\d+\\s*$"));
  std::vector<QStringList> days;
  for (const QString& line : log) {
    if (header.match(line).hasMatch()) days.emplace_back();
    if (!days.empty()) days.back() << line;
  }
  return days;
}

// What is wrong with the texts of `chart`, laid out `size` large: a text
// outside the picture, two over each other, a legend entry cut short or
// gone, one of `shown` not shown; empty when nothing is.
QString ChartTextsClash(const QChart& chart, const QSizeF& size, const QStringList& shown) {
  struct Text {
    QString text;
    QRectF place;
  };
  const auto where = [](const QRectF& r) {
    return QStringLiteral("(%1, %2 %3×%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  const QRectF picture(chart.pos(), size);
  const QRectF legend = chart.legend()->mapRectToScene(chart.legend()->rect());
  if (chart.legend()->isVisible() && !picture.contains(legend)) return "the legend at " + where(legend);
  std::vector<Text> texts;
  for (QGraphicsItem* item : chart.scene()->items()) {
    auto* text = qobject_cast<QGraphicsTextItem*>(item->toGraphicsObject());
    if (text == nullptr || !text->isVisible() || text->toPlainText().isEmpty()) continue;
    // Across, the text's advance; up and down, its ink (a line's leading
    // may touch the next one's, no letter may).
    const qreal margin = text->document()->documentMargin();
    QRectF place = text->boundingRect().marginsRemoved(QMarginsF(margin, margin, margin, margin));
    if (text->document()->lineCount() == 1) {
      const QFontMetricsF metrics(text->font());
      const QRectF ink = metrics.tightBoundingRect(text->toPlainText());
      place.setTop(margin + metrics.ascent() + ink.top());
      place.setBottom(margin + metrics.ascent() + ink.bottom());
    }
    place = text->mapRectToScene(place);
    // A legend entry beyond the legend's edge is cut off there.
    const QRectF room = chart.legend()->isAncestorOf(text) ? legend : picture;
    if (!room.contains(place)) {
      return QStringLiteral("«%1» at %2 out of %3").arg(text->toPlainText(), where(place), where(room));
    }
    texts.push_back({text->toPlainText(), place});
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i].place.intersects(texts[j].place)) {
        return QStringLiteral("«%1» at %2 over «%3» at %4")
            .arg(texts[i].text, where(texts[i].place), texts[j].text, where(texts[j].place));
      }
    }
  }
  QStringList wanted = shown;
  for (const QLegendMarker* marker : chart.legend()->markers()) wanted << marker->label();
  for (const QString& text : wanted) {
    if (std::none_of(texts.begin(), texts.end(), [&](const Text& t) { return t.text == text; })) {
      return QStringLiteral("«%1» not shown whole").arg(text);
    }
  }
  return {};
}

QString LabelText(const QWidget& root, const QString& name) {
  const auto* label = root.findChild<const QLabel*>(name);
  return label != nullptr ? label->text() : QStringLiteral("(no label %1)").arg(name);
}

// "caption value" for each input of the panel the document keeps.
QStringList InputRows(const QWidget& panel, CalculationMode mode) {
  QStringList rows;
  for (const SavedControl& saved : SavedControls(mode)) {
    if (saved.kind == ControlKind::kLabel) continue;
    QString row = InputCaption(panel, saved.name);
    if (const auto* box = panel.findChild<const QLineEdit*>(QString::fromStdString(saved.name))) {
      row += ' ' + box->text();
    }
    rows << row;
  }
  return rows;
}

// The results as the printout's table rows read.
QStringList ResultRows(const QWidget& panel, CalculationMode mode) {
  QStringList rows;
  if (mode == CalculationMode::kSimple) {
    const char* headings[] = {"Label4", "Label6", "Label8", "Label14"};
    for (int week = 1; week <= 4; ++week) {
      rows << LabelText(panel, headings[week - 1]) + ' ' + LabelText(panel, QStringLiteral("la%1").arg(week));
    }
    rows << LabelText(panel, "Label22") + ' ' + LabelText(panel, "Label23");
  } else {
    for (int week = 1; week <= 4; ++week) {
      const QString w = QStringLiteral("w%1").arg(week);
      rows << QStringLiteral("%1 %2 %3 %4")
                  .arg(week)
                  .arg(LabelText(panel, w + "pp"), LabelText(panel, w + "m"), LabelText(panel, w + "mm"));
    }
    rows << QStringLiteral("Итого за месяц %1 %2 %3")
                .arg(LabelText(panel, "Label70"), LabelText(panel, "Label71"), LabelText(panel, "Label72"));
  }
  return rows;
}

// The printout of a panel of the window as "&Печать" makes it, as text: a
// paragraph or table cell a line.
QStringList PrintoutLines(MainWindow& form, CalculationMode mode) {
  const bool manual = mode == CalculationMode::kManual;
  const std::unique_ptr<QTextDocument> printout =
      PanelPrintout(manual ? *form.ui().pnl4 : *form.ui().pnl2, mode,
                    manual ? form.manual_panel().last_run() : form.simple_panel().last_run(), *form.ui().mmo1,
                    QStringLiteral("Без названия"), kWhen);
  return printout->toPlainText().split('\n');
}

// The lines under the printout's heading "Лог".
QStringList PrintedLog(const QStringList& printout) {
  const qsizetype heading = printout.lastIndexOf(QStringLiteral("Лог"));
  return heading < 0 ? QStringList{QStringLiteral("(no log heading)")} : printout.mid(heading + 1);
}

// Waits for the modal box of that type to be in front, then runs `then`
// on it (from inside its event loop); gives up when `owner` goes.
template <typename Box>
void WhenShown(QObject* owner, const std::function<void(Box*)>& then) {
  auto* watcher = new QTimer(owner);
  watcher->setInterval(20);
  QObject::connect(watcher, &QTimer::timeout, [watcher, then] {
    auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    watcher->stop();
    watcher->deleteLater();
    then(box);
  });
  watcher->start();
}

// What the preview showed before the user printed from it.
struct PreviewSeen {
  QString title;
  QWidget* owner = nullptr;
  int pages = 0;
  bool printed_through_dialog = false;
  QRect frame;                    // the preview's outer frame
  QRect area;                     // the available area of its screen
  bool tool_bar_extended = true;  // some buttons behind the tool bar's "››"
};

// Presses Ctrl+P in `window` and again in the preview that opens, which
// opens the print dialog; there, the PDF file `path` and its print button.
PreviewSeen PrintByKeys(QWidget* window, const QString& path) {
  PreviewSeen seen;
  QObject watchers;
  WhenShown<QPrintPreviewDialog>(&watchers, [&seen, &watchers, path](QPrintPreviewDialog* preview) {
    seen.title = preview->windowTitle();
    seen.owner = preview->parentWidget();
    if (auto* pages = preview->findChild<QPrintPreviewWidget*>()) seen.pages = pages->pageCount();
    seen.frame = preview->frameGeometry();
    seen.area = AvailableArea(*preview);
    seen.tool_bar_extended = false;
    for (const QToolBar* tools : preview->findChildren<QToolBar*>()) {
      const auto* more = tools->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
      seen.tool_bar_extended =
          seen.tool_bar_extended || more == nullptr || more->isVisible() || tools->width() < tools->sizeHint().width();
    }
    WhenShown<QPrintDialog>(&watchers, [&seen, path](QPrintDialog* dialog) {
      if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) file->setText(path);
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      if (buttons == nullptr || buttons->button(QDialogButtonBox::Ok) == nullptr) {
        dialog->reject();
        return;
      }
      seen.printed_through_dialog = true;
      buttons->button(QDialogButtonBox::Ok)->click();
    });
    // Offscreen, the window that opened the preview may be activated once
    // more after the preview showed: the preview takes the keyboard back.
    QTest::qWait(200);
    preview->activateWindow();
    if (!QTest::qWaitForWindowActive(preview)) {
      preview->reject();
      return;
    }
    // Ctrl+P once more: the preview's "Print".
    QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
    if (preview->isVisible()) preview->reject();
  });
  QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
  return seen;
}

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PanelWindow::SetUpProgram();
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is needed");
    if (const QByteArray keep = qgetenv("TARVELA_PRINT_KEEP"); !keep.isEmpty()) {
      folder_path_ = QString::fromLocal8Bit(keep);
    } else {
      QVERIFY(folder_.isValid());
      folder_path_ = folder_.path();
    }
  }

  // Both panels after two calculations with every log line ticked: the
  // printout names the document and the time, lists every input with its
  // caption and value and the results, and holds every log line in order,
  // over pages numbered "стр. N из M".
  void panelPrintoutHoldsTheCalculation_data() {
    QTest::addColumn<bool>("manual");
    QTest::newRow("simple") << false;
    QTest::newRow("manual") << true;
  }
  void panelPrintoutHoldsTheCalculation() {
    QFETCH(bool, manual);
    const CalculationMode mode = manual ? CalculationMode::kManual : CalculationMode::kSimple;
    PanelWindow window;
    QVERIFY(window.Open(manual ? PanelWindow::Panel::kManual : PanelWindow::Panel::kSimple));
    const Ui::Form1& ui = window.form->ui();
    QWidget& panel = manual ? *ui.pnl4 : *ui.pnl2;
    if (!manual) {
      for (const char* tick : {"chk6", "chk1", "chk2", "chk3", "chk4", "chk5", "chk8", "chk7"}) {
        panel.findChild<QCheckBox*>(tick)->click();
      }
    } else {
      panel.findChild<QLineEdit*>("edt5")->setText(QStringLiteral("10"));  // some losing trades
    }
    auto* calculate = panel.findChild<QPushButton*>(manual ? "Button8" : "Button1");
    QTest::mouseClick(calculate, Qt::LeftButton);
    const qsizetype first_run = window.Log().size();
    QTest::mouseClick(calculate, Qt::LeftButton);
    QVERIFY(window.boxes->errors.isEmpty());
    // The printout holds the last run's lines only.
    const QStringList log = window.Log().mid(first_run);
    QVERIFY(log.size() > 50);

    const QString path = QDir(folder_path_).filePath(manual ? "manual.pdf" : "simple.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    SetUpPrinter(printer, QStringLiteral("Без названия"));
    const std::optional<PanelRun>& run =
        manual ? window.form->manual_panel().last_run() : window.form->simple_panel().last_run();
    const int printed =
        PrintPages(*PanelPrintout(panel, mode, run, *ui.mmo1, QStringLiteral("Без названия"), kWhen), printer);

    const QString text = PdfText(path);
    QVERIFY2(!text.isEmpty(), "no text in the PDF");
    QVERIFY(text.contains(QStringLiteral("Документ: Без названия")));
    QVERIFY(text.contains(QStringLiteral("Напечатано: 15.12.2026 10:30")));
    const QString missing_input = FirstMissingInOrder(text, InputRows(panel, mode));
    QVERIFY2(missing_input.isEmpty(), qPrintable("input: " + missing_input));
    const QString missing_result = FirstMissingInOrder(text, ResultRows(panel, mode));
    QVERIFY2(missing_result.isEmpty(), qPrintable("result: " + missing_result));
    // The log ends the printout: from its first line on, the text is the
    // log, every line once and in order, with the page footers between.
    QVERIFY(text.contains(Squeezed(log.first())) && text.contains(Squeezed(log.last())));
    QString printed_log = text.mid(text.indexOf(QStringLiteral("Лог ")) + 4);
    printed_log.remove(QRegularExpression(QStringLiteral(" ?стр\\. \\d+ из \\d+")));
    const QString expected_log = Squeezed(log.join(' '));
    qsizetype same = 0;
    while (same < printed_log.size() && same < expected_log.size() && printed_log[same] == expected_log[same]) ++same;
    QVERIFY2(printed_log == expected_log,
             qPrintable(QStringLiteral("the log differs after «%1»: «%2» printed, «%3» logged")
                            .arg(expected_log.mid(std::max<qsizetype>(0, same - 60), 60), printed_log.mid(same, 60),
                                 expected_log.mid(same, 60))));
    const int pages = PdfPages(path);
    QCOMPARE(pages, printed);
    QVERIFY(pages >= 2);
    CheckFooters(text, pages);
    // A day's lines stand together on one page: the day starts a new page
    // when the rest of the page cannot hold it.
    const std::vector<QStringList> days = LogDays(log);
    QCOMPARE(days.size(), size_t{20});
    const QStringList page_texts = PdfPageTexts(path, pages);
    for (const QStringList& day : days) {
      const QString whole = Squeezed(day.join(' '));
      QVERIFY2(
          std::any_of(page_texts.begin(), page_texts.end(), [&](const QString& page) { return page.contains(whole); }),
          qPrintable("split over pages: " + whole));
    }
    // The manual panel's captions marked "*" keep their footnote, under
    // the inputs.
    if (manual) {
      const QString footnote = LabelText(panel, "Label30");
      QCOMPARE(footnote, QStringLiteral("*из расчёта на лот 0.01"));
      QVERIFY(InputRows(panel, mode).join(' ').contains(QStringLiteral("Стоимость 1 пункта*")));
      const QString missing = FirstMissingInOrder(text, InputRows(panel, mode) << footnote << ResultRows(panel, mode));
      QVERIFY2(missing.isEmpty(), qPrintable("in order: " + missing));
    } else {
      QVERIFY(!text.contains(QStringLiteral("*из расчёта")));
    }
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
  }

  // A printout belongs to its panel's last "Расчитать": the manual panel
  // calculated, then the simple one from a deposit of 300, which is then
  // typed over with 999, and a line typed into the log by hand. The simple
  // printout shows 300 with 999 marked as changed since, and that run's
  // lines alone; the manual one its own lines alone; after "reset" neither
  // has any. Before any run a panel prints its inputs as they are.
  void panelPrintoutShowsTheInputsAndLogOfItsRun() {
    PanelWindow window;
    QVERIFY(window.Open(PanelWindow::Panel::kManual));
    MainWindow& form = *window.form;
    const Ui::Form1& ui = form.ui();
    // Before any run: the inputs as they are, no lines.
    const QString before = PrintoutLines(form, CalculationMode::kManual).join(' ');
    QVERIFY(before.contains(QStringLiteral("Расчёт на этой панели ещё не выполнялся")));
    QVERIFY(!before.contains(QStringLiteral("изменено после расчёта")));
    QCOMPARE(PrintedLog(PrintoutLines(form, CalculationMode::kManual)),
             QStringList{QStringLiteral("Лог пуст: расчёта ещё не было.")});

    ui.pnl4->findChild<QLineEdit*>("edt5")->setText(QStringLiteral("10"));
    QTest::mouseClick(form.manual_panel().ui().Button8, Qt::LeftButton);
    const QStringList manual_log = window.Log();
    QVERIFY(manual_log.size() > 10);

    ui.N8->trigger();
    QTest::mouseClick(ui.Button4, Qt::LeftButton);
    auto* deposit = ui.pnl2->findChild<QLineEdit*>("LabeledEdit5");
    QVERIFY(deposit != nullptr);
    QCOMPARE(InputCaption(*ui.pnl2, "LabeledEdit5"), QStringLiteral("Начальный депозит"));
    deposit->setText(QStringLiteral("300"));
    QTest::mouseClick(form.simple_panel().ui().Button1, Qt::LeftButton);
    QVERIFY(window.boxes->errors.isEmpty());
    const QStringList simple_log = window.Log().mid(manual_log.size());
    QVERIFY(simple_log.size() > 10);
    const QStringList results = ResultRows(*ui.pnl2, CalculationMode::kSimple);
    // Typed over, and a line of the user's own in the log.
    deposit->selectAll();
    QTest::keyClicks(deposit, QStringLiteral("999"));
    QCOMPARE(deposit->text(), QStringLiteral("999"));
    ui.mmo1->moveCursor(QTextCursor::End);
    QTest::keyClick(ui.mmo1, Qt::Key_Return);
    QTest::keyClicks(ui.mmo1, QStringLiteral("my own note"));

    const QString simple = Squeezed(PrintoutLines(form, CalculationMode::kSimple).join(' '));
    QVERIFY2(simple.contains(QStringLiteral("Начальный депозит 300 (изменено после расчёта, сейчас: 999)")),
             qPrintable(simple.left(600)));
    QVERIFY(!simple.contains(QStringLiteral("Начальный депозит 999")));
    QVERIFY(simple.contains(QStringLiteral("Отмеченные «изменено после расчёта» с тех пор изменены")));
    const QString missing_result = FirstMissingInOrder(simple, results);
    QVERIFY2(missing_result.isEmpty(), qPrintable("result: " + missing_result));
    QCOMPARE(PrintedLog(PrintoutLines(form, CalculationMode::kSimple)), simple_log);
    // The manual panel's printout: its own run's lines, unchanged inputs.
    const QString manual = PrintoutLines(form, CalculationMode::kManual).join(' ');
    QVERIFY(!manual.contains(QStringLiteral("изменено после расчёта")));
    QCOMPARE(PrintedLog(PrintoutLines(form, CalculationMode::kManual)), manual_log);
    QVERIFY(!manual.contains(QStringLiteral("my own note")));

    // "reset" empties the log: neither printout has a line of it.
    QTest::mouseClick(form.simple_panel().ui().btn1, Qt::LeftButton);
    QVERIFY(window.Log().isEmpty());
    for (const CalculationMode mode : {CalculationMode::kSimple, CalculationMode::kManual}) {
      QCOMPARE(PrintedLog(PrintoutLines(form, mode)),
               QStringList{QStringLiteral("Лог пуст: лог расчёта очищен после него.")});
    }
    // A new run's lines are there again, the inputs it read unmarked.
    QTest::mouseClick(form.simple_panel().ui().Button1, Qt::LeftButton);
    QCOMPARE(PrintedLog(PrintoutLines(form, CalculationMode::kSimple)), window.Log());
    const QString again = Squeezed(PrintoutLines(form, CalculationMode::kSimple).join(' '));
    QVERIFY(again.contains(QStringLiteral("Начальный депозит 999")));
    QVERIFY(!again.contains(QStringLiteral("изменено после расчёта")));
  }

  // The sweep window after a sweep of risk 1 to 4 %, the first two of which
  // trade nothing: Ctrl+P in it prints, through the real preview and print
  // dialog, its settings, the pick's sentence and the table with the
  // window's columns and texts, row by row.
  void ctrlPInTheSweepWindowPrintsItsTable() {
    PanelWindow window;
    QVERIFY(window.Open(PanelWindow::Panel::kManual));
    const Ui::Form1& form = window.form->ui();
    auto* risk = form.pnl4->findChild<QCheckBox*>(QStringLiteral("chk13"));
    risk->click();
    QVERIFY(risk->isChecked());
    form.actRiskSweep->trigger();
    auto* sweep = window.form->findChild<SweepWindow*>();
    QVERIFY(sweep != nullptr && QTest::qWaitForWindowExposed(sweep));
    const Ui::SweepWindow& ui = sweep->ui();
    const int input = ui.input_combo->findData(QStringLiteral("edt6"));
    QVERIFY(input >= 0);
    ui.input_combo->setCurrentIndex(input);
    emit ui.input_combo->activated(input);
    ui.to_edit->setText(QStringLiteral("4"));
    ui.runs_edit->setText(QStringLiteral("50"));
    ui.months_edit->setText(QStringLiteral("1"));
    ui.seed_edit->setText(QStringLiteral("3"));
    ui.drawdown_edit->setText(QStringLiteral("10"));
    QTest::mouseClick(ui.start_button, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([sweep] { return !sweep->running(); }, 60000));
    QCOMPARE(sweep->points().size(), size_t{4});
    QVERIFY(window.boxes->errors.isEmpty());

    const QString path = QDir(folder_path_).filePath("sweep.pdf");
    sweep->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(sweep));
    const PreviewSeen seen = PrintByKeys(sweep, path);
    QVERIFY(seen.printed_through_dialog);
    QCOMPARE(seen.owner, static_cast<QWidget*>(sweep));
    const QString text = Compact(PdfText(path));
    QVERIFY2(text.contains(Compact(QStringLiteral("Тарвельные расчёты: подбор риска"))), qPrintable(text.left(300)));
    QVERIFY(text.contains(Compact(ui.pick_label->text())));
    QVERIFY(ui.pick_label->text().contains(QStringLiteral("Значения 1 и 2 пропущены")));
    // The window's headings (wrapped in their cells: read in the PDF's own
    // order, cell by cell), then each row's cells in the window's order.
    const QTableWidget& table = *ui.points_table;
    QString headings;
    for (int column = 0; column < table.columnCount(); ++column) headings += table.horizontalHeaderItem(column)->text();
    const QString cell_by_cell =
        Compact(Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                                      QStringLiteral("UTF-8"), path, QStringLiteral("-")}));
    QVERIFY2(cell_by_cell.contains(Compact(headings)), qPrintable(cell_by_cell));
    QStringList in_order;
    for (int row = 0; row < table.rowCount(); ++row) {
      QString cells;
      for (int column = 0; column < table.columnCount(); ++column) cells += table.item(row, column)->text();
      in_order << Compact(cells);
    }
    QVERIFY(in_order.first().startsWith(QStringLiteral("10(0,00%)0(0,00%)0(0,00%)50(100,00%)")));
    const QString missing = FirstMissingInOrder(text, in_order);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("«%1» missing from «%2»").arg(missing, text)));
    QCOMPARE(PdfPictures(path), 1);  // the chart
  }

  // A table longer than a page carries its heading row on every page; a
  // line wider than the page, even one with no space to break at, wraps
  // and is printed whole.
  void longTablesAndLinesStayWhole() {
    PrintoutWriter out(QFont(QStringLiteral("Tahoma"), 8));
    out.Head(QStringLiteral("Проверка"), QStringLiteral("Без названия"), kWhen);
    std::vector<QStringList> rows;
    for (int row = 1; row <= 150; ++row)
      rows.push_back({QStringLiteral("строка %1").arg(row), QString::number(row * 7)});
    out.Table({QStringLiteral("Заголовок строки"), QStringLiteral("Заголовок числа")}, rows);
    const QString words = QStringLiteral("слово ").repeated(60).trimmed();
    const QString digits = QStringLiteral("0123456789").repeated(30);
    out.PlainLines({words, digits}, QFont(QStringLiteral("DejaVu Sans")));
    const QString path = QDir(folder_path_).filePath("long.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    SetUpPrinter(printer, QStringLiteral("Без названия"));
    const int pages = PrintPages(*out.Finish(), printer);
    QVERIFY(pages >= 3);
    for (int page = 1; page <= pages; ++page) {
      const QString text = Squeezed(Poppler(QStringLiteral("pdftotext"),
                                            {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")}));
      if (page < pages || text.contains(QStringLiteral("строка"))) {
        QVERIFY2(text.contains(QStringLiteral("Заголовок строки Заголовок числа")), qPrintable(text.left(200)));
      }
      QVERIFY(text.endsWith(PageFooter(page, pages)));
    }
    const QString text = PdfText(path);
    QVERIFY(FirstMissingInOrder(text, {QStringLiteral("строка 1 7"), QStringLiteral("строка 150 1050")}).isEmpty());
    QVERIFY(text.contains(words));
    QVERIFY(Compact(text).contains(digits));
    QVERIFY(!text.contains(digits));  // broken somewhere: it is wider than the page
  }

  // A heading at the foot of a page goes over with what it heads: a
  // picture (the beginner's "График" and its chart), a line, a table. The
  // lines before it are as many as put it anywhere near the page's end.
  void aHeadingStaysWithWhatItHeads_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("picture") << QStringLiteral("picture");
    QTest::newRow("line") << QStringLiteral("line");
    QTest::newRow("table") << QStringLiteral("table");
  }
  void aHeadingStaysWithWhatItHeads() {
    QFETCH(QString, what);
    QImage chart(1200, 500, QImage::Format_RGB32);
    chart.fill(Qt::darkGreen);
    const QString heading = QStringLiteral("Раздел под проверкой");
    const QString headed = QStringLiteral("Первая строка раздела");
    int checked = 0;
    for (int before = 40; before <= 80; ++before) {
      PrintoutWriter out(QFont(QStringLiteral("Tahoma"), 8));
      out.Head(QStringLiteral("Проверка"), QStringLiteral("Без названия"), kWhen);
      for (int line = 1; line <= before; ++line) out.Line(QStringLiteral("строка %1").arg(line));
      out.Heading(heading);
      if (what == QLatin1String("picture")) {
        out.Picture(chart);
      } else if (what == QLatin1String("line")) {
        out.Line(headed);
      } else {
        out.Table({headed, QStringLiteral("Число")}, {{QStringLiteral("а"), QStringLiteral("1")}});
      }
      out.Line(QStringLiteral("Конец"));
      const QString path = QDir(folder_path_).filePath(QStringLiteral("heading-%1-%2.pdf").arg(what).arg(before));
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      SetUpPrinter(printer, QStringLiteral("Без названия"));
      const int pages = PrintPages(*out.Finish(), printer);
      const QStringList texts = PdfPageTexts(path, pages);
      const auto page =
          std::find_if(texts.begin(), texts.end(), [&](const QString& text) { return text.contains(heading); });
      QVERIFY2(page != texts.end(), qPrintable(path));
      const int number = static_cast<int>(page - texts.begin()) + 1;
      if (what == QLatin1String("picture")) {
        const QStringList pictures = Poppler(QStringLiteral("pdfimages"),
                                             {QStringLiteral("-list"), QStringLiteral("-f"), QString::number(number),
                                              QStringLiteral("-l"), QString::number(number), path})
                                         .split('\n', Qt::SkipEmptyParts);
        QVERIFY2(pictures.size() == 3, qPrintable(QStringLiteral("%1: no picture on page %2").arg(path).arg(number)));
      } else {
        QVERIFY2(page->contains(headed),
                 qPrintable(QStringLiteral("%1: page %2 ends with the heading").arg(path).arg(number)));
      }
      if (pages > 1 && number == 2) ++checked;
    }
    // Some of them did put the heading over to the second page.
    QVERIFY(checked > 0);
  }

  // "&Печать" is greyed on the start panel and there for a calculation
  // panel; Ctrl+P opens the real preview of the panel in front, and its
  // "Print" the real print dialog, which prints to a PDF file.
  void ctrlPPrintsThePanelInFrontThroughTheDialogs() {
    PanelWindow window;
    QVERIFY(window.Open(PanelWindow::Panel::kManual));
    const Ui::Form1& ui = window.form->ui();
    QCOMPARE(ui.N3->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(ui.N3->text(), QStringLiteral("&Печать"));
    QVERIFY(ui.N3->isEnabled());
    ui.N8->trigger();
    QVERIFY(!ui.N3->isEnabled());
    QTest::mouseClick(ui.Button4, Qt::LeftButton);
    QVERIFY(ui.N3->isEnabled());
    QTest::mouseClick(ui.pnl2->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    const QStringList log = window.Log();

    const QString path = QDir(folder_path_).filePath("through-dialog.pdf");
    QFile::remove(path);
    const PreviewSeen seen = PrintByKeys(window.form.get(), path);
    QCOMPARE(seen.title, kPrintPreviewTitle);
    QCOMPARE(seen.owner, window.form.get());
    // It fills the screen, with every button of its tool bar in sight.
    QCOMPARE(seen.frame, seen.area);
    QVERIFY(!seen.tool_bar_extended);
    QVERIFY(seen.pages >= 1);
    QVERIFY(seen.printed_through_dialog);
    const QString text = PdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Знаю что к чему. Укажу доп. параметры")), qPrintable(text.left(300)));
    QVERIFY(text.contains(Squeezed(log.first())) && text.contains(Squeezed(log.last())));
    QCOMPARE(seen.pages, PdfPages(path));
    CheckFooters(text, seen.pages);
    QVERIFY(window.boxes->errors.isEmpty());
  }

  // The outlook window of the manual panel in front (200 runs of one
  // month, a fixed seed): Ctrl+P prints its settings, figures box and table
  // and both charts.
  void ctrlPInTheOutlookWindowPrintsTheOutlook() {
    PanelWindow window;
    QVERIFY(window.Open(PanelWindow::Panel::kManual));
    window.form->OutlookClick();
    OutlookWindow* outlook = window.form->outlook_window();
    QVERIFY(outlook != nullptr && outlook->isVisible());
    const Ui::OutlookWindow& ui = outlook->ui();
    ui.runs_edit->setText(QStringLiteral("200"));
    ui.months_edit->setText(QStringLiteral("1"));
    ui.seed_edit->setText(QStringLiteral("12345"));
    ui.withdrawal_edit->setText(QStringLiteral("0"));
    outlook->StartClick();
    QTRY_VERIFY_WITH_TIMEOUT(outlook->outcome() != nullptr && !outlook->running(), 30000);
    QVERIFY(QTest::qWaitForWindowActive(outlook));

    QVERIFY(outlook->charts() != nullptr);
    // The charts as the window shows them once drawn: the same picture twice.
    QImage charts_before;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          const QImage now = outlook->charts()->grab().toImage();
          return std::exchange(charts_before, now) == now;
        }(),
        10000);

    const QString path = QDir(folder_path_).filePath("outlook.pdf");
    QFile::remove(path);
    const PreviewSeen seen = PrintByKeys(outlook, path);
    // The charts laid out for paper are the window's charts as they were,
    // once the layout Qt does after a resize has run.
    QTRY_COMPARE_WITH_TIMEOUT(outlook->charts()->grab().toImage(), charts_before, 10000);
    QCOMPARE(seen.owner, outlook);
    QVERIFY(seen.printed_through_dialog);
    const QString text = PdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Тарвельные расчёты: прогноз")), qPrintable(text.left(300)));
    QVERIFY(text.contains(Squeezed(ui.source_label->text())));
    const QString missing_setting =
        FirstMissingInOrder(text, {QStringLiteral("Количество прогонов 200"), QStringLiteral("Месяцев подряд 1"),
                                   QStringLiteral("Начальное число 12345"), QStringLiteral("Ежемесячное снятие 0")});
    QVERIFY2(missing_setting.isEmpty(), qPrintable("setting: " + missing_setting));
    QStringList summary = {ui.best_caption->text() + ' ' + ui.best_value->text(),
                           ui.worst_caption->text() + ' ' + ui.worst_value->text(),
                           ui.drained_caption->text() + ' ' + ui.drained_value->text()};
    // The days played, the zero-lot days and the runs without a trade,
    // after the window's own counts.
    const OutlookResult& result = outlook->outcome()->result;
    summary << QStringLiteral("%1 %2").arg(QString::fromUtf8(kDaysPlayedCaption)).arg(result.days_played)
            << QStringLiteral("%1 %2").arg(
                   QString::fromUtf8(kZeroLotDaysCaption),
                   QString::fromStdString(CountOfText(result.zero_lot_days, result.days_played)))
            << QStringLiteral("%1 %2").arg(QString::fromUtf8(kRunsWithoutTradeCaption),
                                           QString::fromStdString(CountOfText(result.runs_without_trade, 200)));
    const QString missing_summary = FirstMissingInOrder(text, summary);
    QVERIFY2(missing_summary.isEmpty(), qPrintable("figure: " + missing_summary));
    QStringList table;
    for (int row = 0; row < ui.figures_table->rowCount(); ++row) {
      QString line = ui.figures_table->verticalHeaderItem(row)->text();
      for (int column = 0; column < ui.figures_table->columnCount(); ++column) {
        line += ' ' + ui.figures_table->item(row, column)->text();
      }
      table << Compact(line);
    }
    QVERIFY(!ui.figures_table->item(0, 0)->text().isEmpty());
    const QString missing_row = FirstMissingInOrder(Compact(text), table);
    QVERIFY2(missing_row.isEmpty(), qPrintable("table row: " + missing_row));
    QCOMPARE(PdfPictures(path), 2);  // the fan chart and the histogram
    CheckFooters(text, PdfPages(path));
  }

  // An outlook whose runs drain, end at the cap or in between (the simple
  // panel, four trades a day and up to three losses a week, 300 runs of
  // three months), printed through the real dialogs on either scale. On
  // A4 and on A5 the charts stay within the page's text (on A5, cut at its
  // edge, the histogram's legend lost its end); laid out as on paper, each
  // chart's texts (title, axes' titles and labels, the cap's label "≥ 1000
  // трлн", every legend entry whole) lie inside its picture and none over
  // another.
  void chartTextsOnPaperStandApart_data() {
    QTest::addColumn<bool>("log_scale");
    QTest::newRow("linear") << false;
    QTest::newRow("logarithmic") << true;
  }
  void chartTextsOnPaperStandApart() {
    QFETCH(bool, log_scale);
    PanelWindow window;
    QVERIFY(window.Open(PanelWindow::Panel::kSimple));
    const Ui::SimplePanel& panel = window.form->simple_panel().ui();
    for (QComboBox* box : {panel.cbb1, panel.cbb2}) box->setCurrentIndex(3);
    QCOMPARE(panel.cbb1->currentText(), QStringLiteral("4"));
    QCOMPARE(panel.cbb2->currentText(), QStringLiteral("3"));
    window.form->OutlookClick();
    OutlookWindow* outlook = window.form->outlook_window();
    QVERIFY(outlook != nullptr && outlook->isVisible());
    const Ui::OutlookWindow& ui = outlook->ui();
    ui.runs_edit->setText(QStringLiteral("3000"));
    ui.months_edit->setText(QStringLiteral("3"));
    ui.seed_edit->setText(QStringLiteral("11"));
    ui.withdrawal_edit->setText(QStringLiteral("0"));
    ui.log_scale_check->setChecked(log_scale);
    outlook->StartClick();
    QTRY_VERIFY_WITH_TIMEOUT(outlook->outcome() != nullptr && !outlook->running(), 60000);
    QVERIFY(QTest::qWaitForWindowActive(outlook));
    const OutlookResult& result = outlook->outcome()->result;
    QVERIFY(result.drained > 0 && result.runaway > 0);

    const QString path = QDir(folder_path_).filePath(log_scale ? "outlook-log.pdf" : "outlook-linear.pdf");
    QFile::remove(path);
    const PreviewSeen seen = PrintByKeys(outlook, path);
    QVERIFY(seen.printed_through_dialog);
    QCOMPARE(PdfPictures(path), 2);

    // On A4 and on narrower A5 paper the charts stand within the page's
    // text: none is cut at its edge.
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::A5}) {
      const QString narrow = QDir(folder_path_).filePath(QStringLiteral("outlook-%1.pdf").arg(int(paper)));
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(narrow);
      SetUpPrinter(printer, QStringLiteral("Без названия"));
      QVERIFY(printer.setPageSize(QPageSize(paper)));
      QVERIFY(PrintPages(*OutlookPrintout(*outlook, QStringLiteral("Без названия"), kWhen), printer) > 0);
      const double text_inches = printer.pageLayout().paintRect(QPageLayout::Inch).width();
      // pdfimages -list: a line per picture, its width in pixels 4th, its
      // pixels per inch across 13th.
      const QStringList lines =
          Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), narrow}).split('\n', Qt::SkipEmptyParts);
      QCOMPARE(lines.size(), 4);
      for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(' ');
        const double inches = fields[3].toDouble() / fields[12].toDouble();
        QVERIFY2(inches <= text_inches * 1.01 && inches >= text_inches * 0.95,
                 qPrintable(QStringLiteral("%1 in on a text %2 in wide").arg(inches).arg(text_inches)));
      }
    }

    // The charts as printed: as wide as the page's text, as tall as their
    // pictures.
    const std::vector<QImage> pictures = outlook->charts()->Pictures(static_cast<int>(kPrintTextWidth), 1);
    QCOMPARE(pictures.size(), size_t{2});
    const char* views[] = {"fan_chart_view", "histogram_view"};
    const QStringList shown[] = {{kFanChartTitle, kCeilingName}, {kHistogramTitle, QString::fromUtf8(kAtCapText)}};
    for (size_t i = 0; i < pictures.size(); ++i) {
      auto* view = outlook->findChild<QChartView*>(QString::fromLatin1(views[i]));
      QVERIFY(view != nullptr);
      const QSize size = pictures[i].deviceIndependentSize().toSize();
      QCOMPARE(size.width(), static_cast<int>(kPrintTextWidth));
      const PaperLayout paper(*view, size);
      const QString clash = ChartTextsClash(*view->chart(), size, shown[i]);
      QVERIFY2(clash.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(views[i], clash)));
    }
  }

 private:
  QTemporaryDir folder_;
  QString folder_path_;
};

}  // namespace tarvela

QTEST_MAIN(tarvela::PrintTest)
#include "print_test.moc"
