#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QShortcut>

#include "app/document_files.h"
#include "app/menu_access_keys.h"
#include "app/settings_link.h"
#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "calc/outlook/beginner_outlook.h"
#include "document/beginner_case.h"
#include "document/beginner_controls.h"
#include "document/case_line.h"
#include "document/document_line.h"
#include "document/table_panel.h"
#include "ui/about/about_window.h"
#include "ui/beginner/beginner_panel.h"
#include "ui/common/message_boxes.h"
#include "ui/common/outer_size.h"
#include "ui/common/window_placement.h"
#include "ui/help/help_window.h"
#include "ui/outlook/outlook_window.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/panel_document.h"
#include "ui/panels/simple_panel.h"
#include "ui/print/beginner_printout.h"
#include "ui/print/outlook_printout.h"
#include "ui/print/panel_printout.h"
#include "ui/print/print_preview.h"
#include "ui/print/printout_writer.h"
#include "ui/print/sweep_printout.h"
#include "ui/sweep/sweep_window.h"

namespace tarvela {

namespace {
constexpr int kStartWidth = 410;
constexpr int kStartHeight = 710;
constexpr int kWideWidth = 770;
constexpr int kNarrowWidth = 415;
// The source line of the beginner's outlook window says so after the panel.
const QString kByBeginnersAnswers = QStringLiteral("по ответам панели «Новичок на рынке»");
}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  ui_.setupUi(this);
  move(288, 117);  // it opens there, not centred, when it fits the screen
  // An ordinary top-level window (listed in the task bar, and the window
  // whose closing ends the program) that asks for a close button only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // It keeps its size and, where its frame fits the screen's available
  // area, the place it opens at; elsewhere it moves in as little as it
  // takes, so that the buttons at its bottom stay in reach. Its frame is
  // known only once the window manager has framed it.
  KeepSizeInsideScreen(*this);
  new FirstShowOuterSize(*this, QSize(kStartWidth, kStartHeight),
                         [this] { FitInsideScreen(*this, FrameExtra(*this)); });
  // Every other window and box comes back inside the screen each time it
  // shows.
  KeepWindowsInsideScreen();
  LeaveOffScreenFit(*this);
  new MenuAccessKeys(ui_.N1);
  new MenuAccessKeys(ui_.N5);

  ConnectHandler(ui_.Button2, &QPushButton::clicked, this, this, &MainWindow::Button2Click);
  ConnectHandler(ui_.Button3, &QPushButton::clicked, this, this, &MainWindow::Button3Click);
  ConnectHandler(ui_.Button4, &QPushButton::clicked, this, this, &MainWindow::Button4Click);
  ConnectHandler(ui_.Button5, &QPushButton::clicked, this, this, &MainWindow::Button5Click);
  ConnectHandler(ui_.N8, &QAction::triggered, this, this, &MainWindow::N8Click);
  ConnectHandler(ui_.N7, &QAction::triggered, this, this, &MainWindow::N7Click);
  ConnectHandler(ui_.N4, &QAction::triggered, this, this, &MainWindow::N4Click);
  ConnectHandler(ui_.actOutlook, &QAction::triggered, this, this, &MainWindow::OutlookClick);
  ConnectHandler(ui_.actRiskSweep, &QAction::triggered, this, this, &MainWindow::RiskSweepClick);
  ConnectHandler(ui_.N6, &QAction::triggered, this, this, &MainWindow::N6Click);
  ConnectHandler(ui_.N3, &QAction::triggered, this, this, &MainWindow::PrintClick);
  documents_ = new DocumentFiles(*this);
  FormCreate();
  // Moved in before it shows, while a place given is its frame's; again
  // once its frame is known.
  FitInsideScreen(*this, FrameExtra(*this));
  settings_ = new SettingsLink(*this);
}

MainWindow::~MainWindow() {
  // Gone before the panels, whose controls report their changes to it.
  delete documents_;
  // The window is going: a box that says the inputs were not kept has no
  // owner.
  RunHandler(nullptr, [this] {
    settings_->KeepInputs(simple_panel_ ? &simple_panel_->controls() : nullptr,
                          manual_panel_ ? &manual_panel_->controls() : nullptr, beginner_panel_.get());
  });
}

