// The risk sweep ("Подбор риска"): one number of the panel in front played
// at a range of values, each value an outlook of its own on the same seeds.
// The user picks the field by its caption, the range, the outlook's
// settings and a limit on a bad outcome; the points are drawn and listed
// as they finish, and the largest value whose share of bad runs stays
// within the limit is shown. A point's full outlook opens in the outlook
// window (the main window wires that); the table and chart can be saved.
#pragma once

#include <QFrame>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/outlook/outlook.h"
#include "calc/outlook/sweep.h"
#include "calc/outlook/sweep_pick.h"
#include "ui/panels/typed_value_panel.h"
#include "ui/sweep/sweep_chart_pane.h"
#include "ui/sweep/sweep_job.h"
#include "ui_sweep_window.h"

namespace tarvela {

class SweepWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SweepWindow(QWidget* owner);
  ~SweepWindow() override;

  // Binds the window to the panel in front (its frame, pnl2 or pnl4, which
  // must outlive the window or live until the next call) and shows it.
  void ShowFor(const QFrame& panel, CalculationMode mode);
  // The same without showing: the panel in front changed. A running sweep
  // keeps its panel.
  void FollowPanel(const QFrame& panel, CalculationMode mode);

  const Ui::SweepWindow& ui() const { return ui_; }
  SweepChartPane* chart() const { return chart_; }

  void StartClick();
  void CancelClick();
  bool running() const { return job_ != nullptr; }
  // The points of the last sweep, done so far; the pick among them.
  const std::vector<SweepPoint>& points() const { return points_; }
  std::optional<size_t> pick() const { return pick_; }
  // Asks for point i's full outlook (outlookWanted).
  void OpenPoint(size_t index);

  // From the program's settings: the runs and months the fields start with
  // (a field still showing the default before takes the new one) and the
  // threads the sweeps from now on play on (0: one per core).
  void SetDefaults(uint32_t runs, uint32_t months, unsigned threads);
  unsigned threads() const { return threads_; }

  // As the outlook's savers: false when there is nothing to save; throws
  // CalcError when the file cannot be written.
  bool SaveCsv(const QString& path);
  bool SavePng(const QString& path);
  bool SaveSvg(const QString& path);

 signals:
  // The outlook of the live panel with one value entered (`what` says which).
  void outlookWanted(const PanelSnapshot& panel, CalculationMode mode, const OutlookSettings& settings,
                     const QString& what, const std::string& document);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Sweep {
    std::string control;
    QString caption;
    std::vector<std::string> values;
    std::vector<double> numbers;
    std::vector<PanelSnapshot> panels;
    std::vector<std::string> documents;  // each panel's case line
    OutlookSettings settings;
    std::optional<double> panel_value;
  };

  // The fields the panel offers now; false when the chosen one is gone
  // (the first is chosen then).
  bool FillInputs();
  void InputChosen();
  // What the live panel holds in the chosen field, and the tick it is played with.
  void ShowPanelValue();
  // The values typed into "От", "До" and "Шаг" for the chosen input.
  std::vector<std::string> ReadValues(const TypedInput& input);
  unsigned ReadDrawdown();
  double ReadLimit();
  void Poll();
  void Finish();
  void StopJob();
  void SetRunning(bool running);
  void ShowPoints();
  // The table as wide as its columns, the window's minimum grown to hold it.
  void FitTableWidth();
  void SaveWithDialog(const QString& filter, const QString& suffix, bool (SweepWindow::*save)(const QString&));
  // What a saved picture of the chart shows: the panel, the field and its
  // values, and the settings the sweep was played with.
  QString PictureCaption() const;

  Ui::SweepWindow ui_;
  SweepChartPane* chart_ = nullptr;  // a child; null when the charts module is missing
  const QFrame* panel_ = nullptr;
  CalculationMode mode_ = CalculationMode::kSimple;
  std::unique_ptr<TypedValuePanel> scratch_;
  std::vector<TypedInput> inputs_;
  std::unique_ptr<SweepJob> job_;
  std::optional<Sweep> sweep_;  // the last one started
  std::vector<SweepPoint> points_;
  std::optional<size_t> pick_;
  bool placed_ = false;
  QTimer poll_timer_;
  QString default_runs_, default_months_;  // as the fields showed them at start
  unsigned threads_ = 0;
};

}  // namespace tarvela
