// The start state of the two calculation panels, control by control.
#include "headless/table_panel.h"

namespace tarvela {

namespace {

// The caption goes into text, not into the caption field, which only LabeledTextBox sets; fields
// not assigned here keep ControlState's defaults. CheckBox and Button start from this state and
// then replace the kind, so a change here reaches them and, through CheckBox, RadioButton as well.
ControlState Label(const char* name, const char* caption, bool enabled = true) {
  ControlState c;
  c.name = name;
  c.kind = ControlKind::kLabel;
  c.text = caption;
  c.enabled = enabled;
  return c;
}

// The start content is stored as text even where it stands for a number, so edt4 holds "15" beside
// its slider's integer 15.
ControlState TextBox(const char* name, const char* text, bool enabled = true) {
  ControlState c;
  c.name = name;
  c.kind = ControlKind::kTextBox;
  c.text = text;
  c.enabled = enabled;
  return c;
}

// Text and caption are separate here: LabeledEdit1 holds "3,17" in text and its description in
// caption. The kind must be set after TextBox returns, since TextBox sets its own.
ControlState LabeledTextBox(const char* name, const char* text, const char* caption) {
  ControlState c = TextBox(name, text);
  c.kind = ControlKind::kLabeledTextBox;
  c.caption = caption;
  return c;
}

// The two flags are easy to swap: ticked comes first, enabled second and may be omitted. chk13
// passes one false and starts unticked but enabled; chk14 passes false, false and starts unticked
// and disabled.
ControlState CheckBox(const char* name, const char* caption, bool ticked, bool enabled = true) {
  ControlState c = Label(name, caption, enabled);
  c.kind = ControlKind::kCheckBox;
  c.checked = ticked;
  return c;
}

// Built through CheckBox, so the choice is stored in checked. Nothing here makes a group
// exclusive; the list has to, and of rb1, rb2 and rb3 only rb3 passes true.
ControlState RadioButton(const char* name, const char* caption, bool chosen) {
  ControlState c = CheckBox(name, caption, chosen);
  c.kind = ControlKind::kRadioButton;
  return c;
}

// The picked argument is a position in items counted from 0, not the item itself: cbb1 and cbb2
// both pass 0, which is "1" in the first and "0" in the second.
ControlState DropDown(const char* name, std::vector<std::string> items, int picked) {
  ControlState c;
  c.name = name;
  c.kind = ControlKind::kDropDown;
  c.items = std::move(items);
  c.picked = picked;
  return c;
}

// The order is minimum, maximum, position, and nothing here checks that the position lies within
// the range: TrackBar3 runs from 5 to 30 and starts at 15.
ControlState Slider(const char* name, int32_t minimum, int32_t maximum, int32_t position, bool enabled = true) {
  ControlState c;
  c.name = name;
  c.kind = ControlKind::kSlider;
  c.minimum = minimum;
  c.maximum = maximum;
  c.position = position;
  c.enabled = enabled;
  return c;
}

ControlState Button(const char* name, const char* caption) {
  ControlState c = Label(name, caption);
  c.kind = ControlKind::kButton;
  return c;
}

// InnerPanel takes this same state and changes only the kind, so a field set here applies to both.
ControlState Frame(const char* name) {
  ControlState c;
  c.name = name;
  c.kind = ControlKind::kFrame;
  return c;
}

ControlState InnerPanel(const char* name) {
  ControlState c = Frame(name);
  c.kind = ControlKind::kInnerPanel;
  return c;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so repeated calls return
// the same object. It is const: code that changes controls needs its own copy. The statistics
// labels from Label16 to Label27 start disabled, while Label22 and its figure Label23 above them
// start enabled. No control name here also occurs in the manual panel's list.
const std::vector<ControlState>& SimplePanelStartState() {
  static const std::vector<ControlState> controls = {
      LabeledTextBox("LabeledEdit1", "3,17", "Стоимость 1 пункта при лоте 0.01"),
      LabeledTextBox("LabeledEdit5", "200", "Начальный депозит"),
      LabeledTextBox("LabeledEdit2", "80,79", "Маржа на лот 0.01"),
      Label("Label7", "Количество сделок в день"),
      DropDown("cbb1", {"1", "2", "3", "4", "5"}, 0),
      Frame("Bevel3"),
      Label("Label2", "Отображениие лога"),
      CheckBox("chk6", "Номер дня", false),
      CheckBox("chk1", "Текущий депозит", false),
      CheckBox("chk2", "Максимальный лот", false),
      CheckBox("chk3", "Цена пункта ", false),
      CheckBox("chk4", "Цена сделки", false),
      CheckBox("chk5", "Прибыль дня", false),
      CheckBox("chk8", "Риск \"лося\"", false),
      CheckBox("chk7", "Итоговый депозит", false),
      InnerPanel("pnl1"),
      Label("Label3", "\"Теория лосей\""),
      CheckBox("chk9", "Включить имитацию появления лосей", true),
      CheckBox("chk10", "отображать в лог", true),
      CheckBox("chk11", "Имитировать random*", true),
      Label("Label10", "Количество в неделю"),
      Label("Label12", "либо"),
      Label("Label11", "В процентах от кол-ва сделок"),
      TextBox("edt1", "5"),
      Label("Label9", "*Выставленное число будет браться максимальныо возможным"),
      Label("Label1", "и браться случайное от 0 до указанного"),
      DropDown("cbb2", {"0", "1", "2", "3", "4", "5"}, 0),
      Button("Button1", "Расчитать"),
      Button("btn1", "reset"),
      Frame("Bevel1"),
      Frame("Bevel4"),
      Label("Label4", "1 неделя"),
      Label("la1", "0"),
      Label("Label6", "2 неделя"),
      Label("la2", "0"),
      Label("Label8", "3 неделя"),
      Label("la3", "0"),
      Label("Label14", "Итого месяц"),
      Label("la4", "0"),
      Frame("Bevel2"),
      Label("Label15", "Статистика потерь и рисков"),
      Label("Label22", "Количество лосей"),
      Label("Label23", "0"),
      Label("Label16", "Максимальная просадка", false),
      Label("Label17", "0", false),
      Label("Label18", "Количество дней для \"возврата\"", false),
      Label("Label19", "0", false),
      Label("Label24", "Прибыль(%) от максимальной", false),
      Label("Label25", "0", false),
      Label("Label20", "Общие потери", false),
      Label("Label21", "0", false),
      Frame("Bevel5"),
      Label("Label28", "Лучший вариант остатка", false),
      Label("Label29", "0", false),
      Label("Label26", "ХУДШИЙ вариант остатка", false),
      Label("Label27", "0", false),
      Label("Label46", "*расчёты предназначаются для системы \"Тарвела\""),
      Label("Label5", "** Программа не расчитывает рекомендуемый торговый лот."),
      Label("Label13", "Торгуя таким лотом вы можете потерять ВЕСЬ свой депозит."),
  };
  return controls;
}

// Built once and shared, like the simple panel's list. Each slider is followed by a text box with
// the same start value, such as TrackBar6 at 3 and edt10 with "3", so change both together. The
// controls from Label36 to Label78 start disabled, while chk13 starts unticked with TrackBar4 and
// edt6 enabled all the same.
const std::vector<ControlState>& ManualPanelStartState() {
  static const std::vector<ControlState> controls = {
      LabeledTextBox("LabeledEdit3", "3,17", "Стоимость 1 пункта*"),
      LabeledTextBox("LabeledEdit6", "80,79", "Маржа*"),
      LabeledTextBox("LabeledEdit4", "1000", "Начальный депозит"),
      Label("Label30", "*из расчёта на лот 0.01"),
      Label("Label49", "Средее количество входов в день"),
      Slider("TrackBar6", 1, 20, 3),
      TextBox("edt10", "3"),
      Label("Label31", "Средняя прибыль сделки"),
      Slider("TrackBar2", 1, 25, 5),
      TextBox("edt3", "5"),
      Label("Label34", "Убыточная сделка"),
      Slider("TrackBar3", 5, 30, 15),
      TextBox("edt4", "15"),
      Label("Label35", "Количество убыточных позиций"),
      RadioButton("rb1", "Штук в месяц", false),
      RadioButton("rb2", "Штук в неделю", false),
      RadioButton("rb3", "Проценты", true),
      TextBox("edt5", "15"),
      Frame("Bevel6"),
      Label("Label36", "Цель", false),
      CheckBox("chk14", "Ежемесячное снятие", false, false),
      TextBox("edt7", "", false),
      CheckBox("chk16", "Прирост депозита (% в мес.)", false, false),
      Slider("TrackBar5", 10, 500, 50, false),
      TextBox("edt9", "50", false),
      CheckBox("chk15", "Финансовая цель", false, false),
      TextBox("edt8", "", false),
      Label("Label73", "Цель будет достигнута", false),
      Label("Label74", "через", false),
      Label("Label77", "888", false),
      Label("Label78", "Календарных дней", false),
      Label("Label37", "Условие"),
      CheckBox("chk13", "Риск на сделку (% от депозита)", false),
      Slider("TrackBar4", 5, 40, 10),
      TextBox("edt6", "10"),
      Frame("Bevel7"),
      Label("Label39", "неделя"),
      Button("Button6", "<--"),
      Label("Label38", "1 месяц"),
      Button("Button7", "-->"),
      Label("Label40", "Прибыль"),
      Label("Label41", "Потери"),
      Label("Label43", "ПП"),
      Label("Label44", "$"),
      Label("Label52", "$"),
      Label("Label47", "1"),
      Label("w1pp", "1"),
      Label("w1m", "1"),
      Label("w1mm", "1"),
      Label("Label48", "2"),
      Label("w2pp", "2"),
      Label("w2m", "2"),
      Label("w2mm", "2"),
      Label("Label50", "3"),
      Label("w3pp", "3"),
      Label("w3m", "3"),
      Label("w3mm", "3"),
      Label("Label51", "4"),
      Label("w4pp", "4"),
      Label("w4m", "4"),
      Label("w4mm", "4"),
      Label("Label70", "4"),
      Label("Label71", "4"),
      Label("Label72", "4"),
      Frame("Bevel8"),
      Frame("Bevel11"),
      Frame("Bevel10"),
      Frame("Bevel12"),
      Frame("Bevel13"),
      Frame("Bevel14"),
      Frame("Bevel9"),
      Frame("Bevel18"),
      Frame("Bevel16"),
      Frame("Bevel17"),
      Label("Label75", "Вывод"),
      Label("Label76", "0"),
      Button("Button8", "Расчитать"),
      Button("btn2", "reset"),
  };
  return controls;
}

// Each name must be that of a label in SimplePanelStartState; all five start there with the text
// "0".
const std::vector<std::string>& SimpleResultLabels() {
  static const std::vector<std::string> labels = {"Label23", "la1", "la2", "la3", "la4"};
  return labels;
}

const std::vector<std::string>& ManualResultLabels() {
  // The order is the four pp labels, then m, then mm, then Label70 to Label72, whereas the panel's
  // list keeps w1pp, w1m and w1mm together. All of them start with a digit from 1 to 4, so a text
  // other than "0" does not show that a result has been written.
  static const std::vector<std::string> labels = {"w1pp", "w2pp", "w3pp", "w4pp", "w1m", "w2m", "w3m", "w4m",
                                                  "w1mm", "w2mm", "w3mm", "w4mm", "Label70", "Label71", "Label72"};
  return labels;
}

}  // namespace tarvela