SimplePanel& MainWindow::simple_panel() {
  if (!simple_panel_) {
    simple_panel_ = std::make_unique<SimplePanel>(ui_.pnl2, ui_.mmo1);
    WatchInputs(ui_.pnl2, this, [this] { InputsChanged(); });
    documents_->WatchPanel(*ui_.pnl2, PanelKind::kSimple);
  }
  return *simple_panel_;
}

ManualPanel& MainWindow::manual_panel() {
  if (!manual_panel_) {
    manual_panel_ = std::make_unique<ManualPanel>(ui_.pnl4, ui_.mmo1);
    WatchInputs(ui_.pnl4, this, [this] { InputsChanged(); });
    documents_->WatchPanel(*ui_.pnl4, PanelKind::kManual);
  }
  return *manual_panel_;
}

BeginnerPanel& MainWindow::beginner_panel() {
  if (!beginner_panel_) {
    // In the calculation panels' place, with their bevel; hidden until
    // Button3 brings it to the front.
    beginner_frame_ = new QFrame(ui_.centralwidget);
    beginner_frame_->hide();
    beginner_panel_ = std::make_unique<BeginnerPanel>(beginner_frame_);
    // A form sizes its own top widget but leaves its place: the place is
    // the calculation panels', as the window's form lays them out.
    beginner_frame_->setGeometry(ui_.pnl2->geometry());
    connect(beginner_panel_.get(), &BeginnerPanel::manualWanted, this, [this](const BeginnerAnswers& answers) {
      RunHandler(this, [this, &answers] { ShowOnManualPanel(answers); });
    });
    connect(beginner_panel_.get(), &BeginnerPanel::outlookWanted, this, [this](const BeginnerAnswers& answers) {
      RunHandler(this, [this, &answers] { ShowBeginnerOutlook(answers); });
    });
    WatchInputs(beginner_frame_, this, [this] { BeginnerChanged(); });
    // The remembered answers are set before the panel has a file to differ
    // from.
    settings_->RestoreBeginner(*beginner_panel_);
    documents_->WatchPanel(*beginner_frame_, PanelKind::kBeginner);
  }
  return *beginner_panel_;
}

bool MainWindow::BeginnerInFront() const { return beginner_frame_ != nullptr && !beginner_frame_->isHidden(); }

void MainWindow::ShowOnManualPanel(const BeginnerAnswers& answers) {
  manual_panel();
  ApplyDocument(ManualLineFor(answers), CalculationMode::kManual, ui_.pnl4);
  manual_panel_->MarkResultsEarlier(
      QStringLiteral("Результат расчёта по данным, которые были на панели до переноса ответов панели «Новичок на "
                     "рынке». «Расчитать» посчитает по перенесённым данным."));
  Button5Click();
}

void MainWindow::ShowBeginnerOutlook(const BeginnerAnswers& answers) {
  const OutlookSettings settings = BeginnerSettings(answers);
  if (!beginner_outlook_window_) {
    beginner_mapped_ = std::make_unique<TablePanel>();
    beginner_outlook_window_ = MakeOutlookWindow();
    beginner_outlook_window_->SetPanelNote(kByBeginnersAnswers);
  }
  // The manual panel the answers stand for, whose case line the outlook's
  // saved files carry; the figures are that panel's.
  beginner_mapped_->Reset();
  ReadCaseLine(ManualLineFor(answers), *beginner_mapped_);
  beginner_outlook_window_->ShowOutlookOf(
      *beginner_mapped_, CalculationMode::kManual, BeginnerSnapshot(ManualStartModel(), answers), settings,
      kByBeginnersAnswers, DocumentLine(*beginner_mapped_, CalculationMode::kManual, DecimalSeparator(), settings));
}

void MainWindow::BeginnerChanged() {
  if (!beginner_mapped_) return;
  beginner_mapped_->Reset();
  // Answers that do not read stand for no panel: the start state's, which
  // no answers give, marks the figures too.
  try {
    ReadCaseLine(ManualLineFor(beginner_panel_->Answers()), *beginner_mapped_);
  } catch (const CalcError&) {
    beginner_mapped_->Reset();
  }
  beginner_outlook_window_->CheckInputs();
}

void MainWindow::FormCreate() {
  SetOuterHeight(kStartHeight);
  SetOuterWidth(kStartWidth);
  ui_.pnl4->move(ui_.pnl4->x(), 4);
  ui_.pnl4->move(4, ui_.pnl4->y());
  // The title and the captions come from the form's layout.
}

