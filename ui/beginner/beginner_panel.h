// The beginner's panel: a few plain questions, and the answer in words and
// one small chart, from the outlook of the manual panel the answers stand
// for. The headline comes first; the N + 1 line and the sensible risk
// follow in the background, with a progress bar and "Отмена".
#pragma once

#include <QFrame>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

#include "calc/outlook/beginner_outlook.h"
#include "document/beginner_case.h"
#include "ui/outlook/outlook_job.h"
#include "ui_beginner_panel.h"

namespace tarvela {

class BeginnerFanPane;
class BeginnerJob;

class BeginnerPanel : public QObject {
  Q_OBJECT

 public:
  // Lays the panel's controls out on `frame`; `threads` for the outlooks
  // (0: one per core).
  explicit BeginnerPanel(QFrame* frame, unsigned threads = 0);
  ~BeginnerPanel() override;

  const Ui::BeginnerPanel& ui() const { return ui_; }

  // The questions as typed, and read: a CalcError names the first question
  // answered wrongly.
  BeginnerTexts Texts() const;
  BeginnerAnswers Answers() const;
  // Sets every question (an opened file, the remembered inputs); the answer
  // shown goes, as it no longer stands beside its inputs.
  void SetAnswers(const BeginnerAnswers& answers);

  // The answer shown, as far as it has come; none before the first and
  // after a question changed.
  const std::optional<BeginnerResult>& result() const { return result_; }
  // The headline's outlook, for the chart and the printout.
  const std::optional<OutlookOutcome>& fan() const { return fan_outcome_; }
  bool running() const { return job_ != nullptr; }
  // The chart as a picture, `width` pixels wide at `scale`; null without an
  // answer or a charts module.
  QImage FanPicture(int width, int scale) const;

  void AnswerClick();  // "Рассчитать"
  void CancelClick();
  void MoreClick();  // "Дополнительно" opens or closes
  void OtherSeedClick();
  void OutlookClick();   // "Подробный прогноз…"
  void ToManualClick();  // "Показать на ручной панели"

 protected:
  // The panel follows the window's height, and its answer the panel's.
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // "Подробный прогноз…" and "Показать на ручной панели" with the answers
  // read; the main window carries them on.
  void outlookWanted(const tarvela::BeginnerAnswers& answers);
  void manualWanted(const tarvela::BeginnerAnswers& answers);
  // The headline is shown, and the whole answer (or what was left of it).
  void headlineShown();
  void answerFinished();

 private:
  void Poll();
  void ShowRisk(int percent);
  void ShowAnswer();
  void ClearAnswer();
  void StopJob();
  void LayOutAnswerArea();
  void FitAnswerText();
  void FitToWindow();
  void EnsureFan();

  Ui::BeginnerPanel ui_;
  QFrame* owner_;
  unsigned threads_;
  std::unique_ptr<BeginnerJob> job_;
  QTimer poll_timer_;
  bool headline_shown_ = false;
  bool cancelled_ = false;
  std::optional<BeginnerResult> result_;
  std::optional<OutlookOutcome> fan_outcome_;
  BeginnerFanPane* fan_ = nullptr;  // a child of the chart's place, once loaded
  bool fan_tried_ = false;
  bool setting_ = false;  // SetAnswers is at work: no change is the user's
};

}  // namespace tarvela
