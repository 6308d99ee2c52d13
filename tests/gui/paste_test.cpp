// Pastes into the log and into a one-line box of each panel and of the
// outlook window, by Ctrl+V, Shift+Insert and the middle button, from a
// clipboard that is empty, offers no format at all (as an empty X11 clipboard
// does), holds only an image or holds text: the program goes on, and only
// text goes in. Runs offscreen and, where a selection clipboard exists, on X.
// A paste too large to lay out at once is refused with the error box, by
// Ctrl+V and by the context menu alike, and the log keeps its text.
#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtTest>
#include <memory>
#include <utility>

#include "tests/gui/panel_window.h"
#include "ui/common/paste_limits.h"
#include "ui/outlook/outlook_window.h"

using namespace tarvela;

namespace {

enum class Way { kCtrlV, kShiftInsert, kMiddleButton };
enum class Content { kCleared, kNoFormat, kImageOnly, kText };

const QString kText = QStringLiteral("12");  // a seed the outlook window takes too

// Whether the way pastes at all here: the middle button pastes the
// selection, which offscreen does not have.
bool Pastes(Way way) { return way != Way::kMiddleButton || QGuiApplication::clipboard()->supportsSelection(); }

// Puts the content where the way pastes from.
void Offer(Content content, Way way) {
  if (!Pastes(way)) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QClipboard::Mode mode = way == Way::kMiddleButton ? QClipboard::Selection : QClipboard::Clipboard;
  if (content == Content::kCleared) {
    clipboard->clear(mode);
    return;
  }
  auto* data = new QMimeData;
  if (content == Content::kImageOnly) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    data->setImageData(image);
  } else if (content == Content::kText) {
    data->setText(kText);
  }
  clipboard->setMimeData(data, mode);
}

// Empties the box, offers the content and pastes it; returns the box's text.
QString PasteInto(QWidget* box, Content content, Way way) {
  auto* line = qobject_cast<QLineEdit*>(box);
  auto* log = qobject_cast<QPlainTextEdit*>(box);
  if (line != nullptr) line->clear();
  if (log != nullptr) log->clear();
  Offer(content, way);
  box->setFocus();
  switch (way) {
    case Way::kCtrlV: QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); break;
    case Way::kShiftInsert: QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); break;
    case Way::kMiddleButton: {
      auto* area = qobject_cast<QAbstractScrollArea*>(box);
      QTest::mouseClick(area != nullptr ? area->viewport() : box, Qt::MiddleButton);
      break;
    }
  }
  return line != nullptr ? line->text() : log->toPlainText();
}

// `count` characters of digits in lines of `line` characters each.
QString Digits(qsizetype count, qsizetype line) {
  QString text;
  text.reserve(count);
  while (text.size() < count) {
    const qsizetype left = count - text.size();
    if (left > line) {
      text += QString(line, QLatin1Char('7')) + QLatin1Char('\n');
    } else {
      text += QString(left, QLatin1Char('7'));
    }
  }
  return text;
}

enum class PasteBy { kCtrlV, kContextMenu };

// Pastes the clipboard into the log as the user does it.
void PasteIntoLog(QPlainTextEdit* log, PasteBy by) {
  log->setFocus();
  if (by == PasteBy::kCtrlV) {
    QTest::keyClick(log, Qt::Key_V, Qt::ControlModifier);
    return;
  }
  const std::unique_ptr<QMenu> menu(log->createStandardContextMenu());
  auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
  QVERIFY(paste != nullptr);
  QVERIFY(paste->isEnabled());
  paste->trigger();
}

}  // namespace

class PasteTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PanelWindow::SetUpProgram(); }
  void cleanup() { main_.Close(); }

  void pasteInsertsOnlyText_data() {
    QTest::addColumn<Content>("content");
    QTest::addColumn<Way>("way");
    const std::pair<const char*, Content> contents[] = {{"empty clipboard", Content::kCleared},
                                                        {"no format", Content::kNoFormat},
                                                        {"image only", Content::kImageOnly},
                                                        {"text", Content::kText}};
    const std::pair<const char*, Way> ways[] = {
        {"Ctrl+V", Way::kCtrlV}, {"Shift+Insert", Way::kShiftInsert}, {"middle button", Way::kMiddleButton}};
    for (const auto& [content_name, content] : contents) {
      for (const auto& [way_name, way] : ways) {
        QTest::addRow("%s, %s", content_name, way_name) << content << way;
      }
    }
  }

  void tooLargeAPasteIsRefused_data() {
    QTest::addColumn<QString>("log");   // the log before
    QTest::addColumn<int>("after");     // characters after the cursor
    QTest::addColumn<int>("selected");  // characters selected before the cursor
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("refusal");  // the start of the error box's text; empty: pasted
    const QString before = QStringLiteral("    День    1\nТекущий депозит           = 200\n");
    const QString lines = QStringLiteral("Текст не вставлен: в нём ");
    const QString line = QStringLiteral("Текст не вставлен: после вставки в строке было бы ");
    const std::pair<const char*, PasteBy> ways[] = {{"Ctrl+V", PasteBy::kCtrlV},
                                                    {"context menu", PasteBy::kContextMenu}};
    for (const auto& [way, by] : ways) {
      const auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s, %s", name, way); };
      row("a megabyte of digits on one line")
          << before << 0 << 0 << Digits(1 << 20, 1 << 20) << lines + QStringLiteral("1\u00a0048\u00a0576 знаков");
      row("a million and one characters in short lines")
          << before << 0 << 0 << Digits(kLargestPaste + 1, 79) << lines + QStringLiteral("1\u00a0000\u00a0001 знак,");
      row("a million characters in short lines") << before << 0 << 0 << Digits(kLargestPaste, 79) << QString();
      row("a line of 10 001 digits") << before << 0 << 0 << Digits(kLongestPastedLine + 1, kLongestPastedLine + 1)
                                     << line + QStringLiteral("10\u00a0001 знак,");
      row("a line of 10 000 digits") << before << 0 << 0 << Digits(kLongestPastedLine, kLongestPastedLine) << QString();
      row("the line the paste lands in counts") << before + QString(9000, QLatin1Char('5')) << 0 << 0
                                                << Digits(1001, 1001) << line + QStringLiteral("10\u00a0001 знак,");
      row("what follows on the line counts")
          << before + QString(9000, QLatin1Char('5')) << 9000 << 0 << QStringLiteral("12\n") + Digits(1001, 1001)
          << line + QStringLiteral("10\u00a0001 знак,");
      row("a selection the paste replaces does not")
          << before + QString(kLongestPastedLine, QLatin1Char('5')) << 0 << static_cast<int>(kLongestPastedLine)
          << Digits(kLongestPastedLine, kLongestPastedLine) << QString();
    }
  }

  void tooLargeAPasteIsRefused() {
    QFETCH(QString, log);
    QFETCH(int, after);
    QFETCH(int, selected);
    QFETCH(QString, pasted);
    QFETCH(QString, refusal);
    QVERIFY(main_.Open(PanelWindow::Panel::kSimple));
    QPlainTextEdit* box = main_.form->ui().mmo1;
    box->setPlainText(log);
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(static_cast<int>(log.size()) - after);
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, selected);
    box->setTextCursor(cursor);
    auto* data = new QMimeData;
    data->setText(pasted);
    QGuiApplication::clipboard()->setMimeData(data);
    PasteIntoLog(box, QString::fromLatin1(QTest::currentDataTag()).endsWith(QStringLiteral("Ctrl+V"))
                          ? PasteBy::kCtrlV
                          : PasteBy::kContextMenu);
    if (refusal.isEmpty()) {
      QVERIFY(main_.boxes->errors.isEmpty());
      QCOMPARE(box->toPlainText(), log.first(log.size() - after - selected) + pasted + log.last(after));
    } else {
      QCOMPARE(main_.boxes->errors.size(), 1);
      QVERIFY2(main_.boxes->errors.front().startsWith(refusal), qPrintable(main_.boxes->errors.front()));
      QVERIFY(main_.boxes->errors.front().endsWith(QStringLiteral("Прежний текст не изменился.")));
      QCOMPARE(main_.boxes->owners.front(), box);
      QCOMPARE(box->toPlainText(), log);
    }
  }

  void pasteInsertsOnlyText() {
    QFETCH(Content, content);
    QFETCH(Way, way);
    const QString expected = Pastes(way) && content == Content::kText ? kText : QString();

    QVERIFY(main_.Open(PanelWindow::Panel::kSimple));
    MainWindow& form = *main_.form;
    QCOMPARE(PasteInto(form.ui().mmo1, content, way), expected);
    QCOMPARE(PasteInto(form.ui().pnl2->findChild<QLineEdit*>("LabeledEdit1"), content, way), expected);

    form.ui().actOutlook->trigger();
    auto* outlook = form.findChild<OutlookWindow*>();
    QVERIFY(outlook != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(outlook));
    QCOMPARE(PasteInto(outlook->ui().seed_edit, content, way), expected);
    outlook->close();

    form.ui().N8->trigger();
    QTest::mouseClick(form.ui().Button5, Qt::LeftButton);
    QVERIFY(form.ui().pnl4->isVisible());
    QCOMPARE(PasteInto(form.ui().pnl4->findChild<QLineEdit*>("LabeledEdit3"), content, way), expected);
    QCOMPARE(PasteInto(form.ui().mmo1, content, way), expected);
    QVERIFY(main_.boxes->errors.isEmpty());
  }

 private:
  PanelWindow main_;
};

QTEST_MAIN(PasteTest)
#include "paste_test.moc"
