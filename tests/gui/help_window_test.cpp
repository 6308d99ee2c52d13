// The help window, the real one: every link of every page and of the
// contents leads to a page and an anchor that exist; F1 in each window opens
// that window's section, and so do the menu and the contents; the help names
// every input of both panels by its caption as the panels' forms spell it;
// the search finds a word in another page and moves to it; Escape closes the
// search field, then the window.
#include "ui/help/help_window.h"

#include <QDialog>
#include <QDir>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "calc/number/decimal_separator.h"
#include "tests/gui/panel_window.h"
#include "ui/about/about_window.h"
#include "ui/outlook/outlook_window.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/simple_panel.h"
#include "ui/sweep/sweep_window.h"

using namespace tarvela;

namespace {

// The anchors a page shown in the browser offers.
QStringList AnchorNames(const QTextDocument& document) {
  QStringList names;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) names += it.fragment().charFormat().anchorNames();
  }
  return names;
}

// The links of a page shown in the browser, with their words.
QList<QPair<QString, QString>> Links(const QTextDocument& document) {
  QList<QPair<QString, QString>> links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (format.isAnchor() && !format.anchorHref().isEmpty())
        links.push_back({format.anchorHref(), it.fragment().text()});
    }
  }
  return links;
}

// Where the link from `page` leads, or why it leads nowhere.
QString Problem(HelpWindow& help, const QUrl& target) {
  if (target.scheme() != QStringLiteral("qrc")) return QStringLiteral("not a help page");
  if (HelpPageText(target).isEmpty()) return QStringLiteral("no such page");
  if (!target.hasFragment()) return {};
  help.ui().browser->setSource(target);
  if (!AnchorNames(*help.ui().browser->document()).contains(target.fragment())) return QStringLiteral("no such anchor");
  return {};
}

// The caption that names each input of a panel that has no words of its
// own (a check box, a radio button and a button name themselves).
const QHash<QString, QString> kCaptionOf = {
    // The simple panel.
    {"LabeledEdit1", "LabeledEdit1_EditLabel"},
    {"LabeledEdit5", "LabeledEdit5_EditLabel"},
    {"LabeledEdit2", "LabeledEdit2_EditLabel"},
    {"cbb1", "Label7"},
    {"cbb2", "Label10"},
    {"edt1", "Label11"},
    // The manual panel.
    {"LabeledEdit3", "LabeledEdit3_EditLabel"},
    {"LabeledEdit6", "LabeledEdit6_EditLabel"},
    {"LabeledEdit4", "LabeledEdit4_EditLabel"},
    {"TrackBar6", "Label49"},
    {"edt10", "Label49"},
    {"TrackBar2", "Label31"},
    {"edt3", "Label31"},
    {"TrackBar3", "Label34"},
    {"edt4", "Label34"},
    {"edt5", "Label35"},
    {"edt7", "chk14"},
    {"TrackBar5", "chk16"},
    {"edt9", "chk16"},
    {"edt8", "chk15"},
    {"TrackBar4", "chk13"},
    {"edt6", "chk13"},
};

// The words that name a control on the panel: its own, or its caption's.
QString CaptionOf(const QFrame& panel, const QWidget& input) {
  const QString caption_name = kCaptionOf.value(input.objectName());
  if (caption_name.isEmpty()) {
    const auto* button = qobject_cast<const QAbstractButton*>(&input);
    return button != nullptr ? button->text() : QString();
  }
  const auto* caption = panel.findChild<QWidget*>(caption_name);
  return caption != nullptr ? caption->property("text").toString() : QString();
}

