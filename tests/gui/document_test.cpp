// Calculations saved and opened: generated panels of both modes round-trip
// through their files and calculate as before, in the window and in the
// runner; broken files are refused with the real error box and change
// nothing; saving, the title, the recent files, files the outlook saved and
// files dropped on the window.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "app/document_files.h"
#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "document/saved_controls.h"
#include "document/table_panel.h"
#include "headless/case_runner.h"
#include "tests/gui/panel_window.h"
#include "tests/gui/real_boxes.h"
#include "tests/gui/test_files.h"
#include "ui/outlook/outlook_window.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/simple_panel.h"

namespace tarvela {

namespace {

// Both panels live in one MainWindow, so this root keeps a lookup by object name inside one of
// them. The tests also ask the root's isHidden() to learn whether that mode's panel is in front.
QWidget* PanelRoot(MainWindow& window, CalculationMode mode) {
  return mode == CalculationMode::kManual ? window.ui().pnl4 : window.ui().pnl2;
}

// Every saved control's state as the widgets hold it, read without the
// document's own code.
QStringList WidgetStates(MainWindow& window, CalculationMode mode) {
  // The list follows the order of SavedControls(mode), so two windows of the same mode can be
  // compared entry by entry, and the first differing entry names its control.
  QStringList states;
  for (const SavedControl& control : SavedControls(mode)) {
    // The next line uses the widget unchecked, so every name in SavedControls(mode) must exist
    // under the panel's root, and that panel must already be built.
    QWidget* widget = PanelRoot(window, mode)->findChild<QWidget*>(QString::fromStdString(control.name));
    QString state = QString::fromStdString(control.name) + (widget->isEnabled() ? " on" : " off");
    // The four casts are independent, and each adds only what its kind of widget has. An enabled
    // edt1 holding 7 becomes "edt1 on '7'", while a label matches none of them and is recorded by
    // its on or off state alone.
    if (auto* box = qobject_cast<QLineEdit*>(widget)) state += " '" + box->text() + "'";
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) state += button->isChecked() ? " ticked" : " clear";
    if (auto* slider = qobject_cast<QSlider*>(widget)) state += " at " + QString::number(slider->value());
    if (auto* list = qobject_cast<QComboBox*>(widget)) state += " item " + list->currentText();
    states << state;
  }
  return states;
}

// Makers of files that are not written byte by byte.
void MakePipe(const QString& path) { QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

// The makers return void because QVERIFY and QCOMPARE leave a function with a plain return. A
// failed check therefore marks the test as failed and ends only the maker, and the calling test
// goes on.
void MakeFolder(const QString& path) { QVERIFY(QDir().mkdir(path)); }

void MakeLinkToPipe(const QString& path) {
  // The pipe lies beside the link, so the path handed to the program is a symbolic link. The
  // expected message still speaks of a named pipe, so the kind has to be judged on the link's
  // target. Opening a pipe for reading normally blocks until something writes to it, so it has to
  // be judged before such an open.
  MakePipe(path + ".pipe");
  QVERIFY(QFile::link(path + ".pipe", path));
}

void MakeSocket(const QString& path) {
  // bind() is what creates the entry in the file system. No listen() is needed, because the tests
  // only want a path whose type is a socket.
  const int handle = ::socket(AF_UNIX, SOCK_STREAM, 0);
  QVERIFY(handle >= 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  // The comparison is strict because the copy below leaves out the terminating zero, which comes
  // from the zeroed address. With the 108 bytes Linux gives sun_path, a name may have at most 107,
  // so a very long temporary folder path fails here and is not cut short.
  QVERIFY(static_cast<size_t>(name.size()) < sizeof address.sun_path);
  std::copy(name.begin(), name.end(), address.sun_path);
  QCOMPARE(::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(handle);  // the socket file stays
}

// The file grown to `size` bytes with zeros whose blocks are not written.
void MakeSized(const QString& path, qint64 size) {
  // ReadWrite creates a missing file but does not truncate an existing one. filesAtTheLimitOpen
  // relies on this: it writes the rows of its figures file first and grows the file afterwards.
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadWrite));
  QVERIFY(file.resize(size));
}

// The distribution includes both of its ends, hence size() - 1, and the list must not be empty or
// that subtraction wraps round. The returned pointer outlives the list because the choices are
// string literals.
const char* Pick(std::mt19937& random, std::initializer_list<const char*> choices) {
  return *(choices.begin() + std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random));
}

// The panel set as a user would: texts typed (the coupled sliders follow),
// sliders moved, boxes ticked and items picked with their handlers running.
void Play(MainWindow& window, CalculationMode mode, std::mt19937& random) {
  // Each call takes a draw from the shared generator. Adding, removing or reordering calls here
  // shifts every later choice, and with it the panels of all following rounds.
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
  if (mode == CalculationMode::kSimple) {
    const Ui::SimplePanel& ui = window.simple_panel().ui();
    // Texts that are not numbers, such as "abc" or the empty string, are among the choices. A
    // document keeps the text as typed, so these must survive the round trip as exactly as "3,17"
    // does.
    ui.LabeledEdit1->setText(Pick(random, {"3,17", "1", "0,5", "abc"}));
    ui.LabeledEdit5->setText(Pick(random, {"200", "1000", "5", "1E6", ""}));
    ui.LabeledEdit2->setText(Pick(random, {"80,79", "20", "100"}));
    ui.edt1->setText(Pick(random, {"5", "0", "20", "50", "x"}));
    ui.cbb1->setCurrentIndex(std::uniform_int_distribution<int>(0, 4)(random));
    for (QCheckBox* box :
         {ui.chk6, ui.chk1, ui.chk2, ui.chk3, ui.chk4, ui.chk5, ui.chk8, ui.chk7, ui.chk10, ui.chk11}) {
      // The draw comes first, so a disabled box uses one up as well and the sequence does not
      // depend on which boxes are enabled. isEnabled() is read just before the click, after the
      // handlers of the earlier boxes have run.
      if (chance(0.4) && box->isEnabled()) box->click();
    }
    // Several passes let the tick of chk9 and the choice in cbb2 come in different orders, for
    // example an item picked, the box ticked and another item picked.
    for (int i = 0; i < 3; ++i) {
      if (chance(0.4)) ui.chk9->click();
      if (chance(0.4) && ui.cbb2->isEnabled()) {
        const int item = std::uniform_int_distribution<int>(0, 5)(random);
        ui.cbb2->setCurrentIndex(item);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user. Without this line the handlers connected to that signal would not run.
        emit ui.cbb2->activated(item);
      }
    }
  } else {
    const Ui::ManualPanel& ui = window.manual_panel().ui();
    ui.LabeledEdit3->setText(Pick(random, {"3,17", "1", "0,25"}));
    ui.LabeledEdit6->setText(Pick(random, {"80,79", "30", "x"}));
    ui.LabeledEdit4->setText(Pick(random, {"1000", "50", "1E5"}));
    ui.edt5->setText(Pick(random, {"15", "0", "3", "40", "abc"}));
    const std::pair<QSlider*, QLineEdit*> pairs[] = {
        {ui.TrackBar6, ui.edt10}, {ui.TrackBar2, ui.edt3}, {ui.TrackBar3, ui.edt4}, {ui.TrackBar4, ui.edt6}};
    // Text and slider can end up telling different things. "07" and "7" are the same number but
    // different texts, and "999" is far beyond a slider such as TrackBar2, whose range is 1..25.
    // The slider may also move after the text is set. So the document has to bring back both
    // widgets, not work one out from the other.
    for (const auto& [slider, box] : pairs) {
      if (chance(0.5)) box->setText(Pick(random, {"0", "1", "7", "07", "12", "30", "999", "-2"}));
      if (chance(0.3))
        slider->setValue(std::uniform_int_distribution<int>(slider->minimum(), slider->maximum())(random));
    }
    if (chance(0.5)) (std::array<QRadioButton*, 3>{ui.rb1, ui.rb2, ui.rb3})[random() % 3]->click();
    for (int i = 0; i < 2; ++i) {
      if (chance(0.5)) ui.chk13->click();
    }
  }
  // In about half of the rounds no outlook window is made, so the round trip covers files with and
  // without outlook settings. The choices reach the accepted limits: 1000000 runs and a goal of
  // 1e15 are the largest values the fields take.
  if (chance(0.5)) {
    OutlookSettings settings;
    settings.runs = std::uniform_int_distribution<uint32_t>(1, 1000000)(random);
    settings.months = std::uniform_int_distribution<uint32_t>(1, 120)(random);
    settings.seed = static_cast<uint32_t>(random());
    settings.withdrawal = std::stod(Pick(random, {"0", "25.5", "0.1", "1000000"}));
    if (chance(0.5)) settings.goal = std::stod(Pick(random, {"400", "0.3", "1e15", "12345.67"}));
    window.EnsureOutlookWindow().SetSettings(settings, true);
  }
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase before the
// others. Each test builds its own windows, but the stored program settings carry over from one
// test to the next.
class DocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PanelWindow::SetUpProgram();
    // The list of recent files outlasts a window, so entries left by an earlier run are removed
    // here. The tests that count on an empty list clear it again, because the tests before them
    // save and open files too.
    QSettings(QStringLiteral("tarvela"), QStringLiteral("tarvela")).clear();
  }

