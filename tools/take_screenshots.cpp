// Writes the README's pictures of the program, rendered on Qt's offscreen
// platform: the start panel, the About window, and each calculation panel
// after a run with the log widened. Usage: take_screenshots OUTPUT_FOLDER
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "app/fonts.h"
#include "app/form1.h"
#include "ui/message_boxes.h"
#include "calc/decimal_separator.h"
#include "calc/random_source.h"
#include "ui/about_window.h"
#include "ui/manual_panel.h"
#include "ui/simple_panel.h"

namespace {

// Notices and errors are not part of the pictures.
class SilentBoxes : public tarvela::MessagePresenter {
 public:
  void ShowError(QWidget*, const QString&) override {}
  void ShowNotice(QWidget*, const QString&) override {}
};

bool Save(QWidget& window, const QString& path) {
  QApplication::processEvents();
  const bool saved = window.grab().save(path);
  std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: take_screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  SilentBoxes boxes;
  tarvela::SetMessages(&boxes);
  tarvela::InstallWindowFonts();
  tarvela::SetDecimalSeparator(",");
  tarvela::ProgramRandomSource().set_clock([] { return 12345u; });

  tarvela::Form1 form1;
  tarvela::Form2 form2;
  form1.SetAboutWindow(&form2);
  form1.show();
  bool ok = Save(form1, out.filePath("start-panel.png"));
  form1.N7Click();
  ok = Save(form2, out.filePath("about-window.png")) && ok;
  form2.hide();

  form1.Button4Click();
  form1.Button2Click();  // widen to show the log
  const Ui::SimplePanel& simple = form1.simple_panel().ui();
  for (QCheckBox* box : {simple.chk6, simple.chk1, simple.chk2, simple.chk7}) box->setChecked(true);
  form1.simple_panel().Button1Click();
  ok = Save(form1, out.filePath("simple-panel.png")) && ok;

  form1.simple_panel().btn1Click();
  form1.N8Click();
  form1.Button5Click();
  form1.manual_panel().Button8Click();
  ok = Save(form1, out.filePath("manual-panel.png")) && ok;
  return ok ? 0 : 1;
}