int MainWindow::OuterWidth() const { return frameGeometry().width(); }

void MainWindow::SetOuterWidth(int width) { SetOuterSize(*this, QSize(width, frameGeometry().height())); }

void MainWindow::SetOuterHeight(int height) { SetOuterSize(*this, QSize(frameGeometry().width(), height)); }

void MainWindow::Button2Click() {
  if (OuterWidth() == kWideWidth) {
    SetOuterWidth(kNarrowWidth);
    ui_.Button2->setText(QStringLiteral(">"));
  } else {
    SetOuterWidth(kWideWidth);
    ui_.Button2->setText(QStringLiteral("<"));
  }
  // The log shows on a narrow screen too.
  KeepInsideScreen(*this);
}

void MainWindow::Button3Click() {
  beginner_panel();
  beginner_frame_->show();
  ui_.pnl2->hide();
  ui_.pnl3->hide();
  ui_.pnl4->hide();
  EnableOutlook();
}

void MainWindow::Button4Click() {
  simple_panel();
  if (beginner_frame_ != nullptr) beginner_frame_->hide();
  ui_.pnl2->show();
  ui_.pnl3->hide();
  ui_.pnl4->hide();
  EnableOutlook();
}

void MainWindow::Button5Click() {
  manual_panel();
  if (beginner_frame_ != nullptr) beginner_frame_->hide();
  ui_.pnl2->hide();
  ui_.pnl3->hide();
  ui_.pnl4->show();
  EnableOutlook();
}

void MainWindow::N8Click() {
  if (beginner_frame_ != nullptr) beginner_frame_->hide();
  ui_.pnl2->hide();
  ui_.pnl3->show();
  // From the manual-mode panel the start panel must come to the front too.
  ui_.pnl4->hide();
  EnableOutlook();
}

void MainWindow::N7Click() {
  // Made when first asked for: the program starts sooner without it. A
  // window of its own, not a child of this one.
  if (!about_window_) {
    about_window_ = std::make_unique<AboutWindow>();
    InstallHelpKey(*about_window_, QStringLiteral("index"));
  }
  about_window_->show();
  about_window_->raise();
  about_window_->activateWindow();
}

void MainWindow::N4Click() {
  // Changes to a file are not lost without a question; nothing else asks.
  if (documents_->MayLoseChanges()) QApplication::quit();
}

void MainWindow::EnableOutlook() {
  const bool calculation = !ui_.pnl2->isHidden() || !ui_.pnl4->isHidden();
  // The beginner's panel is saved and printed, its outlook is its own.
  const bool document = calculation || BeginnerInFront();
  ui_.actOutlook->setEnabled(calculation);
  ui_.actRiskSweep->setEnabled(calculation);
  ui_.actSave->setEnabled(document);
  ui_.actSaveAs->setEnabled(document);
  ui_.N3->setEnabled(document);
  documents_->ShowTitle();  // the file of the panel now in front
  if (sweep_window_ != nullptr && sweep_window_->isVisible()) {
    if (!ui_.pnl4->isHidden()) sweep_window_->FollowPanel(*ui_.pnl4, CalculationMode::kManual);
    if (!ui_.pnl2->isHidden()) sweep_window_->FollowPanel(*ui_.pnl2, CalculationMode::kSimple);
  }
  // An open outlook window follows the calculation panel in front.
  if (outlook_window_ == nullptr || !outlook_window_->isVisible()) return;
  if (!ui_.pnl4->isHidden()) {
    outlook_window_->FollowPanel(manual_panel().controls(), CalculationMode::kManual);
  } else if (!ui_.pnl2->isHidden()) {
    outlook_window_->FollowPanel(simple_panel().controls(), CalculationMode::kSimple);
  }
}

void MainWindow::InputsChanged() {
  // The outlook's figures say when the panel they were played from changed.
  if (outlook_window_ != nullptr) outlook_window_->CheckInputs();
}

std::unique_ptr<OutlookWindow> MainWindow::MakeOutlookWindow() {
  auto window = std::make_unique<OutlookWindow>(this);
  InstallHelpKey(*window, QStringLiteral("outlook"));
  // Ctrl+P prints the outlook window while it has the keyboard.
  window->addAction(ui_.N3);
  settings_->ApplyTo(*window);
  return window;
}