  // A document keeps every control the user can change (the goal group
  // stays disabled for good), each of the kind the runner's table knows.
  void documentsKeepEveryInputOfThePanel() {
    MainWindow window;
    // The returned panels are not used. The calls come first so that both panels are there when
    // their roots are searched below.
    window.simple_panel();
    window.manual_panel();
    TablePanel table;
    for (const CalculationMode mode : {CalculationMode::kSimple, CalculationMode::kManual}) {
      QStringList inputs, saved;
      for (QWidget* widget : PanelRoot(window, mode)->findChildren<QWidget*>()) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        const bool input = qobject_cast<QLineEdit*>(widget) || qobject_cast<QSlider*>(widget) ||
                           qobject_cast<QComboBox*>(widget) || (button != nullptr && button->isCheckable());
        // Push buttons drop out because they are not checkable, and unnamed widgets because a
        // document refers to a control by its name. The widgets are judged in a new window, so a
        // saved control that starts out disabled would fail the comparison just as an input left
        // out of the document would.
        if (input && widget->isEnabled() && !widget->objectName().isEmpty()) inputs << widget->objectName();
      }
      for (const SavedControl& control : SavedControls(mode)) {
        // Labels are among the saved controls, but the user cannot change them, so they are left
        // out of the comparison with the inputs. The runner's table must still know them, with the
        // same kind.
        if (control.kind != ControlKind::kLabel) saved << QString::fromStdString(control.name);
        QVERIFY(table.Definition(control.name) != nullptr);
        QCOMPARE(static_cast<int>(table.Definition(control.name)->kind), static_cast<int>(control.kind));
      }
      // The widget tree and SavedControls list the controls in different orders, and only the sets
      // of names have to agree.
      inputs.sort();
      saved.sort();
      QCOMPARE(saved, inputs);
    }
  }

  // save → open → save gives the same bytes and the same controls; the
  // opened panel calculates as the original did, and so does the runner.
  void generatedPanelsRoundTrip() {
    QTemporaryDir folder;
    // The fixed seed makes a failing round repeatable. The generator's own numbers are set by the
    // C++ standard but the distributions' results are not, so another standard library may produce
    // other panels.
    std::mt19937 random(20261215u);
    for (int round = 0; round < 30; ++round) {
      // Even rounds play the simple panel and odd ones the manual panel, which gives 15 rounds of
      // each.
      const CalculationMode mode = round % 2 == 0 ? CalculationMode::kSimple : CalculationMode::kManual;
      const uint32_t seed = static_cast<uint32_t>(random());
      // Both windows calculate with this clock, and the runner is later given the same number as
      // its seed, so all three can be compared. The lambda holds its own copy of the seed because
      // it is handed over and may be called after this scope has ended.
      ProgramRandomSource().set_clock([seed] { return seed; });
      PanelWindow original;
      QVERIFY(
          original.Open(mode == CalculationMode::kSimple ? PanelWindow::Panel::kSimple : PanelWindow::Panel::kManual));
      Play(*original.form, mode, random);
      const QString first = folder.filePath(QStringLiteral("a%1.tarvela").arg(round));
      original.form->documents().Save(first);

      // The second window starts on the other mode's panel, so opening the file has to switch
      // panels as well as fill in the controls.
      PanelWindow opened;
      QVERIFY(
          opened.Open(mode == CalculationMode::kSimple ? PanelWindow::Panel::kManual : PanelWindow::Panel::kSimple));
      opened.form->documents().Open(first);
      // isHidden() reads the panel's own state, whereas isVisible() would also depend on whether
      // the window around it is shown.
      QVERIFY(!PanelRoot(*opened.form, mode)->isHidden());
      // This snapshot is taken before any calculation and is used again after both. The later
      // comparison therefore also shows that calculating leaves the saved controls of the opened
      // window as they were.
      const QStringList states = WidgetStates(*original.form, mode);
      QCOMPARE(WidgetStates(*opened.form, mode), states);
      const QString second = folder.filePath(QStringLiteral("b%1.tarvela").arg(round));
      opened.form->documents().Save(second);
      QCOMPARE(ReadAll(second), ReadAll(first));
      QCOMPARE(opened.form->outlook_window() != nullptr, original.form->outlook_window() != nullptr);

      // One calculation each, on the same seed. The boxes of both windows
      // go to the presenter made last.
      original.form->ui().mmo1->clear();
      RecordingPresenter& boxes = *opened.boxes;
      QStringList errors, notices;
      for (PanelWindow* window : {&original, &opened}) {
        // One presenter records for both windows, so the lists are emptied before each click. The
        // first window's boxes are copied out below before the second pass clears them.
        boxes.errors.clear();
        boxes.notices.clear();
        QPushButton* calculate = mode == CalculationMode::kSimple ? window->form->simple_panel().ui().Button1
                                                                  : window->form->manual_panel().ui().Button8;
        calculate->click();
        if (window == &original) {
          errors = boxes.errors;
          notices = boxes.notices;
        }
      }
      QCOMPARE(opened.Log(), original.Log());
      QCOMPARE(boxes.errors, errors);
      QCOMPARE(boxes.notices, notices);
      QCOMPARE(WidgetStates(*opened.form, mode), states);

      // The runner replays the file with the seed.
      auto line = nlohmann::ordered_json::parse(ReadAll(first).toStdString());
      // Erasing an absent key does nothing, so rounds saved without an outlook pass through here
      // unchanged.
      line.erase("outlook");  // a month, not an outlook
      line["seed"] = seed;
      CaseRunner runner(",");
      const CaseOutcome outcome = runner.Run(line.dump());
      QCOMPARE(outcome.kind, CaseOutcome::Kind::kResult);
      const auto result = nlohmann::json::parse(outcome.text);
      QStringList runner_log;
      for (const auto& text : result["log"]) runner_log << QString::fromStdString(text.get<std::string>());
      QCOMPARE(runner_log, original.Log());
      QStringList runner_errors;
      // A null error gives an empty list and any other gives a list of one. It must equal the
      // window's error boxes, so a calculation may show one error box at most, with the same text
      // as the runner's.
      if (!result["error"].is_null()) runner_errors << QString::fromStdString(result["error"].get<std::string>());
      QCOMPARE(runner_errors, errors);
      // The labels are read from the opened window, which has calculated by now. This ties the
      // runner's results to what a user sees after reopening the file.
      for (const auto& [label, text] : result["labels"].items()) {
        auto* shown = PanelRoot(*opened.form, mode)->findChild<QLabel*>(QString::fromStdString(label));
        QCOMPARE(shown->text(), QString::fromStdString(text.get<std::string>()));
      }
    }
  }

  // Each broken file: the real error box names the file and what is wrong,
  // and the panels, the title and the outlook stay as they were.
  void brokenFilesChangeNothing() {
    QTemporaryDir folder;
    const QString valid_simple = R"({"format":1,"version":"0.4.0","mode":"simple","controls":{"edt1":"7"}})";
    // `what` is the exact end of the message, after the file name. An entry either gives its
    // bytes, or names a maker, or has neither and stands for a path that is missing or already
    // exists, such as /dev/null.
    struct Broken {
      const char* name;
      QByteArray bytes;  // none: the file is not written
      QString what;
      void (*make)(const QString& path) = nullptr;  // makes the file when set
    };
    // The limit depends on the extension: 1 MiB for .tarvela and .txt, 64 MiB for .csv and .svg.
    // The message groups the digits with no-break spaces. Two entries are a single byte over,
    // 1048577 for big.tarvela and 67108865 for big.csv.
    const QString too_large = QStringLiteral("файл слишком большой: открываются файлы до %1 включительно");
    // The message for a newer format names the writing version only if that is newer than this
    // program's 0.4.0. Versions compare number by number: 0.10.0 is newer since 10 > 4, though as
    // text it would sort first. The same, an older, an unreadable or an absent version gives the
    // shorter message. Unknown names are shown cut to 60 characters plus an ellipsis, with control
    // characters replaced by U+FFFD.
    const QList<Broken> table = {
        {"missing.tarvela", QByteArray(), "файл не найден"},
        {"latin1.tarvela", "{\"mode\":\"simple\",\"controls\":{\"edt1\":\"\xE9\"}}", "текст не в кодировке UTF-8"},
        {"junk-after.tarvela", valid_simple.toUtf8() + "\r\n\r\n  \nxyz\n",
         "после строки расчёта в файле есть посторонний текст"},
        {"text.tarvela", "Депозит 200", "это не расчёт: текст не в формате JSON"},
        {"empty.tarvela", "", "это не расчёт: текст не в формате JSON"},
        {"array.tarvela", "[1]", "расчёт должен быть объектом JSON"},
        {"nomode.tarvela", R"({"format":1})", "не указан режим расчёта"},
        {"mode.tarvela", R"({"mode":"expert"})", "неизвестный режим «expert»"},
        {"control.tarvela", R"({"mode":"simple","controls":{"edt99":"1"}})", "неизвестный элемент «edt99»"},
        {"other.tarvela", R"({"mode":"simple","controls":{"edt3":"1"}})", "неизвестный элемент «edt3»"},
        {"label.tarvela", R"({"mode":"manual","controls":{"w1pp":"1"}})", "неизвестный элемент «w1pp»"},
        {"newer.tarvela", R"({"format":3,"version":"1.0.0","mode":"simple","controls":{"edt1":"1"}})",
         "файл записан версией программы 1.0.0 в формате 3, более новом, чем формат 2, который читает эта версия"},
        {"newer-minor.tarvela", R"({"format":3,"version":"0.10.0","mode":"simple"})",
         "файл записан версией программы 0.10.0 в формате 3, более новом, чем формат 2, который читает эта версия"},
        {"same-version.tarvela", R"({"format":3,"version":"0.4.0","mode":"simple","controls":{"edt1":"1"}})",
         "файл записан в формате 3, более новом, чем формат 2, который читает эта версия"},
        {"older-version.tarvela", R"({"format":3,"version":"0.3.9","mode":"simple"})",
         "файл записан в формате 3, более новом, чем формат 2, который читает эта версия"},
        {"odd-version.tarvela", R"({"format":3,"version":"завтрашняя","mode":"simple"})",
         "файл записан в формате 3, более новом, чем формат 2, который читает эта версия"},
        {"no-version.tarvela", R"({"format":3,"mode":"simple"})",
         "файл записан в формате 3, более новом, чем формат 2, который читает эта версия"},
        {"long-name.tarvela",
         "{\"mode\":\"simple\",\"controls\":{\"" + QString(200, QChar(0x436)).toUtf8() + "\":\"1\"}}",
         "неизвестный элемент «" + QString(60, QChar(0x436)) + QChar(0x2026) + "»"},
        {"control-name.tarvela", R"({"mode":"simple","colour\u0007\n":"red"})",
         QStringLiteral("неизвестное поле «colour\uFFFD\uFFFD»")},
        {"pipe.tarvela", QByteArray(), "это именованный канал, а не файл", MakePipe},
        {"pipe-link.csv", QByteArray(), "это именованный канал, а не файл", MakeLinkToPipe},
        {"folder.tarvela", QByteArray(), "это папка, а не файл", MakeFolder},
        {"socket.tarvela", QByteArray(), "это сокет, а не файл", MakeSocket},
        {"/dev/null", QByteArray(), "это устройство, а не файл"},
        {"big.tarvela", QByteArray(), too_large.arg(QStringLiteral("1 МБ (1\u00A0048\u00A0576 байт)")),
         [](const QString& path) { MakeSized(path, (1 << 20) + 1); }},
        {"big.txt", QByteArray(), too_large.arg(QStringLiteral("1 МБ (1\u00A0048\u00A0576 байт)")),
         [](const QString& path) { MakeSized(path, 5 << 20); }},
        {"big.csv", QByteArray(), too_large.arg(QStringLiteral("64 МБ (67\u00A0108\u00A0864 байт)")),
         [](const QString& path) { MakeSized(path, (qint64{64} << 20) + 1); }},
        {"big.svg", QByteArray(), too_large.arg(QStringLiteral("64 МБ (67\u00A0108\u00A0864 байт)")),
         [](const QString& path) { MakeSized(path, qint64{1} << 33); }},
        {"field.tarvela", R"({"mode":"simple","colour":"red"})", "неизвестное поле «colour»"},
        {"item.tarvela", R"({"mode":"simple","controls":{"edt1":"3","cbb1":"6"}})",
         "«Количество сделок в день» (cbb1): в списке нет пункта «6»"},
        {"slider.tarvela", R"({"mode":"manual","controls":{"edt3":"9","TrackBar2":26}})",
         "«Средняя прибыль сделки» (TrackBar2): положение 26 вне пределов 1..25"},
        {"tick.tarvela", R"({"mode":"simple","controls":{"chk9":"yes"}})",
         "«Включить имитацию появления лосей» (chk9): у этого элемента нет текста"},
        {"caption.tarvela", R"({"mode":"simple","controls":{"Label10":"x"}})",
         "«Label10»: у этого элемента нет текста"},
        {"always.tarvela", R"({"mode":"simple","controls":{"LabeledEdit1":{"enabled":false}}})",
         "«Стоимость 1 пункта при лоте 0.01» (LabeledEdit1): этот элемент всегда доступен"},
        {"radio.tarvela", R"({"mode":"manual","controls":{"edt3":"9","rb1":false,"rb2":false,"rb3":false}})",
         "«Штук в месяц» (rb1): такое состояние элемент принять не может"},
        {"long.tarvela",
         QByteArray(R"({"mode":"simple","controls":{"edt1":"9","LabeledEdit1":")") + QByteArray(40000, '7') + "\"}}",
         "«Стоимость 1 пункта при лоте 0.01» (LabeledEdit1): такое состояние элемент принять не может"},
        {"outlook.tarvela", R"({"mode":"simple","controls":{"edt1":"9"},"outlook":{"runs":0}})",
         "прогноз: в поле «Количество прогонов» должно быть целое число от 1 до 1000000"},
        // The runner plays these; the window could neither run nor save them.
        {"goal.tarvela", R"({"mode":"simple","controls":{"edt1":"9"},"outlook":{"goal":1e16}})",
         "прогноз: в поле «Финансовая цель» должно быть число больше 0 и не больше 1E15, то есть 1000 трлн"},
        {"withdrawal.tarvela", R"({"mode":"simple","controls":{"edt1":"9"},"outlook":{"withdrawal":2e15}})",
         "прогноз: в поле «Ежемесячное снятие» должно быть число от 0 до 1E15, то есть 1000 трлн"},
        {"picture.png",
         QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQ"
                                "GAhKmMIQAAAABJRU5ErkJggg=="),
         "в файле нет расчёта"},
    };
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.ui().Button5, Qt::LeftButton);
    // The manual panel gets 12 in edt3, while several broken files carry a good "edt3":"9" ahead
    // of their bad control. If a file were applied piece by piece, the 9 would stay behind and
    // show in the comparison.
    window.manual_panel().ui().edt3->setText(QStringLiteral("12"));
    window.manual_panel().ui().rb1->click();
    window.EnsureOutlookWindow().SetSettings(OutlookSettings{}, true);
    QTest::mouseClick(window.ui().Button4, Qt::LeftButton);
    window.simple_panel().ui().LabeledEdit1->setText(QStringLiteral("мой текст"));
    window.simple_panel().ui().chk9->click();
    const QString shown = folder.filePath("shown.tarvela");
    // Saving last leaves no unsaved changes, so opening a file does not first ask whether to keep
    // them. Each broken file can then be expected to bring exactly one box.
    window.documents().Save(shown);
    const QString title = window.windowTitle();
    const QStringList simple = WidgetStates(window, CalculationMode::kSimple);
    const QStringList manual = WidgetStates(window, CalculationMode::kManual);
    const QString runs = window.outlook_window()->ui().runs_edit->text();
    for (const Broken& broken : table) {
      const QString path = broken.name[0] == '/' ? QString(broken.name) : folder.filePath(broken.name);
      // A null array means that no file is written, while an empty one is not null. That is how
      // empty.tarvela comes to exist with zero bytes and missing.tarvela does not exist at all.
      if (!broken.bytes.isNull()) WriteAll(path, broken.bytes);
      if (broken.make != nullptr) broken.make(path);
      const QList<SeenBox> boxes =
          CloseBoxesOf([&] { RunHandler(&window, [&] { window.documents().Open(path); }); }, CloseBy::kOkButton);
      QCOMPARE(boxes.size(), 1);
      QVERIFY(boxes[0].critical_icon);
      // Giving both arguments in one arg() call fills the two places at once, so a percent sign in
      // the path cannot be taken for a place marker.
      QCOMPARE(boxes[0].text, QStringLiteral("Не удалось открыть файл «%1»: %2.").arg(path, broken.what));
      // Every entry is compared with the same snapshots from before the loop, so a change left by
      // a broken file is reported at the entry that caused it.
      QCOMPARE(WidgetStates(window, CalculationMode::kSimple), simple);
      QCOMPARE(WidgetStates(window, CalculationMode::kManual), manual);
      QVERIFY(!window.ui().pnl2->isHidden());
      QCOMPARE(window.windowTitle(), title);
      QCOMPARE(window.outlook_window()->ui().runs_edit->text(), runs);
      QCOMPARE(window.documents().current(), shown);
    }
    // The valid file opens in the same window.
    WriteAll(folder.filePath("valid.tarvela"), valid_simple.toUtf8());
    window.documents().Open(folder.filePath("valid.tarvela"));
    QCOMPARE(window.simple_panel().ui().edt1->text(), QStringLiteral("7"));
  }

  // A file of exactly its kind's limit opens: a calculation padded to 1 MiB,
  // a figures file of 64 MiB whose first row is the calculation.
  void filesAtTheLimitOpen() {
    QTemporaryDir folder;
    PanelWindow window;
    QVERIFY(window.Open(PanelWindow::Panel::kManual));
    const QByteArray line = R"({"format":1,"version":"0.4.0","mode":"simple","controls":{"edt1":"8"}})";
    const QString padded = folder.filePath("padded.tarvela");
    // The calculation is filled up with spaces to exactly 1048576 bytes. Together with
    // big.tarvela, which is one byte longer and refused, this pins the limit as inclusive.
    WriteAll(padded, line + QByteArray((1 << 20) - line.size(), ' '));
    QCOMPARE(QFileInfo(padded).size(), 1 << 20);
    const QString figures = folder.filePath("figures.csv");
    // In a CSV field the inner quotes are doubled and the whole is put in quotes, so {"format":1
    // becomes "{""format"":1. The reader has to undo this before it parses the JSON.
    WriteAll(figures, "\"" + QByteArray(line).replace("\"", "\"\"") + "\"\r\nx;y\r\n");
    MakeSized(figures, qint64{64} << 20);
    // As Notepad saves it: a byte order mark in front, CRLF and blank lines after.
    const QString marked = folder.filePath("marked.tarvela");
    WriteAll(marked, "\xEF\xBB\xBF" + line + "\r\n\r\n \r\n");
    for (const QString& path : {padded, figures, marked}) {
      // The 5 makes sure that the 8 expected below comes from the file being opened. Without it
      // the second and third passes would find the 8 left by the pass before.
      window.form->simple_panel().ui().edt1->setText(QStringLiteral("5"));
      window.form->N8Click();
      // The second file replaces a changed first one: not kept.
      AnswerBoxesOf([&] { window.form->documents().Open(path); }, {QStringLiteral("Не сохранять")});
      QVERIFY(window.boxes->errors.isEmpty());
      QVERIFY(!window.form->ui().pnl2->isHidden());
      QCOMPARE(window.form->simple_panel().ui().edt1->text(), QStringLiteral("8"));
      QCOMPARE(window.form->documents().current(), path);
    }
  }

  // A place that cannot be written: the error box, and the file on disk as
  // it was.
  void savingWhereItCannotChangesNothing() {
    QTemporaryDir folder;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.ui().Button4, Qt::LeftButton);
    const QString kept = folder.filePath("kept.tarvela");
    window.documents().Save(kept);
    const QByteArray before = ReadAll(kept);
    // The panel now differs from kept.tarvela, so a save that wrongly reached that file would
    // change its bytes.
    window.simple_panel().ui().edt1->setText(QStringLiteral("9"));
    QVERIFY(QDir(folder.path()).mkdir("folder.tarvela"));
    // The first path lies in folders that do not exist, and the check below shows that saving does
    // not create them. The second is taken by a folder, which must remain one.
    for (const QString& path : {folder.filePath("no/such/folder/x.tarvela"), folder.filePath("folder.tarvela")}) {
      const QList<SeenBox> boxes =
          CloseBoxesOf([&] { RunHandler(&window, [&] { window.documents().Save(path); }); }, CloseBy::kOkButton);
      QCOMPARE(boxes.size(), 1);
      QVERIFY2(boxes[0].text.startsWith(QStringLiteral("Не удалось сохранить файл «%1»: ").arg(path)),
               qPrintable(boxes[0].text));
      QVERIFY(!QFile::exists(folder.filePath("no")));
      QVERIFY(QFileInfo(folder.filePath("folder.tarvela")).isDir());
      QCOMPARE(window.documents().current(), kept);
    }
    QCOMPARE(ReadAll(kept), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"kept.tarvela"});  // no temporary file left
  }

  // The title names the file; the menu lists the last five, the latest
  // first, each once; one of them opens from the menu.
  void titleAndRecentFiles() {
    QSettings(QStringLiteral("tarvela"), QStringLiteral("tarvela")).clear();
    QTemporaryDir folder;
    MainWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Тарвельные расчёты v. 0.4b"));
    QVERIFY(!window.ui().actRecent1->isVisible());
    QTest::mouseClick(window.ui().Button5, Qt::LeftButton);
    QStringList saved;
    for (int i = 1; i <= 6; ++i) {
      // Prepending keeps this list in the order expected of the menu, r6 down to r1. Saving r4
      // again and moving it to the front gives r4, r6, r5, r3, r2, r1, and the first five of these
      // leave out r1.
      saved.prepend(folder.filePath(QStringLiteral("r%1.tarvela").arg(i)));
      window.documents().Save(saved.front());
    }
    window.documents().Save(saved[2]);  // once again: to the front
    saved.move(2, 0);
    QCOMPARE(window.windowTitle(), QStringLiteral("Тарвельные расчёты v. 0.4b — r4.tarvela"));
    QCOMPARE(window.documents().RecentFiles(), saved.mid(0, 5));
    const QList<QAction*> items = {window.ui().actRecent1, window.ui().actRecent2, window.ui().actRecent3,
                                   window.ui().actRecent4, window.ui().actRecent5};
    for (int i = 0; i < 5; ++i) {
      QVERIFY(items[i]->isVisible());
      // The ampersand makes the digit the item's shortcut key. The path is filled in last, so a
      // percent sign in it is not read as a place marker.
      QCOMPARE(items[i]->text(), QStringLiteral("&%1 %2").arg(i + 1).arg(saved[i]));
    }
    // A new window lists them too.
    MainWindow next;
    QCOMPARE(next.documents().RecentFiles(), saved.mid(0, 5));
    // The second item is r6, since r4 was saved last. Opening it moves it to the front of the
    // list.
    next.ui().actRecent2->trigger();
    QCOMPARE(next.windowTitle(), QStringLiteral("Тарвельные расчёты v. 0.4b — r6.tarvela"));
    QVERIFY(!next.ui().pnl4->isHidden());
    QCOMPARE(next.documents().RecentFiles().front(), saved[1]);
  }

  // A value the outlook window cannot take stops the save, and the message
  // says the file was not written as well as what the field needs.
  void aBadOutlookFieldStopsTheSaveAndSaysSo() {
    QTemporaryDir folder;
    PanelWindow window;
    QVERIFY(window.Open(PanelWindow::Panel::kManual));
    window.form->EnsureOutlookWindow().ui().runs_edit->setText(QStringLiteral("0"));
    const QString path = folder.filePath("calc.tarvela");
    QString message;
    // Called without RunHandler, Save lets the CalcError out, and the message is read from the
    // exception. If Save succeeded, the message would stay empty and the first check below would
    // fail.
    try {
      window.form->documents().Save(path);
    } catch (const CalcError& error) {
      message = QString::fromStdString(error.message());
    }
    QVERIFY2(message.startsWith(
                 QStringLiteral("Не удалось сохранить файл «%1»: в окне прогноза неверно заполнено поле: ").arg(path)),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("«Количество прогонов»")), qPrintable(message));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(window.form->windowTitle(), QStringLiteral("Тарвельные расчёты v. 0.4b"));
  }

  // A recent file that is gone: its item says so, and it leaves the list.
  void aRecentFileThatIsGoneLeavesTheList() {
    // The test expects exactly one entry to remain at the end, so files from earlier tests must
    // not be in the list.
    QSettings(QStringLiteral("tarvela"), QStringLiteral("tarvela")).clear();
    QTemporaryDir folder;
    PanelWindow window;
    QVERIFY(window.Open(PanelWindow::Panel::kManual));
    const QString gone = folder.filePath("gone.tarvela"), kept = folder.filePath("kept.tarvela");
    window.form->documents().Save(gone);
    window.form->documents().Save(kept);
    QVERIFY(QFile::remove(gone));
    // kept.tarvela was saved later and is the first item, which makes the removed file the second.
    window.form->ui().actRecent2->trigger();
    QCOMPARE(window.boxes->errors.size(), 1);
    QVERIFY2(window.boxes->errors.front().contains(QStringLiteral("файл не найден")),
             qPrintable(window.boxes->errors.front()));
    QCOMPARE(window.form->documents().RecentFiles(), QStringList{kept});
    QVERIFY(!window.form->ui().actRecent2->isVisible());
  }

  // An outlook's figures, PNG and SVG lead back to the panel and settings
  // that made them.
  void outlookFilesOpenTheirCalculation() {
    QTemporaryDir folder;
    PanelWindow window;
    QVERIFY(window.Open(PanelWindow::Panel::kManual));
    window.form->manual_panel().ui().edt5->setText(QStringLiteral("3"));
    window.form->manual_panel().ui().rb2->click();
    window.form->OutlookClick();
    OutlookWindow& outlook = *window.form->outlook_window();
    outlook.ui().runs_edit->setText(QStringLiteral("40"));
    outlook.ui().seed_edit->setText(QStringLiteral("77"));
    outlook.StartClick();
    // The run finishes while events are being processed, so this waits up to 20 seconds for an
    // outcome. The figures and charts are saved only after that.
    QTRY_VERIFY_WITH_TIMEOUT(outlook.outcome() != nullptr, 20000);
    QVERIFY(outlook.SaveFiguresCsv(folder.filePath("f.csv")));
    QVERIFY(outlook.SaveChartsPng(folder.filePath("c.png")));
    QVERIFY(outlook.SaveChartsSvg(folder.filePath("c.svg")));
    const QStringList states = WidgetStates(*window.form, CalculationMode::kManual);
    for (const char* name : {"f.csv", "c.png", "c.svg"}) {
      // The panel and the outlook's runs are changed before each file, so every one of the three
      // must bring back the settings itself. The reference to the outlook window is kept across
      // the opening, which means that opening has to refill that window and not replace it.
      window.form->manual_panel().ui().edt5->setText(QStringLiteral("99"));
      window.form->manual_panel().ui().rb3->click();
      outlook.ui().runs_edit->setText(QStringLiteral("5"));
      window.form->N8Click();
      AnswerBoxesOf([&] { window.form->documents().Open(folder.filePath(name)); }, {QStringLiteral("Не сохранять")});
      QCOMPARE(WidgetStates(*window.form, CalculationMode::kManual), states);
      QVERIFY(!window.form->ui().pnl4->isHidden());
      QCOMPARE(outlook.ui().runs_edit->text(), QStringLiteral("40"));
      QCOMPARE(outlook.ui().seed_edit->text(), QStringLiteral("77"));
    }
    // "Сохранить" does not write over a figure file: it asks for a new name.
    QVERIFY(window.boxes->errors.isEmpty());
  }

  // Sends hand-made drag events to the log's viewport, the place in the window where a drop could
  // be mistaken for text. The test then lets the event loop run, since the file is opened only
  // after the drop handler has returned.
  void droppedFileOpens() {
    QTemporaryDir folder;
    const QString path = folder.filePath("dropped.tarvela");
    WriteAll(path, R"({"format":1,"mode":"manual","controls":{"edt5":"4"}})");
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The events keep only a pointer to this object, so it has to outlive them. It is filled again
    // below for the second drop.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QWidget* target = window.ui().mmo1->viewport();  // the log takes dropped text, not files
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // sendEvent() delivers the event before it returns, so the answer can be read straight away.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    const QList<SeenBox> boxes = CloseBoxesOf([&] { QApplication::sendEvent(target, &drop); }, CloseBy::kOkButton);
    QVERIFY2(boxes.isEmpty(), boxes.isEmpty() ? "" : qPrintable(boxes[0].text));
    // The file opens once the drop is over.
    QTRY_COMPARE(window.manual_panel().ui().edt5->text(), QStringLiteral("4"));
    QVERIFY(window.windowTitle().endsWith(QStringLiteral("dropped.tarvela")));
    // An empty log shows that the path was not inserted as text.
    QVERIFY(window.ui().mmo1->toPlainText().isEmpty());

    // A file that cannot open: no box while the drop is under way (the
    // program it came from waits for the drop's end), the box after it.
    const QString broken = folder.filePath("broken.tarvela");
    WriteAll(broken, "not a calculation");
    data.setUrls({QUrl::fromLocalFile(broken)});
    QDragEnterEvent again(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &again);
    QDropEvent bad(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    const QList<SeenBox> during = CloseBoxesOf([&] { QApplication::sendEvent(target, &bad); }, CloseBy::kOkButton);
    QVERIFY2(during.isEmpty(), during.isEmpty() ? "" : qPrintable(during[0].text));
    // The wait runs the event loop, which lets the postponed opening happen and fail inside
    // CloseBoxesOf, where its box is seen and closed. The file opened before is unchanged, so no
    // question about saving adds a second box.
    const QList<SeenBox> after = CloseBoxesOf([] { QTest::qWait(100); }, CloseBy::kOkButton);
    QCOMPARE(after.size(), 1);
    QVERIFY2(after[0].text.contains(QStringLiteral("broken.tarvela")), qPrintable(after[0].text));
  }
};

}  // namespace tarvela

// The macro supplies main() with a QApplication, which the widgets need before any test starts.
// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it.
QTEST_MAIN(tarvela::DocumentTest)
#include "document_test.moc"
