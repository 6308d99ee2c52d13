/*
 * Turns the typed questions into an answer in words and a small chart, and keeps that answer in
 * step with the questions. AnswerClick reads the questions and starts a BeginnerJob; a timer then
 * runs Poll, which shows the headline as soon as it is ready and the whole answer once the job has
 * finished. A changed question goes through ClearAnswer, which also drops a running job. job_,
 * result_, cancelled_ and headline_shown_ together tell how far the answer has come, and
 * ShowAnswer words its closing lines by them. The rest fits the panel and its answer area to the
 * window.
 */
#include "ui/beginner/beginner_panel.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "calc/outlook/beginner_words.h"
#include "ui/beginner/beginner_fan_pane.h"
#include "ui/beginner/beginner_job.h"
#include "ui/common/message_boxes.h"
#include "ui/outlook/outlook_settings_fields.h"

namespace tarvela {

namespace {

// The order must match the combo box: Texts turns the current index into months through this
// table, and SetAnswers searches it for the way back.
constexpr std::array<int32_t, 4> kMonths = {1, 3, 6, 12};  // bgnMonths' items

// Where the answer starts, below the questions, with "Дополнительно"
// closed and open; it reaches down to the panel's foot, and scrolls, text,
// chart and buttons together, when they need more room.
constexpr int kAnswerClosedTop = 328;
constexpr int kAnswerOpenTop = 492;
constexpr int kAnswerLeft = 4, kAnswerWidth = 369, kAnswerFoot = 4;
// The panel's height as the form lays it out: it grows with the window,
// never below it.
constexpr int kPanelHeight = 657;
constexpr int kPanelFoot = 5;

// The slider's word: up to 2 % careful, up to 5 % moderate, above risky
// (the bounds the answer's words also go by).
QString RiskWord(int percent) {
  if (percent <= kCautiousRisk) return QStringLiteral("осторожно");
  if (percent <= kModerateRisk) return QStringLiteral("умеренно");
  return QStringLiteral("рискованно");
}

// Escaped, so that a "<" or "&" in the words shows as itself and is not read as markup.
QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// Dark enough to read as text on white.
const char* VerdictColour(Verdict verdict) {
  switch (verdict) {
    case Verdict::kGreen: return "#1b7a2b";
    case Verdict::kYellow: return "#a07000";
    case Verdict::kRed: return "#c62828";
  }
  return "#000000";
}

// Enter in a question asks for the answer, Escape stops a running one.
class QuestionKeys final : public QObject {
 public:
  QuestionKeys(BeginnerPanel& panel, QWidget* owner) : QObject(&panel), panel_(panel), owner_(owner) {}

