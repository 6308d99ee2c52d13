// The runner's start table comes from the panels' forms: the built table is
// what the forms say, an edit of a form reaches the table, and what the
// table cannot take is refused. Forms are edited in copies only.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "document/table_panel.h"
#include "tools/start_state_gen/form_reader.h"
#include "tools/start_state_gen/start_up_list.h"
#include "tools/start_state_gen/table_source.h"

using namespace tarvela;

namespace {

// QStringLiteral needs a literal, so TARVELA_SOURCE_DIR must be a quoted string that joins with
// the path at compile time. These paths point into the source tree; tests read them and write only
// to temporary directories.
const QString kSimpleForm = QStringLiteral(TARVELA_SOURCE_DIR "/ui/panels/simple_panel.ui");
const QString kManualForm = QStringLiteral(TARVELA_SOURCE_DIR "/ui/panels/manual_panel.ui");
const QString kStartUpList = QStringLiteral(TARVELA_SOURCE_DIR "/tools/start_state_gen/set_at_start_up.json");

// Puts a control's fields into one line of text. Differences compares these lines, so a field left
// out here would not be checked by the tests. The bar after each item keeps lists apart that would
// otherwise join to the same text: "ab" gives ab|, while "a", "b" gives a|b|.
std::string Describe(const ControlState& c) {
  std::string items;
  for (const std::string& item : c.items) items += item + "|";
  return c.name + " kind " + std::to_string(static_cast<int>(c.kind)) + " text '" + c.text + "' caption '" + c.caption +
         "' checked " + std::to_string(c.checked) + " enabled " + std::to_string(c.enabled) + " slider " +
         std::to_string(c.minimum) + ".." + std::to_string(c.maximum) + " at " + std::to_string(c.position) +
         " items " + items + " picked " + std::to_string(c.picked);
}

// The controls in which two tables differ, one line each; "" when equal.
std::string Differences(const std::vector<ControlState>& actual, const std::vector<ControlState>& expected) {
  std::string differences;
  // Runs to the longer table's end, so a missing or extra control shows up against "(none)".
  // Controls are paired by position, not by name, which makes their order part of the comparison.
  for (size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
    const std::string a = i < actual.size() ? Describe(actual[i]) : "(none)";
    const std::string e = i < expected.size() ? Describe(expected[i]) : "(none)";
    if (a != e) differences += "\n  got      " + a + "\n  expected " + e;
  }
  return differences;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // ASSERT_TRUE returns without a value and so cannot be used in a function that returns one; a
  // failed open is recorded and the caller goes on with the empty content.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

void Write(const QString& path, const QByteArray& content) {
  QFile file(path);
  // A fatal failure here leaves only Write; the calling test carries on. Truncate removes the rest
  // of a longer file of the same name.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(content);
}

// A copy of `source` in `dir`, under the same file name, with the text
// `from`, which must occur exactly once, replaced by `to`.
QString EditedCopy(const QString& source, const QTemporaryDir& dir, const QString& from, const QString& to) {
  QString text = QString::fromUtf8(ReadAll(source));
  // replace() changes every occurrence and does nothing when there is none. The count catches both
  // an edit that would hit other controls and one that would silently leave the form as it was.
  EXPECT_EQ(text.count(from), 1) << "the form should hold this once: " << from.toStdString();
  text.replace(from, to);
  // The name is kept, so two copies of one form in the same directory would overwrite each other.
  const QString copy = dir.filePath(QFileInfo(source).fileName());
  Write(copy, text.toUtf8());
  return copy;
}

// Writes a start-up list holding the given entries, which are JSON objects separated by commas; an
// empty argument gives an empty list.
QString StartUpList(const QTemporaryDir& dir, const QByteArray& states) {
  const QString path = dir.filePath("set_at_start_up.json");
  Write(path, "{\"states\": [" + states + "]}");
  return path;
}

// Returns a reference into the table, so callers change the expected state in place; it stays
// valid only as long as the table's storage does.
ControlState& Named(std::vector<ControlState>& table, const std::string& name) {
  for (ControlState& c : table) {
    if (c.name == name) return c;
  }
  ADD_FAILURE() << "no control " << name;
  // After the failure is recorded the caller still needs something to write to. Being static, this
  // object outlives the call, and no table is touched.
  static ControlState none;
  return none;
}

// The tables the generator makes of these files.
struct Tables {
  std::vector<ControlState> simple, manual;
};

// Follows the generator's order: both forms are read first, then the list is applied on top,
// because its entries change controls that must already exist. Both tables go in together, so one
// list can name controls of either panel. A FormError from any step reaches the caller.
Tables Generate(const QString& simple_form, const QString& manual_form, const QString& start_up_list) {
  Tables tables{ReadPanelForm(simple_form), ReadPanelForm(manual_form)};
  ApplyStartUpList(start_up_list, {&tables.simple, &tables.manual});
  return tables;
}

// The message of the FormError that `make` throws, or "" when it throws none.
std::string FormErrorOf(const std::function<void()>& make) {
  // Only FormError is caught; another exception type leaves the function and fails the test. When
  // nothing is thrown the result is "", in which no expected message is found, so a refusal that
  // does not happen also fails.
  try {
    make();
  } catch (const FormError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// Compares the tables generated now from the source tree's forms with those compiled into the
// program, so a built table that lags behind its form is reported control by control.
TEST(StartStateGen, TheBuiltTableIsWhatTheFormsSay) {
  const Tables tables = Generate(kSimpleForm, kManualForm, kStartUpList);
  EXPECT_EQ(Differences(tables.simple, SimplePanelStartState()), "");
  EXPECT_EQ(Differences(tables.manual, ManualPanelStartState()), "");
}

TEST(StartStateGen, AFormEditReachesTheTable) {
  struct Edit {
    const char* what;
    bool manual;
    const char* from;
    const char* to;
    const char* control;
    // Makes the same change to the built state's control, so each case spells out only what its
    // edit should alter and every other field must stay equal.
    std::function<void(ControlState&)> expect;
  };
  // Where a property is missing from the form, the edit adds it beside a text that occurs once.
  // The slider left without a position would start at 0, which is below its range, so it is
  // expected at the lowest value, 5. The button's text is escaped in the form, =&gt;, and plain in
  // the table, =>.
  const std::vector<Edit> edits = {
      {"a default text", false, "<string>200</string>", "<string>350</string>", "LabeledEdit5",
       [](ControlState& c) { c.text = "350"; }},
      {"the caption label of a labelled text box", false, "<string>Маржа на лот 0.01</string>",
       "<string>Маржа на лот 0.1</string>", "LabeledEdit2", [](ControlState& c) { c.caption = "Маржа на лот 0.1"; }},
      {"a tick", false, "<string>Номер дня</string></property>",
       "<string>Номер дня</string></property><property name=\"checked\"><bool>true</bool></property>", "chk6",
       [](ControlState& c) { c.checked = true; }},
      {"an enabled state", false, "<string>Количество сделок в день</string></property>",
       "<string>Количество сделок в день</string></property><property name=\"enabled\"><bool>false</bool></property>",
       "Label7", [](ControlState& c) { c.enabled = false; }},
      {"the items and the picked item", false,
       "<property name=\"geometry\"><rect><x>16</x><y>144</y><width>121</width><height>21</height></rect></property>",
       "<property name=\"currentIndex\"><number>2</number></property>"
       "<item><property name=\"text\"><string>0</string></property></item>",
       "cbb1",
       [](ControlState& c) {
         // The new item goes in front of the form's own, so index 2 now picks what was the second
         // item before the edit.
         c.items.insert(c.items.begin(), "0");
         c.picked = 2;
       }},
      {"a slider's range and position", true,
       "<number>30</number></property>\n   <property name=\"value\"><number>15</number>",
       "<number>60</number></property>\n   <property name=\"value\"><number>45</number>", "TrackBar3",
       [](ControlState& c) {
         // 45 lies beyond the old maximum of 30, so it is accepted only if the new maximum of 60
         // is read as well.
         c.maximum = 60;
         c.position = 45;
       }},
      {"a slider without a position, which starts at 0 moved into its range", true,
       "<number>30</number></property>\n   <property name=\"value\"><number>15</number></property>",
       "<number>30</number></property>", "TrackBar3", [](ControlState& c) { c.position = 5; }},
      {"the text of a button", true, "<string>--&gt;</string>", "<string>=&gt;</string>", "Button7",
       [](ControlState& c) { c.text = "=>"; }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    QTemporaryDir dir;
    const QString form = EditedCopy(edit.manual ? kManualForm : kSimpleForm, dir, edit.from, edit.to);
    // Only one form is the edited copy; the other panel is generated from its original.
    const Tables tables = Generate(edit.manual ? kSimpleForm : form, edit.manual ? form : kManualForm, kStartUpList);
    std::vector<ControlState> expected = edit.manual ? ManualPanelStartState() : SimplePanelStartState();
    edit.expect(Named(expected, edit.control));
    EXPECT_EQ(Differences(edit.manual ? tables.manual : tables.simple, expected), "");
    // The panel that was not edited must still match its built state.
    EXPECT_EQ(Differences(edit.manual ? tables.simple : tables.manual,
                          edit.manual ? SimplePanelStartState() : ManualPanelStartState()),
              "");
  }
}

// The build's own tool on a copy of the forms: unedited it writes the very
// source the runner is built from; a changed default changes that control's
// line and no other.
TEST(StartStateGen, TheToolWritesAnEditIntoTheSource) {
  QTemporaryDir dir;
  // Runs the tool with its four arguments in order: simple form, manual form, start-up list,
  // output file. It returns the output split into lines so that two outputs can be compared line
  // by line.
  auto run_tool = [&](const QString& simple_form, const QString& output) {
    QProcess tool;
    tool.start(START_STATE_GEN, {simple_form, kManualForm, kStartUpList, output});
    // Gives the tool 30 seconds. These checks do not stop the lambda, so a tool that fails also
    // shows up as an unreadable or different output.
    EXPECT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(ReadAll(output)).split('\n');
  };
  // The file the build generated, which the unedited run must reproduce exactly.
  const QStringList built = QString::fromUtf8(ReadAll(BUILT_START_STATE)).split('\n');
  EXPECT_EQ(run_tool(kSimpleForm, dir.filePath("unedited.cpp")), built);

  const QString form = EditedCopy(kSimpleForm, dir, "<string>200</string>", "<string>350</string>");
  const QStringList edited = run_tool(form, dir.filePath("edited.cpp"));
  // The loop below reads edited at each index of built, so the sizes must agree before it starts.
  ASSERT_EQ(edited.size(), built.size());
  QStringList changed;
  for (qsizetype i = 0; i < built.size(); ++i) {
    // The edited line is kept without its indentation, so the check below can look at its very
    // start.
    if (edited[i] != built[i]) changed << edited[i].trimmed();
  }
  // Must hold before changed[0] is read; more than one line would mean the edit spilled over to
  // other controls.
  ASSERT_EQ(changed.size(), 1) << changed.join('\n').toStdString();
  EXPECT_TRUE(changed[0].startsWith("{.name = \"LabeledEdit5\"")) << changed[0].toStdString();
  EXPECT_TRUE(changed[0].contains(".text = \"350\"")) << changed[0].toStdString();
}

TEST(StartStateGen, FormsTheTableCannotTakeAreRefused) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    const char* message;
  };
  // Each edit breaks one rule of the reader. A caption label belongs to the text box whose name
  // stands before _EditLabel, so renaming it to LabeledEditX_EditLabel leaves it without a box,
  // and disabling it alone sets it apart from its box. Renaming chk1 to chk6 makes a duplicate.
  // Index 9 is refused because cbb1 holds 5 items. The last edit drops a closing bracket, so the
  // parser meets the next tag too early.
  const std::vector<Case> cases = {
      {"a kind of control the runner has no kind for", "class=\"QCheckBox\" name=\"chk6\"",
       "class=\"QToolButton\" name=\"chk6\"", "chk6: the runner's table has no kind for QToolButton"},
      {"a caption label without its text box", "name=\"LabeledEdit1_EditLabel\"", "name=\"LabeledEditX_EditLabel\"",
       "LabeledEditX_EditLabel captions no text box LabeledEditX"},
      {"a caption label enabled apart from its box", "<string>3,17</string></property>",
       "<string>3,17</string></property><property name=\"enabled\"><bool>false</bool></property>",
       "LabeledEdit1_EditLabel and LabeledEdit1 differ in being enabled"},
      {"two controls of one name", "name=\"chk1\"", "name=\"chk6\"", "chk6 appears twice"},
      {"a picked item beyond the items",
       "<property name=\"geometry\"><rect><x>16</x><y>144</y><width>121</width><height>21</height></rect></property>",
       "<property name=\"currentIndex\"><number>9</number></property>", "cbb1: item 9 picked of 5"},
      {"a tick that is no bool",
       "<string>Имитировать random*</string></property>\n    <property name=\"checked\"><bool>true</bool>",
       "<string>Имитировать random*</string></property>\n    <property name=\"checked\"><string>yes</string>",
       "chk11: checked must be a bool"},
      {"a form that is not well-formed", "<tabstops>", "<tabstops", "Expected '>' or '/', but got '<'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString form = EditedCopy(kSimpleForm, dir, c.from, c.to);
    // The message need only occur somewhere in the error, so text around it may change. The second
    // call runs only when the check fails, to show the actual error.
    EXPECT_NE(FormErrorOf([&] { ReadPanelForm(form); }).find(c.message), std::string::npos)
        << FormErrorOf([&] { ReadPanelForm(form); });
  }
}

TEST(StartStateGen, RadioButtonsOfOneParentCannotBothBeChosen) {
  QTemporaryDir dir;
  // The edit chooses one button while the form already has the other chosen. A form that does so
  // is refused, whereas a start-up entry that chooses a button clears the others.
  const QString form =
      EditedCopy(kManualForm, dir, "<string>Штук в месяц</string></property>",
                 "<string>Штук в месяц</string></property><property name=\"checked\"><bool>true</bool></property>");
  EXPECT_NE(FormErrorOf([&] { ReadPanelForm(form); }).find("rb1 and rb3 are both chosen"), std::string::npos)
      << FormErrorOf([&] { ReadPanelForm(form); });
}

TEST(StartStateGen, TheStartUpListSetsWhatTheFormsCannotHold) {
  QTemporaryDir dir;
  // This list takes the place of the project's own and is not added to it. The expected tables
  // start from the built state, which includes the project list's effects, so these entries must
  // bring about those effects too or the comparison fails.
  const QString list = StartUpList(dir, R"(
      {"control": "edt6", "field": "enabled", "value": false, "reason": "r"},
      {"control": "edt1", "field": "text", "value": "7", "reason": "r"},
      {"control": "rb1", "field": "checked", "value": true, "reason": "r"},
      {"control": "TrackBar4", "field": "position", "value": 20, "reason": "r"},
      {"control": "cbb2", "field": "item", "value": "3", "reason": "r"})");
  const Tables tables = Generate(kSimpleForm, kManualForm, list);
  std::vector<ControlState> simple = SimplePanelStartState();
  std::vector<ControlState> manual = ManualPanelStartState();
  Named(manual, "edt6").enabled = false;
  Named(simple, "edt1").text = "7";
  Named(manual, "rb1").checked = true;
  Named(manual, "rb3").checked = false;  // choosing one clears the others
  // Within the slider's range of 5 to 40; the next test shows 41 being refused.
  Named(manual, "TrackBar4").position = 20;
  // The list names an item by its text and the table stores its index; in cbb2 the text "3" stands
  // at index 3.
  Named(simple, "cbb2").picked = 3;
  EXPECT_EQ(Differences(tables.simple, simple), "");
  EXPECT_EQ(Differences(tables.manual, manual), "");
}

TEST(StartStateGen, StartUpEntriesTheTableCannotTakeAreRefused) {
  struct Case {
    const char* entry;
    const char* message;
  };
  // A reason of blanks counts as none, and entries are numbered from 1. The value must suit the
  // control as well as the field: 41 lies outside 5..40, cbb1 has no item "0", a label has no
  // tick, and the string "no" is not a bool. A key beyond the four is refused even when the rest
  // is right.
  const std::vector<Case> cases = {
      {R"({"control": "edt6", "field": "enabled", "value": false})", "entry 1: no reason given"},
      {R"({"control": "edt6", "field": "enabled", "value": false, "reason": " "})", "entry 1: no reason given"},
      {R"({"control": "edt66", "field": "enabled", "value": false, "reason": "r"})", "no control \"edt66\""},
      {R"({"control": "TrackBar4", "field": "position", "value": 41, "reason": "r"})", "position 41 outside 5..40"},
      {R"({"control": "cbb1", "field": "item", "value": "0", "reason": "r"})", "no item \"0\""},
      {R"({"control": "Label7", "field": "checked", "value": true, "reason": "r"})", "cannot set checked of Label7"},
      {R"({"control": "chk9", "field": "enabled", "value": "no", "reason": "r"})", "cannot set enabled of chk9"},
      {R"({"control": "chk9", "field": "enabled", "value": true, "reason": "r", "also": 1})",
       "exactly control, field, value and reason"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    QTemporaryDir dir;
    const QString list = StartUpList(dir, c.entry);
    // Goes through the whole of Generate, since names, ranges and items can be checked only
    // against tables read from the forms.
    const std::string error = FormErrorOf([&] { Generate(kSimpleForm, kManualForm, list); });
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(StartStateGen, ANameOfBothPanelsIsRefused) {
  std::vector<ControlState> manual = ManualPanelStartState();
  // Which manual control is renamed does not matter; chk9 is already a control of the simple
  // panel. Each table is still free of duplicates by itself, so the clash appears only when
  // TableSource sees both.
  manual[3].name = "chk9";
  EXPECT_NE(
      FormErrorOf([&] { TableSource(SimplePanelStartState(), manual, {}); }).find("chk9 is the name of two controls"),
      std::string::npos);
}

TEST(StartStateGen, TextsAreWrittenAsCppLiterals) {
  std::vector<ControlState> simple = SimplePanelStartState();
  // Holds a quote, a backslash, a line feed and a tab, with c7 straight after the tab because both
  // are hexadecimal digits.
  Named(simple, "Label7").text = "\"a\\b\"\n\tc7";
  const std::string source = TableSource(simple, ManualPanelStartState(), {});
  // The raw string is the exact source text expected. Line feed and tab become three-digit octal
  // escapes, \012 and \011, which end after the third digit; a hexadecimal escape would run on and
  // take in the c7 that follows.
  EXPECT_NE(source.find(R"(.text = "\"a\\b\"\012\011c7")"), std::string::npos);
}
