// The panels' behaviour without a window: typing into the coupled boxes, the
// sliders, the enabling rules, the errors, and values entered as a user
// enters them.
#include "calc/panel_model/panel_model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "calc/number/calc_error.h"
#include "calc/panel_model/value_entry.h"
#include "document/table_panel.h"

namespace tarvela {
namespace {

PanelModel Manual() { return TablePanel().Model(CalculationMode::kManual); }
PanelModel Simple() { return TablePanel().Model(CalculationMode::kSimple); }

// Typing `keys` one character at a time over the box's whole text (the
// first replaces it), as a user selects the text and types.
void TypeOver(PanelModel& panel, const std::string& box, const std::string& keys) {
  std::string text;
  for (char key : keys) {
    text += key;
    panel.Type(box, text);
  }
}

struct TypingCase {
  const char* what;
  const char* box;
  const char* slider;
  int32_t slider_before;  // set first; 0: as at start
  const char* keys;
  const char* text_while_typing;
  int32_t position;
  const char* text_after;  // once the box is left
};

// What a number typed digit by digit leaves, while typing and once the box
// is left: the slider follows each change, the box is rewritten only at the
// end of the edit, with what the last change's handlers would have written.
const TypingCase kTyping[] = {
    {"risk 20 stays 20", "edt6", "TrackBar4", 0, "20", "20", 20, "20"},
    {"every risk of 10-39 stays", "edt6", "TrackBar4", 0, "17", "17", 17, "17"},
    {"a risk below the slider's range", "edt6", "TrackBar4", 0, "3", "3", 5, "5"},
    {"a loss of 1 ends as 5", "edt4", "TrackBar3", 0, "1", "1", 5, "5"},
    {"a loss of 1 with the slider at 5 stays", "edt4", "TrackBar3", 5, "1", "1", 5, "1"},
    {"a loss of 100 ends at the slider's end", "edt4", "TrackBar3", 0, "100", "100", 30, "30"},
    {"a loss of 20 stays", "edt4", "TrackBar3", 0, "20", "20", 20, "20"},
    {"a leading zero is written plainly at the end", "edt10", "TrackBar6", 0, "07", "07", 7, "7"},
    {"0 entries with the slider at 1 stays", "edt10", "TrackBar6", 1, "0", "0", 1, "0"},
    {"profit 12: the box is never rewritten", "edt3", "TrackBar2", 0, "12", "12", 12, "12"},
    {"profit beyond the range", "edt3", "TrackBar2", 0, "30", "30", 25, "25"},
    {"a later change needing none drops the waiting text", "edt4", "TrackBar3", 0, "12", "12", 12, "12"},
};

TEST(PanelModel, TypedNumbersAreRewrittenOnlyWhenTheEditEnds) {
  for (const TypingCase& c : kTyping) {
    PanelModel panel = Manual();
    if (c.slider_before != 0) {
      panel.Slide(c.slider, c.slider_before);
      panel.EndSlide(c.slider);
    }
    TypeOver(panel, c.box, c.keys);
    EXPECT_EQ(panel.Text(c.box), c.text_while_typing) << c.what;
    EXPECT_EQ(panel.Position(c.slider), c.position) << c.what;
    panel.EndEdit();
    EXPECT_EQ(panel.Text(c.box), c.text_after) << c.what;
    EXPECT_EQ(panel.Position(c.slider), c.position) << c.what;
    EXPECT_EQ(panel.editing(), "") << c.what;
  }
}

TEST(PanelModel, AnyOtherActionEndsTheEditFirst) {
  PanelModel panel = Manual();
  TypeOver(panel, "edt4", "1");
  ASSERT_EQ(panel.waiting(), "5");
  panel.Type("edt3", "7");  // another box
  EXPECT_EQ(panel.Text("edt4"), "5");
  EXPECT_EQ(panel.Position("TrackBar2"), 7);
  TypeOver(panel, "edt6", "2");
  panel.Tick("chk13", true);
  EXPECT_EQ(panel.Text("edt6"), "5");
  TypeOver(panel, "edt10", "50");
  panel.Slide("TrackBar2", 9);
  EXPECT_EQ(panel.Text("edt10"), "20");
  EXPECT_EQ(panel.Text("edt3"), "9");
}

TEST(PanelModel, SlidersWriteTheirBoxesAndReportTheMovementsEnd) {
  PanelModel panel = Manual();
  panel.Slide("TrackBar6", 20);
  EXPECT_EQ(panel.Text("edt10"), "20");
  panel.Slide("TrackBar6", 1);
  panel.EndSlide("TrackBar6");
  TypeOver(panel, "edt10", "0");
  panel.EndEdit();
  EXPECT_EQ(panel.Text("edt10"), "0");  // the slider already stood at 1
  EXPECT_EQ(panel.Position("TrackBar6"), 1);
  panel.Slide("TrackBar6", 1);  // no change: no report
  EXPECT_EQ(panel.Text("edt10"), "0");
  panel.EndSlide("TrackBar6");  // the movement's end reports all the same
  EXPECT_EQ(panel.Text("edt10"), "1");
}

TEST(PanelModel, BadTextsStopTheHandlerWithTheConversionError) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "'' is not a valid integer value"},
      {"-", "'-' is not a valid integer value"},
      {"1a", "'1a' is not a valid integer value"},
      {"2147483648", "'2147483648' is not a valid integer value"},
  };
  for (const auto& [text, message] : cases) {
    PanelModel panel = Manual();
    TypeOver(panel, "edt4", "2");  // the slider moves to 5, "5" waits
    try {
      panel.Type("edt4", text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const CalcError& e) {
      EXPECT_EQ(e.message(), message);
    }
    EXPECT_EQ(panel.Text("edt4"), text);
    EXPECT_EQ(panel.Position("TrackBar3"), 5);
    panel.EndEdit();  // nothing waits after a failed change
    EXPECT_EQ(panel.Text("edt4"), text);
  }
}