 protected:
  // Returning true swallows the key. Escape is taken only while a job runs; otherwise it goes on
  // to the widget, as other keys do.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Reading the answers can throw a CalcError, which must become an error box here and not
      // travel into Qt's event loop.
      RunHandler(owner_, [this] { panel_.AnswerClick(); });
      return true;
    }
    if (key == Qt::Key_Escape && panel_.running()) {
      panel_.CancelClick();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  BeginnerPanel& panel_;
  QWidget* owner_;
};

}  // namespace

BeginnerPanel::BeginnerPanel(QFrame* frame, unsigned threads) : QObject(frame), owner_(frame), threads_(threads) {
  ui_.setupUi(frame);
  poll_timer_.setInterval(50);
  connect(&poll_timer_, &QTimer::timeout, this, &BeginnerPanel::Poll);
  ConnectHandler(ui_.bgnAnswerButton, &QPushButton::clicked, this, owner_, &BeginnerPanel::AnswerClick);
  ConnectHandler(ui_.bgnCancel, &QPushButton::clicked, this, owner_, &BeginnerPanel::CancelClick);
  ConnectHandler(ui_.bgnMore, &QToolButton::toggled, this, owner_, &BeginnerPanel::MoreClick);
  ConnectHandler(ui_.bgnOtherSeed, &QPushButton::clicked, this, owner_, &BeginnerPanel::OtherSeedClick);
  ConnectHandler(ui_.bgnOutlook, &QPushButton::clicked, this, owner_, &BeginnerPanel::OutlookClick);
  ConnectHandler(ui_.bgnToManual, &QPushButton::clicked, this, owner_, &BeginnerPanel::ToManualClick);
  connect(ui_.bgnRisk, &QSlider::valueChanged, this, &BeginnerPanel::ShowRisk);
  // valueChanged fires only on a change, so the value the form starts with has to be shown by
  // hand.
  ShowRisk(ui_.bgnRisk->value());

  // An answer stands only beside the questions that made it.
  const auto changed = [this] {
    if (!setting_) ClearAnswer();
  };
  // One filter object serves all the questions and the answer's text; as a child of the panel it
  // goes when the panel goes.
  auto* keys = new QuestionKeys(*this, owner_);
  // Every box on the panel is a question: none can be left out.
  for (QLineEdit* box : frame->findChildren<QLineEdit*>()) {
    connect(box, &QLineEdit::textChanged, this, changed);
    box->installEventFilter(keys);
  }
  connect(ui_.bgnMonths, &QComboBox::currentIndexChanged, this, changed);
  ui_.bgnMonths->installEventFilter(keys);
  connect(ui_.bgnRisk, &QSlider::valueChanged, this, changed);
  ui_.bgnRisk->installEventFilter(keys);
  ui_.bgnAnswerText->installEventFilter(keys);
  // The answer's text as tall as it is: the answer area alone scrolls.
  connect(ui_.bgnAnswerText->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &BeginnerPanel::FitAnswerText);
  FitAnswerText();
  frame->installEventFilter(this);
  if (frame->parentWidget() != nullptr) frame->parentWidget()->installEventFilter(this);
  LayOutAnswerArea();
}

bool BeginnerPanel::eventFilter(QObject* watched, QEvent* event) {
  // A resize of the parent makes FitToWindow resize the frame, and the frame's own resize event
  // then brings control back here to lay out the answer area.
  if (watched == owner_ && event->type() == QEvent::Resize) LayOutAnswerArea();
  if ((watched == owner_ && event->type() == QEvent::Show) ||
      (watched == owner_->parentWidget() && event->type() == QEvent::Resize)) {
    FitToWindow();
  }
  return QObject::eventFilter(watched, event);
}

// With the frame at y = 10 in a place 900 high, the height becomes max(657, 900 - 10 - 5) = 885;
// in a place 600 high it stays 657 and runs past the foot.
void BeginnerPanel::FitToWindow() {
  const QWidget* place = owner_->parentWidget();
  if (place == nullptr) return;
  // Down to the window's foot, with the room the panels' place leaves
  // below the panels.
  owner_->resize(owner_->width(), std::max(kPanelHeight, place->height() - owner_->y() - kPanelFoot));
}

void BeginnerPanel::FitAnswerText() {
  QTextBrowser* text = ui_.bgnAnswerText;
  const int lines = 3 * text->fontMetrics().lineSpacing();  // room for the hint before an answer
  // Rounded up, as a document's height can be fractional and the last line would otherwise lose
  // part of a pixel.
  const int height = static_cast<int>(std::ceil(text->document()->size().height()));
  text->setFixedHeight(std::max(lines, height) + 2 * text->frameWidth());
}

// Defined here, where BeginnerJob is a complete type, as the header only declares it and job_
// needs its destructor. A job still running is cancelled and waited for.
BeginnerPanel::~BeginnerPanel() = default;

BeginnerTexts BeginnerPanel::Texts() const {
  BeginnerTexts texts;
  texts.deposit = ui_.bgnDeposit->text().toStdString();
  texts.trades_a_day = ui_.bgnTrades->text().toStdString();
  texts.win_points = ui_.bgnWin->text().toStdString();
  texts.loss_points = ui_.bgnLoss->text().toStdString();
  texts.losing_in_ten = ui_.bgnLosing->text().toStdString();
  texts.risk_percent = std::to_string(ui_.bgnRisk->value());
  // The index is -1 when no item is selected; the text then stays empty. Index 2 gives "6".
  const int month = ui_.bgnMonths->currentIndex();
  texts.months = month >= 0 && month < static_cast<int>(kMonths.size())
                     ? std::to_string(kMonths[static_cast<size_t>(month)])
                     : std::string();
  texts.point_value = ui_.bgnPointValue->text().toStdString();
  texts.margin = ui_.bgnMargin->text().toStdString();
  texts.withdrawal = ui_.bgnWithdrawal->text().toStdString();
  texts.seed = ui_.bgnSeed->text().toStdString();
  return texts;
}

BeginnerAnswers BeginnerPanel::Answers() const { return ReadBeginnerAnswers(Texts()); }

// Each setter below may emit a change signal. While setting_ is true those signals do not clear
// the answer, so it is cleared just once, at the end, even if no value differed. ShowRisk has a
// connection of its own and still follows the slider.
void BeginnerPanel::SetAnswers(const BeginnerAnswers& answers) {
  StopJob();
  const BeginnerTexts texts = TextsOf(answers);
  setting_ = true;
  ui_.bgnDeposit->setText(QString::fromStdString(texts.deposit));
  ui_.bgnTrades->setText(QString::fromStdString(texts.trades_a_day));
  ui_.bgnWin->setText(QString::fromStdString(texts.win_points));
  ui_.bgnLoss->setText(QString::fromStdString(texts.loss_points));
  ui_.bgnLosing->setText(QString::fromStdString(texts.losing_in_ten));
  ui_.bgnRisk->setValue(answers.risk_percent);
  for (size_t i = 0; i < kMonths.size(); ++i) {
    // A number of months that is not in the table leaves the combo box as it was.
    if (kMonths[i] == answers.months) ui_.bgnMonths->setCurrentIndex(static_cast<int>(i));
  }
  ui_.bgnPointValue->setText(QString::fromStdString(texts.point_value));
  ui_.bgnMargin->setText(QString::fromStdString(texts.margin));
  ui_.bgnWithdrawal->setText(QString::fromStdString(texts.withdrawal));
  ui_.bgnSeed->setText(QString::fromStdString(texts.seed));
  setting_ = false;
  ClearAnswer();
}

void BeginnerPanel::ShowRisk(int percent) {
  // The no-break space keeps the number and its percent sign on one line.
  ui_.bgnRiskValue->setText(QStringLiteral("%1\u00a0%").arg(percent));
  ui_.bgnRiskWord->setText(RiskWord(percent));
}

void BeginnerPanel::MoreClick() {
  const bool open = ui_.bgnMore->isChecked();
  ui_.bgnMore->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
  ui_.bgnMoreFrame->setVisible(open);
  LayOutAnswerArea();
}

// In a frame 657 high the area is 657 - 4 - 328 = 325 high with the extra questions closed, and
// 657 - 4 - 492 = 161 with them open.
void BeginnerPanel::LayOutAnswerArea() {
  const int top = ui_.bgnMore->isChecked() ? kAnswerOpenTop : kAnswerClosedTop;
  ui_.bgnAnswerArea->setGeometry(kAnswerLeft, top, kAnswerWidth, owner_->height() - kAnswerFoot - top);
}

// The new text counts as a changed question, so the old answer is cleared; the next one has to be
// asked for.
void BeginnerPanel::OtherSeedClick() { ui_.bgnSeed->setText(QString::number(QRandomGenerator::global()->generate())); }

// The questions are read first: if that throws, the answer shown and a running job are left as
// they were. cancelled_ is reset here because it outlives the job it was set for.
void BeginnerPanel::AnswerClick() {
  const BeginnerAnswers answers = Answers();  // a wrong answer stops here, in its box
  StopJob();
  ClearAnswer();
  cancelled_ = false;
  job_ = std::make_unique<BeginnerJob>(ManualStartModel(), answers, threads_);
  ui_.bgnProgress->setRange(0, static_cast<int>(job_->runs()));
  ui_.bgnProgress->setValue(0);
  ui_.bgnProgress->show();
  ui_.bgnCancel->setEnabled(true);
  ui_.bgnCancel->show();
  ui_.bgnAnswerText->setHtml(QStringLiteral("<p>Идёт расчёт…</p>"));
  poll_timer_.start();
}

// Only asks the job to stop. Poll keeps running until the job reports that it has finished, and
// then shows what was reached; the disabled button marks the wait.
void BeginnerPanel::CancelClick() {
  if (job_ == nullptr) return;
  job_->Cancel();
  cancelled_ = true;
  ui_.bgnCancel->setEnabled(false);
}

void BeginnerPanel::Poll() {
  if (job_ == nullptr) return;
  ui_.bgnProgress->setValue(static_cast<int>(job_->runs_done()));
  // A quick job can have its headline ready and be finished by the same tick. Both parts then run
  // in one call, and headlineShown still comes before answerFinished.
  if (!headline_shown_ && job_->headline_ready()) {
    headline_shown_ = true;
    result_ = job_->Headline();
    fan_outcome_ = job_->fan();
    ShowAnswer();
    emit headlineShown();
  }
  if (!job_->finished()) return;
  poll_timer_.stop();
  // Taken before the job is destroyed; the exception_ptr keeps the exception alive after it.
  const std::exception_ptr fault = job_->fault();
  std::optional<BeginnerResult> whole = job_->Take();
  // Must come before ShowAnswer, which takes a job that still exists to mean that the remaining
  // lines are being worked out.
  job_.reset();
  ui_.bgnProgress->hide();
  ui_.bgnCancel->hide();
  // After a fault there is no whole answer, and a headline already shown stays.
  if (whole) result_ = std::move(whole);
  if (!result_ && !fault) ui_.bgnAnswerText->setHtml(QStringLiteral("<p>Расчёт отменён.</p>"));
  if (result_) ShowAnswer();
  emit answerFinished();
  // Last, since the error box runs an event loop of its own: by now the timer is stopped, the job
  // gone and the answer shown.
  if (fault) RunHandler(owner_, [fault] { std::rethrow_exception(fault); });
}

// Blocks the window's thread until the job's thread has ended. The dropped job's results are
// discarded, and no answerFinished follows.
void BeginnerPanel::StopJob() {
  poll_timer_.stop();
  job_.reset();  // cancels and waits
  ui_.bgnProgress->hide();
  ui_.bgnCancel->hide();
}

void BeginnerPanel::ClearAnswer() {
  StopJob();
  result_.reset();
  fan_outcome_.reset();
  headline_shown_ = false;
  ui_.bgnAnswerText->clear();
  ui_.bgnOutlook->setEnabled(false);
  ui_.bgnChart->hide();  // no empty chart where the answer's was
}

// Loads the chart at the first answer and tries just once. After a failure the label with the
// error stays in the chart's place for later answers too.
void BeginnerPanel::EnsureFan() {
  if (fan_tried_) return;
  fan_tried_ = true;
  QString error;
  fan_ = LoadBeginnerFanPane(ui_.bgnChart, ChartLocale(), &error);
  auto* layout = new QVBoxLayout(ui_.bgnChart);
  layout->setContentsMargins(0, 0, 0, 0);
  if (fan_ != nullptr) {
    QFont small = ui_.bgnChart->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    fan_->setFont(small);
    layout->addWidget(fan_);
  } else {
    auto* missing = new QLabel(QStringLiteral("График недоступен: %1").arg(error), ui_.bgnChart);
    missing->setWordWrap(true);
    layout->addWidget(missing);
  }
}

QImage BeginnerPanel::FanPicture(int width, int scale) const {
  if (fan_ == nullptr || !fan_outcome_) return {};
  return fan_->Picture(width, scale);
}

// Runs once for the headline and again at the end, and rebuilds the whole text each time, so
// nothing from the first pass has to be patched.
void BeginnerPanel::ShowAnswer() {
  if (!result_) return;
  const BeginnerWords words = WordsOf(*result_, DecimalSeparator());
  QString html = QStringLiteral("<p><b>%1</b></p>").arg(Html(words.headline));
  if (words.has_figures) {
    html += QStringLiteral("<p>Шансы:<br>");
    for (const ChanceLine& chance : words.chances) {
      // Both texts go in through one arg call, so a "%2" inside the first is not taken for the
      // second's place.
      html += QStringLiteral("%1: <b>%2</b><br>").arg(Html(chance.what), Html(chance.count));
    }
    html +=
        QStringLiteral("</p><p><span style=\"color:%1\">&#9632;</span> <b>%2</b><br><small>%3</small></p>")
            .arg(QString::fromLatin1(VerdictColour(words.verdict)), Html(words.verdict_text), Html(words.verdict_rule));
  }
  if (!words.one_more_loss.empty()) html += QStringLiteral("<p>%1</p>").arg(Html(words.one_more_loss));
  if (!words.sensible.empty()) {
    html += QStringLiteral("<p><b>%1</b></p>").arg(Html(words.sensible));
  } else if (job_ != nullptr) {
    html += QStringLiteral("<p><i>Строка «на одну убыточную больше» и разумный риск считаются…</i></p>");
  } else if (cancelled_) {
    html += QStringLiteral(
        "<p><i>Строка «на одну убыточную больше» и разумный риск не рассчитаны: расчёт "
        "отменён.</i></p>");
  }
  html += QStringLiteral("<p><small>%1</small></p>").arg(Html(words.assumptions));
  ui_.bgnAnswerText->setHtml(html);
  ui_.bgnOutlook->setEnabled(true);
  // Sets fan_, so it has to run before the test below.
  EnsureFan();
  if (fan_ != nullptr) fan_->Draw(fan_outcome_ ? &*fan_outcome_ : nullptr);
  ui_.bgnChart->show();
}

// The questions are read before the signal is emitted, so a wrong answer ends in the error box and
// no receiver is called.
void BeginnerPanel::OutlookClick() { emit outlookWanted(Answers()); }

void BeginnerPanel::ToManualClick() { emit manualWanted(Answers()); }

}  // namespace tarvela
