// The beginner's answers against the manual panel: generated answers typed
// into the real panel by keyboard leave every control as the mapping says,
// and the mapping set on a fresh panel gives the same panel as the typing.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "calc/month/beginner_answers.h"
#include "calc/outlook/beginner_outlook.h"
#include "document/beginner_case.h"
#include "document/beginner_controls.h"
#include "document/document_line.h"
#include "document/saved_controls.h"
#include "tests/gui/panel_window.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/panel_document.h"

namespace tarvela {
namespace {

// Money as a user types it: cents only when there are some.
QString MoneyText(int64_t cents) {
  QString text = QString::number(cents / 100);
  if (cents % 100 != 0) {
    text += ',' + QStringLiteral("%1").arg(cents % 100, 2, 10, QChar('0'));
    if (text.endsWith('0')) text.chop(1);
  }
  return text;
}

struct Typed {
  BeginnerAnswers answers;
  QString deposit, point_value, margin;
};

// Answers over the ranges the beginner's panel allows; points also outside
// their sliders' ranges, on both sides.
std::vector<Typed> GeneratedAnswers() {
  std::mt19937 random(29);
  const auto draw = [&random](int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(random);
  };
  std::vector<Typed> cases(1);  // the defaults first
  cases[0] = {BeginnerAnswers{}, "1000", "3,17", "80,79"};
  for (int i = 0; i < 6; ++i) {
    Typed typed;
    BeginnerAnswers& a = typed.answers;
    const int64_t deposit = draw(1000, 10000000), point_value = draw(1, 2000), margin = draw(100, 50000);
    a.deposit = static_cast<double>(deposit) / 100;
    a.point_value = static_cast<double>(point_value) / 100;
    a.margin = static_cast<double>(margin) / 100;
    a.trades_a_day = static_cast<int32_t>(draw(1, 10));
    a.win_points = static_cast<int32_t>(draw(1, 40));
    a.loss_points = static_cast<int32_t>(draw(1, 40));
    a.losing_in_ten = static_cast<int32_t>(draw(0, 9));
    a.risk_percent = static_cast<int32_t>(draw(1, 10));
    typed.deposit = MoneyText(deposit);
    typed.point_value = MoneyText(point_value);
    typed.margin = MoneyText(margin);
    cases.push_back(typed);
  }
  return cases;
}

}  // namespace
}  // namespace tarvela

using namespace tarvela;

class BeginnerMappingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PanelWindow::SetUpProgram(); }
  void cleanup() { window_.Close(); }

  void typedByHandEqualsTheMapping_data() {
    QTest::addColumn<int>("index");
    const std::vector<Typed> cases = GeneratedAnswers();
    for (size_t i = 0; i < cases.size(); ++i) QTest::newRow(qPrintable(QString::number(i))) << static_cast<int>(i);
  }

  void typedByHandEqualsTheMapping() {
    QFETCH(int, index);
    const Typed typed = GeneratedAnswers()[static_cast<size_t>(index)];
    const BeginnerAnswers& a = typed.answers;

    QVERIFY(window_.Open(PanelWindow::Panel::kManual));
    Type(ui().LabeledEdit4, typed.deposit);
    Type(ui().LabeledEdit3, typed.point_value);
    Type(ui().LabeledEdit6, typed.margin);
    TypeCoupled(ui().edt10, ui().TrackBar6, a.trades_a_day);
    TypeCoupled(ui().edt3, ui().TrackBar2, a.win_points);
    TypeCoupled(ui().edt4, ui().TrackBar3, a.loss_points);
    ui().rb3->setFocus();
    QTest::keyClick(ui().rb3, Qt::Key_Space);
    Type(ui().edt5, QString::number(10 * a.losing_in_ten));
    ui().chk13->setFocus();
    QTest::keyClick(ui().chk13, Qt::Key_Space);
    TypeCoupled(ui().edt6, ui().TrackBar4, a.risk_percent);
    Settle();
    QVERIFY2(window_.boxes->errors.isEmpty(), qPrintable(window_.boxes->errors.join('\n')));

    QWidget* pnl4 = window_.form->ui().pnl4;
    const PanelModel mapped = ManualPanelFor(ManualStartModel(), a);
    for (const SavedControl& saved : SavedControls(CalculationMode::kManual)) {
      const ControlState& control = mapped.Control(saved.name);
      QWidget* widget = pnl4->findChild<QWidget*>(QString::fromStdString(control.name));
      QVERIFY2(widget != nullptr, control.name.c_str());
      const QString where = QString::fromStdString(control.name) + ": ";
      if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(where + box->text(), where + QString::fromStdString(control.text));
      }
      if (auto* slider = qobject_cast<QSlider*>(widget)) {
        QCOMPARE(where + QString::number(slider->value()), where + QString::number(control.position));
      }
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) QCOMPARE(button->isChecked(), control.checked);
      QCOMPARE(where + QString::number(widget->isEnabled()), where + QString::number(control.enabled));
    }
    const std::string by_hand = PanelLine();

    // The mapping set on a fresh panel, as an opened file is.
    window_.Close();
    QVERIFY(window_.Open(PanelWindow::Panel::kManual));
    ApplyDocument(ManualLineFor(a), CalculationMode::kManual, pnl());
    Settle();
    QCOMPARE(PanelLine(), by_hand);
  }

 private:
  const Ui::ManualPanel& ui() { return window_.form->manual_panel().ui(); }
  QWidget* pnl() { return window_.form->ui().pnl4; }

  // What a document keeps of the panel.
  std::string PanelLine() {
    return DocumentLine(window_.form->manual_panel().controls(), CalculationMode::kManual, ",", {});
  }

  // A slider's key runs its handler once more from the event loop.
  static void Settle() { QCoreApplication::processEvents(); }

  static void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  static void SliderKey(QSlider* slider, Qt::Key key) {
    slider->setFocus();
    QTest::keyClick(slider, key);
    Settle();
  }

  // Types a number into a box coupled with a slider so that the box ends
  // showing it. A number the slider cannot take stays in the box only when
  // the slider already stands at that end, and every keystroke moves the
  // slider: a first digit below the range would pull it to its minimum and
  // have the box rewritten, so a user puts the slider there first.
  static void TypeCoupled(QLineEdit* box, QSlider* slider, int value) {
    const QString text = QString::number(value);
    if (value > slider->maximum()) {
      // Grown behind the end's number and cut from the front: every step is
      // a number above the range.
      SliderKey(slider, Qt::Key_End);
      box->setFocus();
      QTest::keyClick(box, Qt::Key_End);
      QTest::keyClicks(box, text);
      QTest::keyClick(box, Qt::Key_Home);
      for (qsizetype i = 0; i < QString::number(slider->maximum()).size(); ++i) QTest::keyClick(box, Qt::Key_Delete);
      return;
    }
    if (text.front().digitValue() < slider->minimum()) SliderKey(slider, Qt::Key_Home);
    Type(box, text);
  }

  PanelWindow window_;
};

QTEST_MAIN(BeginnerMappingTest)
#include "beginner_mapping_test.moc"