TEST(PanelModel, TicksAndPicksEnableTheirGroups) {
  PanelModel simple = Simple();
  const std::vector<std::string> group = {"Label10", "cbb2", "Label11", "Label12", "edt1", "chk10", "chk11"};
  const auto enabled = [&](const std::string& name) { return simple.Enabled(name); };
  simple.Pick("cbb2", 2);
  EXPECT_FALSE(enabled("edt1"));
  EXPECT_FALSE(enabled("Label11"));
  EXPECT_TRUE(enabled("Label12"));
  simple.Tick("chk9", false);
  for (const std::string& name : group) EXPECT_FALSE(enabled(name)) << name;
  simple.Tick("chk9", true);  // all seven, whatever the list shows
  for (const std::string& name : group) EXPECT_TRUE(enabled(name)) << name;
  simple.Pick("cbb2", 2);  // the same item picked again still runs the handler
  EXPECT_FALSE(enabled("edt1"));
  simple.Pick("cbb2", 0);
  EXPECT_TRUE(enabled("edt1"));

  PanelModel manual = Manual();
  EXPECT_TRUE(manual.Enabled("edt6"));
  manual.Tick("chk13", true);
  EXPECT_TRUE(manual.Enabled("edt6") && manual.Enabled("TrackBar4"));
  manual.Tick("chk13", false);
  EXPECT_FALSE(manual.Enabled("edt6") || manual.Enabled("TrackBar4"));
  EXPECT_THROW(manual.Type("edt6", "3"), std::logic_error);  // no user can type there
  EXPECT_THROW(manual.Type("edt7", "1"), std::logic_error);  // the goals stay greyed
  EXPECT_THROW(manual.Slide("TrackBar6", 21), std::logic_error);
  manual.Choose("rb1");
  EXPECT_TRUE(manual.Checked("rb1"));
  EXPECT_FALSE(manual.Checked("rb3"));
}

struct EntryCase {
  const char* control;
  const char* value;
  const char* box;
  const char* box_text;
  const char* slider;
  int32_t position;
};

// As the sweeps and the beginner's answer enter values: a number beyond the
// slider's end stays in the box with the slider at the end.
const EntryCase kEntries[] = {
    {"edt6", "3", "edt6", "3", "TrackBar4", 5},        {"edt6", "50", "edt6", "50", "TrackBar4", 40},
    {"edt6", "20", "edt6", "20", "TrackBar4", 20},     {"edt10", "07", "edt10", "07", "TrackBar6", 7},
    {"edt10", "200", "edt10", "200", "TrackBar6", 20}, {"TrackBar6", "12", "edt10", "12", "TrackBar6", 12},
    {"edt4", "1", "edt4", "1", "TrackBar3", 5},
};

TEST(ValueEntry, EntersAsAUserDoes) {
  for (const EntryCase& c : kEntries) {
    PanelModel panel = Manual();
    EnterValue(panel, c.control, c.value);
    EXPECT_EQ(panel.Text(c.box), c.box_text) << c.control << " " << c.value;
    EXPECT_EQ(panel.Position(c.slider), c.position) << c.control << " " << c.value;
    EXPECT_EQ(panel.editing(), "");
  }
  PanelModel manual = Manual();
  EnterValue(manual, "edt6", "7");  // ticks the risk option first
  EXPECT_TRUE(manual.Checked("chk13"));

  PanelModel simple = Simple();
  simple.Tick("chk9", false);
  EXPECT_TRUE(TakesValue(simple, "edt1"));  // ticking enables it
  EnterValue(simple, "cbb2", "3");
  EXPECT_TRUE(simple.Checked("chk9"));
  EXPECT_EQ(simple.PickedItem("cbb2"), "3");
  EXPECT_FALSE(simple.Enabled("edt1"));
  EXPECT_FALSE(TakesValue(simple, "edt1"));  // a count per week is picked
  EXPECT_THROW(EnterValue(simple, "cbb2", "9"), std::logic_error);
  EXPECT_THROW(EnterValue(simple, "chk9", "1"), std::logic_error);
}

}  // namespace
}  // namespace tarvela