OutlookWindow& MainWindow::EnsureOutlookWindow() {
  if (!outlook_window_) {
    outlook_window_ = MakeOutlookWindow();
    documents_->WatchOutlook(*outlook_window_);
  }
  return *outlook_window_;
}

void MainWindow::OutlookClick() {
  EnsureOutlookWindow();
  if (!ui_.pnl4->isHidden()) {
    outlook_window_->ShowFor(manual_panel().controls(), CalculationMode::kManual);
  } else if (!ui_.pnl2->isHidden()) {
    outlook_window_->ShowFor(simple_panel().controls(), CalculationMode::kSimple);
  }
}

void MainWindow::RiskSweepClick() {
  if (!sweep_window_) {
    sweep_window_ = std::make_unique<SweepWindow>(this);
    InstallHelpKey(*sweep_window_, QStringLiteral("sweep"));
    settings_->ApplyTo(*sweep_window_);
    // Ctrl+P prints the sweep window while it has the keyboard.
    sweep_window_->addAction(ui_.N3);
    // A point's full outlook opens in the outlook window, bound to the panel
    // the point was played from.
    connect(sweep_window_.get(), &SweepWindow::outlookWanted, this,
            [this](const PanelSnapshot& point, CalculationMode mode, const OutlookSettings& settings,
                   const QString& what, const std::string& document) {
              const Panel& live =
                  mode == CalculationMode::kManual ? manual_panel().controls() : simple_panel().controls();
              EnsureOutlookWindow().ShowOutlookOf(live, mode, point, settings, what, document);
            });
  }
  if (!ui_.pnl4->isHidden()) {
    sweep_window_->ShowFor(*ui_.pnl4, CalculationMode::kManual);
  } else if (!ui_.pnl2->isHidden()) {
    sweep_window_->ShowFor(*ui_.pnl2, CalculationMode::kSimple);
  }
}

void MainWindow::N6Click() {
  if (!ui_.pnl4->isHidden()) {
    ShowHelp(QStringLiteral("manual"));
  } else if (!ui_.pnl2->isHidden()) {
    ShowHelp(QStringLiteral("simple"));
  } else if (BeginnerInFront()) {
    ShowHelp(QStringLiteral("beginner"));
  } else {
    ShowHelp(QStringLiteral("start"));
  }
}

void MainWindow::ShowHelp(const QString& section) {
  if (!help_window_) help_window_ = std::make_unique<HelpWindow>(this);
  help_window_->ShowSection(section);
}

void MainWindow::InstallHelpKey(QWidget& window, const QString& section) {
  // The windows know nothing of the help; the key is theirs, the help ours.
  new QShortcut(QKeySequence(Qt::Key_F1), &window, this, [this, section] { ShowHelp(section); });
}

void MainWindow::PrintClick() {
  const QString name = DocumentName(documents_->current());
  const QDateTime now = QDateTime::currentDateTime();
  if (outlook_window_ != nullptr && QApplication::activeWindow() == outlook_window_.get()) {
    PrintWithPreview(outlook_window_.get(), *OutlookPrintout(*outlook_window_, name, now), name);
  } else if (beginner_outlook_window_ != nullptr && QApplication::activeWindow() == beginner_outlook_window_.get()) {
    PrintWithPreview(beginner_outlook_window_.get(), *OutlookPrintout(*beginner_outlook_window_, name, now), name);
  } else if (sweep_window_ != nullptr && QApplication::activeWindow() == sweep_window_.get()) {
    PrintWithPreview(sweep_window_.get(), *SweepPrintout(*sweep_window_, name, now), name);
  } else if (!ui_.pnl4->isHidden()) {
    PrintWithPreview(
        this, *PanelPrintout(*ui_.pnl4, CalculationMode::kManual, manual_panel().last_run(), *ui_.mmo1, name, now),
        name);
  } else if (!ui_.pnl2->isHidden()) {
    PrintWithPreview(
        this, *PanelPrintout(*ui_.pnl2, CalculationMode::kSimple, simple_panel().last_run(), *ui_.mmo1, name, now),
        name);
  } else if (BeginnerInFront()) {
    PrintWithPreview(this, *BeginnerPrintout(beginner_panel(), name, now), name);
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A failed save shows its box and keeps the window, as "Отмена" does.
  bool may_close = false;
  RunHandler(this, [this, &may_close] { may_close = documents_->MayLoseChanges(); });
  if (!may_close) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
  QApplication::quit();
}

}  // namespace tarvela