// The window in front, with the keyboard: what a shortcut of it needs.
// (QWidget::isActiveWindow() also holds for a window whose owner is active.)
bool MakeActive(QWidget* window) {
  window->activateWindow();
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PanelWindow::SetUpProgram(); }
  void cleanup() { main_.Close(); }

  // Every page in the resources is in the contents, and every link of every
  // page and of the contents leads to a page, and an anchor, that exist.
  void everyLinkLeadsToAPlaceThatExists() {
    HelpWindow help;
    help.ShowSection(QStringLiteral("index"));
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    const QVector<HelpEntry> contents = HelpContents();
    QCOMPARE(help.ui().contents_list->count(), contents.size());
    QVERIFY(contents.size() >= 12);
    QStringList problems;
    QSet<QString> listed = {QStringLiteral("index")};
    for (const HelpEntry& entry : contents) {
      listed.insert(HelpSectionOf(entry.url).section(QLatin1Char('#'), 0, 0));
      const QString problem = Problem(help, entry.url);
      if (!problem.isEmpty()) problems << "contents: " + entry.title + " → " + entry.url.toString() + ": " + problem;
    }
    const QStringList files = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.md")});
    QVERIFY(files.size() >= 12);
    int links = 0;
    for (const QString& file : files) {
      const QUrl page(QStringLiteral("qrc:/help/") + file);
      if (!listed.contains(HelpSectionOf(page))) problems << file + ": not in the contents";
      help.ui().browser->setSource(page);
      const QTextDocument& document = *help.ui().browser->document();
      if (HelpPageTitle(document).isEmpty()) problems << file + ": no title";
      // A marker Qt read as words: "{#" left in a heading.
      if (document.toPlainText().contains(QStringLiteral("{#"))) problems << file + ": a heading marker left";
      for (const auto& [href, words] : Links(document)) {
        ++links;
        const QString problem = Problem(help, page.resolved(QUrl(href)));
        if (!problem.isEmpty()) problems << file + ": «" + words + "» → " + href + ": " + problem;
        help.ui().browser->setSource(page);
      }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    QVERIFY(links > 30);
  }

  // A link to an anchor shows the page scrolled to it, and back and forward
  // go through the places seen; the contents follow.
  void linksContentsBackAndForward() {
    HelpWindow help;
    help.resize(860, 640);
    help.ShowSection(QStringLiteral("index"));
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QVERIFY(!help.ui().back_button->isEnabled());
    // Back and forward read a page again: it must come out as it did first.
    const auto page = [&help] { return help.ui().browser->document()->toHtml(); };
    const QString index_page = page();
    const int outlook_row = [] {
      const QVector<HelpEntry> contents = HelpContents();
      for (int i = 0; i < contents.size(); ++i) {
        if (HelpSectionOf(contents[i].url) == QStringLiteral("outlook")) return i;
      }
      return -1;
    }();
    QVERIFY(outlook_row >= 0);
    help.ui().contents_list->setCurrentRow(outlook_row);
    QCOMPARE(help.CurrentSection(), QStringLiteral("outlook"));
    QCOMPARE(help.windowTitle(), QStringLiteral("Помощь — Прогноз"));
    QCOMPARE(help.ui().browser->verticalScrollBar()->value(), 0);
    const QString outlook_page = page();
    // As a click on a link to "#failed" does.
    help.ui().browser->setSource(help.ui().browser->source().resolved(QUrl(QStringLiteral("#failed"))));
    QCOMPARE(help.CurrentSection(), QStringLiteral("outlook#failed"));
    QTRY_VERIFY(help.ui().browser->verticalScrollBar()->value() > 0);
    QCOMPARE(help.ui().contents_list->currentRow(), outlook_row);
    QVERIFY(help.ui().back_button->isEnabled());
    QTest::mouseClick(help.ui().back_button, Qt::LeftButton);
    QCOMPARE(help.CurrentSection(), QStringLiteral("outlook"));
    QTest::mouseClick(help.ui().back_button, Qt::LeftButton);
    QCOMPARE(help.CurrentSection(), QStringLiteral("index"));
    QCOMPARE(page(), index_page);
    QCOMPARE(help.ui().contents_list->currentRow(), -1);
    QVERIFY(help.ui().forward_button->isEnabled());
    QTest::mouseClick(help.ui().forward_button, Qt::LeftButton);
    QCOMPARE(help.CurrentSection(), QStringLiteral("outlook"));
    QCOMPARE(page(), outlook_page);
    QCOMPARE(help.ui().contents_list->currentRow(), outlook_row);
    QTest::mouseClick(help.ui().home_button, Qt::LeftButton);
    QCOMPARE(help.CurrentSection(), QStringLiteral("index"));
  }

  // F1 in each window, and "&Справка" › "&Помощь", open the section of what
  // is in front.
  void f1OpensTheSectionOfTheWindowInFront_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("by_menu");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("title");
    for (const bool by_menu : {false, true}) {
      const char* how = by_menu ? "menu" : "F1";
      QTest::addRow("%s, start panel", how) << "start" << by_menu << "start"
                                            << "Главное окно и начальная панель";
      QTest::addRow("%s, simple panel", how) << "simple" << by_menu << "simple"
                                             << "Простой расчёт";
      QTest::addRow("%s, manual panel", how) << "manual" << by_menu << "manual"
                                             << "Ручной расчёт";
    }
    QTest::newRow("F1, outlook window") << "outlook" << false << "outlook"
                                        << "Прогноз";
    QTest::newRow("F1, sweep window") << "sweep" << false << "sweep"
                                      << "Подбор риска";
    QTest::newRow("F1, About window") << "about" << false << "index"
                                      << "Содержание";
  }
  void f1OpensTheSectionOfTheWindowInFront() {
    QFETCH(QString, where);
    QFETCH(bool, by_menu);
    QFETCH(QString, section);
    QFETCH(QString, title);
    const bool manual = where == QStringLiteral("manual") || where == QStringLiteral("sweep");
    if (where == QStringLiteral("start") || where == QStringLiteral("about")) {
      main_.boxes = std::make_unique<RecordingPresenter>();
      main_.form = std::make_unique<MainWindow>();
      main_.form->show();
      QVERIFY(QTest::qWaitForWindowExposed(main_.form.get()));
    } else {
      QVERIFY(main_.Open(manual ? PanelWindow::Panel::kManual : PanelWindow::Panel::kSimple));
    }
    QWidget* window = main_.form.get();
    if (where == QStringLiteral("outlook")) {
      main_.form->OutlookClick();
      window = main_.form->outlook_window();
    } else if (where == QStringLiteral("sweep")) {
      main_.form->RiskSweepClick();
      window = main_.form->findChild<SweepWindow*>();
    } else if (where == QStringLiteral("about")) {
      main_.form->N7Click();
      window = main_.form->about_window();
    }
    QVERIFY(window != nullptr && window->isVisible());
    QVERIFY(MakeActive(window));
    QVERIFY(main_.form->help_window() == nullptr);
    if (by_menu) {
      QVERIFY(main_.form->ui().N6->isEnabled());
      QCOMPARE(main_.form->ui().N6->text(), QStringLiteral("&Помощь"));
      main_.form->ui().N6->trigger();
    } else {
      QTest::keyClick(window->focusWidget() != nullptr ? window->focusWidget() : window, Qt::Key_F1);
    }
    HelpWindow* help = main_.form->help_window();
    QVERIFY(help != nullptr);
    QTRY_VERIFY(help->isVisible());
    QCOMPARE(help->CurrentSection(), section);
    QCOMPARE(help->windowTitle(), QStringLiteral("Помощь — ") + title);
    QVERIFY(MakeActive(help));
    // Escape closes it; F1 again shows the same window.
    QTest::keyClick(help->focusWidget() != nullptr ? help->focusWidget() : help, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    QVERIFY(MakeActive(window));
    QTest::keyClick(window->focusWidget() != nullptr ? window->focusWidget() : window, Qt::Key_F1);
    QTRY_VERIFY(help->isVisible());
    QCOMPARE(main_.form->help_window(), help);
    QCOMPARE(help->CurrentSection(), section);
  }

  // Numbers are shown with the separator in force, the quoted log lines
  // included, as the program writes them; the title follows.
  void numbersWithTheSeparatorInForce() {
    for (const char* separator : {",", "."}) {
      SetDecimalSeparator(separator);
      HelpWindow help;
      help.ShowSection(QStringLiteral("example"));
      const QString text = help.ui().browser->toPlainText();
      const QString other = separator == std::string_view(",") ? "." : ",";
      for (const char* number : {"6888#7", "0#02", "231#7"}) {
        QVERIFY2(text.contains(QString::fromLatin1(number).replace('#', separator)), number);
        QVERIFY2(!text.contains(QString::fromLatin1(number).replace('#', other)), number);
      }
      QCOMPARE(help.windowTitle(), QStringLiteral("Помощь — Пример: от 200 до 6888%1").arg(separator) + "7");
      help.close();
    }
    SetDecimalSeparator(",");
  }

  // F1 in the modal "&Параметры" opens the help at the dialog's page, and
  // the help takes keys from the window system while the dialog is open.
  void f1InTheSettingsDialog() {
    main_.boxes = std::make_unique<RecordingPresenter>();
    main_.form = std::make_unique<MainWindow>();
    main_.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.form.get()));
    bool checked = false;
    QTimer::singleShot(0, main_.form.get(), [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr) return;
      [&] {
        QVERIFY(MakeActive(dialog));
        QTest::keyClick(dialog->windowHandle(), Qt::Key_F1);
        HelpWindow* help = main_.form->help_window();
        QVERIFY(help != nullptr);
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(help->CurrentSection(), QStringLiteral("settings"));
        QCOMPARE(help->windowTitle(), QStringLiteral("Помощь — Параметры"));
        QVERIFY(MakeActive(help));
        QTest::keyClick(help->windowHandle(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(help->ui().find_bar->isVisible());
        checked = true;
      }();
      qobject_cast<QDialog*>(dialog)->reject();
    });
    main_.form->ui().N2->trigger();
    QVERIFY(checked);
  }

  // Every input of both panels, as the built panel shows its caption, is
  // named in the panel's section, in «» quotes, exactly as spelled.
  void helpNamesEveryInputCaptionOfBothPanels_data() {
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("section");
    QTest::newRow("simple panel") << false << "simple";
    QTest::newRow("manual panel") << true << "manual";
  }
  void helpNamesEveryInputCaptionOfBothPanels() {
    QFETCH(bool, manual);
    QFETCH(QString, section);
    QVERIFY(main_.Open(manual ? PanelWindow::Panel::kManual : PanelWindow::Panel::kSimple));
    const QFrame& panel = manual ? *main_.form->ui().pnl4 : *main_.form->ui().pnl2;
    main_.form->ShowHelp(section);
    const QString text = main_.form->help_window()->ui().browser->toPlainText();
    QStringList inputs, missing;
    for (QWidget* input : panel.findChildren<QWidget*>()) {
      const bool takes_input = qobject_cast<QLineEdit*>(input) != nullptr ||
                               qobject_cast<QAbstractButton*>(input) != nullptr ||
                               qobject_cast<QComboBox*>(input) != nullptr || qobject_cast<QSlider*>(input) != nullptr;
      // A combo box's own line and buttons are parts of it, with no name.
      if (!takes_input || input->objectName().isEmpty()) continue;
      const QString caption = CaptionOf(panel, *input);
      if (caption.isEmpty()) {
        missing << input->objectName() + ": no caption known";
        continue;
      }
      inputs << input->objectName();
      if (!text.contains(QStringLiteral("«") + caption + QStringLiteral("»"))) {
        missing << input->objectName() + ": «" + caption + "»";
      }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    QVERIFY(inputs.size() >= (manual ? 27 : 19));
  }

  // Ctrl+F, a word typed that this page lacks: the search goes on to the
  // page that has it and selects it; Enter finds the next place; a word
  // nowhere says so; Escape closes the field, then the window.
  void searchFindsAWordAndMovesToIt() {
    HelpWindow help;
    help.ShowSection(QStringLiteral("start"));
    QVERIFY(QTest::qWaitForWindowActive(&help));
    QVERIFY(!help.ui().find_bar->isVisible());
    QTest::keyClick(help.ui().browser, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(help.ui().find_bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), help.ui().find_edit);
    const QString word = QStringLiteral("процентили");  // in the outlook's page, then the runner's
    for (const QChar ch : word) {
      QTest::sendKeyEvent(QTest::Click, help.ui().find_edit, Qt::Key(ch.toUpper().unicode()), QString(ch),
                          Qt::NoModifier);
    }
    QCOMPARE(help.ui().find_edit->text(), word);
    QCOMPARE(help.CurrentSection(), QStringLiteral("outlook"));
    QCOMPARE(help.ui().browser->textCursor().selectedText().toLower(), word);
    const int first = help.ui().browser->textCursor().selectionStart();
    QVERIFY(first > 0);
    QVERIFY(help.ui().browser->verticalScrollBar()->value() > 0);
    QVERIFY(help.ui().browser->cursorRect().bottom() <= help.ui().browser->viewport()->height());
    // Enter: the next place, in a later page; Shift+Enter back.
    QTest::keyClick(help.ui().find_edit, Qt::Key_Return);
    QCOMPARE(help.CurrentSection(), QStringLiteral("runner"));
    QCOMPARE(help.ui().browser->textCursor().selectedText().toLower(), word);
    QTest::keyClick(help.ui().find_edit, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(help.CurrentSection(), QStringLiteral("outlook"));
    QCOMPARE(help.ui().browser->textCursor().selectionStart(), first);
    // A word of no page.
    help.ui().find_edit->setText(QStringLiteral("zzzqqq"));
    QVERIFY(!help.FindNext());
    QCOMPARE(help.ui().find_status->text(), QStringLiteral("Не найдено"));
    QTest::keyClick(help.ui().find_edit, Qt::Key_Escape);
    QVERIFY(!help.ui().find_bar->isVisible());
    QVERIFY(help.isVisible());
    QTest::keyClick(help.ui().browser, Qt::Key_Escape);
    QVERIFY(!help.isVisible());
  }

 private:
  PanelWindow main_;
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
