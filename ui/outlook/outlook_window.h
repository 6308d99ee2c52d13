// The outlook window: the panel's month played over thousands of loss
// scatters, and over several months in a row with a monthly withdrawal. The
// user sets the runs, months, seed, withdrawal and an optional goal, starts
// the outlook, which runs off the window thread on every core with a
// progress bar and a cancel button, and reads the figures, the fan chart and
// the histogram; all can be saved. The figures on screen are always those of
// the last finished outlook of the panel the window names; while a newer
// one runs, or after it was cancelled or failed, they say they are the
// previous one, and once the fields or the panel differ from the inputs
// they were played from, they say that too.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

#include "calc/month/panel.h"
#include "calc/outlook/outlook.h"
#include "calc/outlook/panel_snapshot.h"
#include "ui/outlook/outlook_charts_pane.h"
#include "ui/outlook/outlook_job.h"
#include "ui_outlook_window.h"

namespace tarvela {

class OutlookWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own that `owner` keeps and destroys.
  explicit OutlookWindow(QWidget* owner);
  ~OutlookWindow() override;

  // Binds the window to the panel in front, which an outlook reads when it
  // starts, and brings the window to the front; the figures and fields of
  // the panel left are kept, and that panel's own come back with it.
  // A running outlook keeps its panel. The panel must live as long as this
  // window or until the next call.
  void ShowFor(const Panel& panel, CalculationMode mode);
  // The same panel change without showing the window: the main window's
  // panel in front changed while this one is open.
  void FollowPanel(const Panel& panel, CalculationMode mode);

  // Shows the window for `live` as ShowFor does and starts the outlook of
  // `panel`, a copy of it with one value changed (`what` says which), with
  // those settings, which the fields then show; `document` is that copy's
  // case line, which the saved files carry.
  void ShowOutlookOf(const Panel& live, CalculationMode mode, PanelSnapshot panel, const OutlookSettings& settings,
                     const QString& what, std::string document);

  const Ui::OutlookWindow& ui() const { return ui_; }
  // What the source line says after the panel's name for the outlooks
  // started here ("по ответам панели «Новичок на рынке»": a window bound to
  // the panel those answers stand for).
  void SetPanelNote(const QString& note) { panel_note_ = note; }
  // Both charts; null when the charts module could not be loaded.
  OutlookChartsPane* charts() const { return charts_; }

  // What "Рассчитать прогноз" and "Отмена" do.
  void StartClick();
  void CancelClick();
  bool running() const { return job_ != nullptr; }
  // The last finished outlook of the panel named; null before the first.
  const OutlookOutcome* outcome() const { return outcome_ ? &*outcome_ : nullptr; }
  // The case line of that outlook: the panel's inputs and the settings it
  // was played from.
  const std::string& document() const { return document_; }
  // Whether the fields or the panel now differ from the inputs the figures
  // shown were played from (false while none are shown).
  bool inputs_changed() const { return outcome_ && inputs_changed_; }
  // Tells the figures whether the fields and the panel still hold their
  // inputs; the main window calls it when a panel's input changes.
  void CheckInputs();

  // The settings typed in, as an outlook would take them (refused with the
  // error box as "Рассчитать прогноз" refuses them); and settings put into
  // the fields, the seed only `with_seed`.
  OutlookSettings Settings();
  void SetSettings(const OutlookSettings& settings, bool with_seed);

  // From the program's settings: the runs and months the fields start with
  // (a field still showing the default before takes the new one) and the
  // threads the outlooks from now on play on (0: one per core).
  void SetDefaults(uint32_t runs, uint32_t months, unsigned threads);
  unsigned threads() const { return threads_; }

  // The savers behind the buttons, with the file chosen; false when there is
  // nothing to save. Each file carries the document of the outlook it shows.
  // A file that cannot be written throws CalcError saying why, and the file
  // on disk stays as it was.
  bool SaveFiguresCsv(const QString& path);
  bool SaveRunsCsv(const QString& path);
  bool SaveChartsPng(const QString& path);
  bool SaveChartsSvg(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void StartJob(PanelSnapshot snapshot, const OutlookSettings& settings, std::string document);
  void Poll();
  void Finish();
  void StopJob();
  void SetRunning(bool running);
  void ShowFigures();
  void ClearFigures();
  // The figures box and the goal: "—", extra lines hidden.
  void ClearSummary();
  // Says whether the figures on screen are those of an outlook before the
  // last one started (shown only when there are figures).
  void MarkPrevious(bool previous);
  void ShowMark();
  // A panel's last outlook and its fields, put aside while another panel
  // is in front.
  struct KeptOutlook {
    std::optional<OutlookOutcome> outcome;
    std::string document, inputs;
    QString source, status;
    int progress = 0, progress_maximum = 0;
    bool previous = false;
    bool of_copy = false;
    QStringList fields;  // runs, months, seed, withdrawal, goal
    bool goal_checked = false;
  };
  void KeepOutlook();
  void BringBackOutlook();
  // Shows the window, in front.
  void Bring();
  // Figures of a copy of the panel are judged by the copy from now on.
  void SettleCopy();
  // The live panel's case line with the settings typed in; none while a
  // field holds no allowed value.
  std::optional<std::string> LiveInputs();
  // "Панель: «NAME»", and the note when there is one.
  QString PanelLine() const;
  void FitTableWidth();
  void FitMinimumSize();
  void DrawCharts();
  void SaveWithDialog(const QString& caption, const QString& filter, const QString& suffix,
                      bool (OutlookWindow::*save)(const QString&));
  // What a saved picture of the charts shows: the source and the settings
  // of the figures on screen.
  QString PictureCaption() const;

  Ui::OutlookWindow ui_;
  OutlookChartsPane* charts_ = nullptr;  // a child; null when the charts module is missing
  const Panel* panel_ = nullptr;
  CalculationMode mode_ = CalculationMode::kSimple;
  std::unique_ptr<OutlookJob> job_;
  std::optional<OutlookOutcome> outcome_;
  std::string document_;                // the case line of outcome_
  std::string running_document_;        // of the outlook running
  std::string inputs_;                  // the live panel and fields when outcome_ started
  std::string running_inputs_;          // likewise of the outlook running
  QString source_, running_source_;     // what the source line said of outcome_ and of the one running
  bool previous_ = false;               // a later outlook started and has not replaced outcome_
  bool inputs_changed_ = false;         // the live panel or fields differ from inputs_
  bool placed_ = false;                 // placed inside the screen at its first show
  QPointer<QWidget> focus_before_run_;  // where the keyboard was when an outlook started
  QTimer poll_timer_;
  QElapsedTimer elapsed_;
  QString default_runs_, default_months_;  // as the fields showed them at start
  unsigned threads_ = 0;
  // The last outlooks of the panels not in front.
  std::map<CalculationMode, KeptOutlook> kept_;
  // outcome_ (and the one running) was played from a copy of the live panel
  // with one value changed; inputs_ is the live panel's line as asked.
  bool of_copy_ = false, running_of_copy_ = false;
  QString panel_note_;
};

}  // namespace tarvela
