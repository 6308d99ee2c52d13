// The main window: the start panel, the two calculation panels in the same
// place (one in front at a time), the log to their right, the narrow button
// that widens the window to show the log, and the menu.
#pragma once

#include <QMainWindow>
#include <memory>

#include "ui_main_window.h"

namespace tarvela {

class AboutWindow;
class DocumentFiles;
class HelpWindow;
class SettingsLink;
class OutlookWindow;
class SweepWindow;
class SimplePanel;
class ManualPanel;
class BeginnerPanel;
class TablePanel;
struct BeginnerAnswers;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The window's outer size, frame included.
  int OuterWidth() const;
  void SetOuterWidth(int width);
  void SetOuterHeight(int height);

  const Ui::Form1& ui() const { return ui_; }
  // The calculation panels' controls are laid out the first time a panel is
  // needed: the program starts on the start panel, and starts sooner so.
  SimplePanel& simple_panel();
  ManualPanel& manual_panel();
  // The beginner's panel, laid out the first time Button3 is pressed.
  BeginnerPanel& beginner_panel();
  // Its frame once made (nullptr before).
  QFrame* beginner_frame() const { return beginner_frame_; }
  bool BeginnerInFront() const;

  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void N8Click();  // "&Первоначальное меню": the start panel in front
  void N7Click();  // "&О программе": the About window
  // The About window once it has been opened; F1 there opens the help.
  AboutWindow* about_window() const { return about_window_.get(); }
  void N4Click();  // "&Выход": the program ends
  // "&Прогноз по текущим параметрам…": the outlook of the panel in front.
  void OutlookClick();
  // "Подбор &риска…": the risk sweep of the panel in front.
  void RiskSweepClick();
  // "&Помощь" (F1): the help at the section of the panel in front.
  void N6Click();
  // The help window at `section` ("NAME" or "NAME#ANCHOR" of a help page).
  void ShowHelp(const QString& section);
  // F1 in `window` opens the help at `section`.
  void InstallHelpKey(QWidget& window, const QString& section);
  // The help window once it has been opened.
  HelpWindow* help_window() const { return help_window_.get(); }
  // "&Печать": the outlook window when it is the active window, otherwise
  // the calculation panel or the beginner's panel in front, in a print
  // preview.
  void PrintClick();

  // The outlook window once it has been opened, and made when first needed.
  OutlookWindow* outlook_window() const { return outlook_window_.get(); }
  OutlookWindow& EnsureOutlookWindow();
  // The outlook of the beginner's answers ("Подробный прогноз…"), a window
  // of its own once opened: its fields and figures are not the manual
  // panel's, whose file holds that window's settings.
  OutlookWindow* beginner_outlook_window() const { return beginner_outlook_window_.get(); }
  // The risk sweep window once it has been opened.
  SweepWindow* sweep_window() const { return sweep_window_.get(); }
  // Saving and opening calculations.
  DocumentFiles& documents() { return *documents_; }
  // The program's settings and "&Параметры".
  SettingsLink& settings() { return *settings_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  // The outlook is there for a calculation panel in front.
  void EnableOutlook();
  // An input of a calculation panel changed.
  void InputsChanged();
  // The beginner's answers on the manual panel, set as a document sets it.
  void ShowOnManualPanel(const BeginnerAnswers& answers);
  // The outlook window on the beginner's answers.
  void ShowBeginnerOutlook(const BeginnerAnswers& answers);
  // The beginner's question changed: the manual panel the answers stand
  // for follows, for the outlook of the answers to say its figures are
  // the earlier answers'.
  void BeginnerChanged();
  // An outlook window made as the main window makes them: F1, Ctrl+P and
  // the program's settings.
  std::unique_ptr<OutlookWindow> MakeOutlookWindow();

  Ui::Form1 ui_;
  std::unique_ptr<SimplePanel> simple_panel_;
  std::unique_ptr<ManualPanel> manual_panel_;
  QFrame* beginner_frame_ = nullptr;  // a child, made with the panel
  std::unique_ptr<BeginnerPanel> beginner_panel_;
  std::unique_ptr<OutlookWindow> outlook_window_;  // created when first asked for
  std::unique_ptr<SweepWindow> sweep_window_;      // likewise
  std::unique_ptr<HelpWindow> help_window_;        // likewise
  std::unique_ptr<AboutWindow> about_window_;      // likewise
  DocumentFiles* documents_;                       // a child
  SettingsLink* settings_;                         // a child
  // The manual panel the beginner's answers stand for, as they were last
  // read, and the outlook window bound to it, made when first asked for.
  std::unique_ptr<TablePanel> beginner_mapped_;
  std::unique_ptr<OutlookWindow> beginner_outlook_window_;
};

}  // namespace tarvela
