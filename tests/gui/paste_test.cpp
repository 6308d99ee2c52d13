// Pastes into the log and into a one-line box of each panel and of the
// outlook window, by Ctrl+V, Shift+Insert and the middle button, from a
// clipboard that is empty, offers no format at all (as an empty X11 clipboard
// does), holds only an image or holds text: the program goes on, and only
// text goes in. Runs offscreen and, where a selection clipboard exists, on X.
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QtTest>
#include <utility>

#include "tests/gui/panel_window.h"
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
