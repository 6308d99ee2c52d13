#include "app/document_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "calc/number/calc_error.h"
#include "calc/number/decimal_separator.h"
#include "calc/number/quoted_text.h"
#include "document/beginner_case.h"
#include "document/case_input_error.h"
#include "document/case_line.h"
#include "document/document_line.h"
#include "ui/beginner/beginner_panel.h"
#include "ui/common/caption_text.h"
#include "ui/common/message_boxes.h"
#include "ui/common/safe_file.h"
#include "ui/common/save_name.h"
#include "ui/outlook/embedded_document.h"
#include "ui/outlook/outlook_window.h"
#include "ui/panels/input_captions.h"
#include "ui/panels/manual_panel.h"
#include "ui/panels/panel_document.h"
#include "ui/panels/simple_panel.h"
#include "ui/settings/program_settings.h"

namespace tarvela {

namespace {

constexpr int kRecentFiles = 5;
const char kSuffix[] = "tarvela";

QString Filter() { return QStringLiteral("Расчёты Тарвела (*.tarvela)"); }

// A file name as a message shows it: whole, but with no control characters.
QString Shown(const QString& path) {
  return QString::fromStdString(QuotedText(QDir::toNativeSeparators(path).toStdString(), SIZE_MAX));
}

[[noreturn]] void FailOpen(const QString& path, const std::string& what) {
  throw CalcError("Не удалось открыть файл «" + Shown(path).toStdString() + "»: " + what);
}

[[noreturn]] void FailSave(const QString& path, const QString& what) {
  throw CalcError("Не удалось сохранить файл «" + Shown(path).toStdString() + "»: " + what.toStdString());
}

// Why a file of this kind is not opened; none for a regular file.
std::optional<std::string> NotAFile(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  if (S_ISDIR(mode)) return "это папка, а не файл";
  if (S_ISFIFO(mode)) return "это именованный канал, а не файл";
  if (S_ISSOCK(mode)) return "это сокет, а не файл";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "это устройство, а не файл";
  return "это не обычный файл";
}

std::string SizeText(qint64 bytes) {
  return std::to_string(bytes >> 20) + " МБ (" + QLocale(QLocale::Russian).toString(bytes).toStdString() + " байт)";
}

// The file's bytes, at most its kind's limit. Only a regular file is read:
// a named pipe would wait for a writer and a device may never end. The kind
// is checked before opening and again on what was opened, which does not
// wait, so that a file swapped in between cannot hang the window either.
QByteArray ReadDocumentFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat before {};
  if (::stat(name.constData(), &before) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) FailOpen(path, "файл не найден");
    FailOpen(path, qt_error_string(errno).toStdString());
  }
  if (const auto refusal = NotAFile(before.st_mode)) FailOpen(path, *refusal);
  const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) FailOpen(path, qt_error_string(errno).toStdString());
  QFile file;
  if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(handle);
    FailOpen(path, file.errorString().toStdString());
  }
  struct stat opened {};
  if (::fstat(handle, &opened) != 0) FailOpen(path, qt_error_string(errno).toStdString());
  if (const auto refusal = NotAFile(opened.st_mode)) FailOpen(path, *refusal);
  const qint64 limit = DocumentFileLimit(path);
  const std::string too_large = "файл слишком большой: открываются файлы до " + SizeText(limit) + " включительно";
  if (opened.st_size > limit) FailOpen(path, too_large);
  // One byte past the limit tells a file that has grown since.
  QByteArray bytes;
  while (bytes.size() <= limit) {
    const QByteArray chunk = file.read(std::min<qint64>(limit + 1 - bytes.size(), qint64{1} << 20));
    if (chunk.isEmpty()) break;
    bytes += chunk;
  }
  if (file.error() != QFileDevice::NoError) FailOpen(path, file.errorString().toStdString());
  if (bytes.size() > limit) FailOpen(path, too_large);
  return bytes;
}

// The runner plays any finite withdrawal and goal; the outlook window holds
// only those it can run and save again (up to the cap, where a deposit is
// still known): a file beyond them is refused before anything is changed.
void RefuseOutlookTheWindowCannotRun(const QString& path, const nlohmann::ordered_json& line) {
  const auto outlook = line.find("outlook");
  if (outlook == line.end() || outlook->is_null()) return;
  OutlookRequest request;
  try {
    request = ReadOutlookRequest(*outlook);
  } catch (const CaseInputError& error) {
    FailOpen(path, error.Russian());
  }
  const OutlookSettings& settings = request.settings;
  if (settings.withdrawal > kDepositCap) {
    FailOpen(path, "прогноз: в поле «Ежемесячное снятие» должно быть число от 0 до 1E15, то есть 1000 трлн");
  }
  if (settings.goal && !(*settings.goal > 0 && *settings.goal <= kDepositCap)) {
    FailOpen(path, "прогноз: в поле «Финансовая цель» должно быть число больше 0 и не больше 1E15, то есть 1000 трлн");
  }
}

// ReadCaseLine and ApplyDocument name a control as the file does; a user
// knows it by its caption.
std::string ByCaption(const CaseInputError& error, const QWidget& root) {
  std::string text = error.Russian();
  const std::string named = "«" + error.control + "»: ";
  if (error.control.empty() || text.rfind(named, 0) != 0) return text;
  // A caption label is named as the file names it: it is no input.
  if (root.findChild<const QLabel*>(QString::fromStdString(error.control)) != nullptr) return text;
  const QString caption = CaptionText(InputCaption(root, error.control).simplified());
  if (caption.isEmpty()) return text;
  return "«" + caption.toStdString() + "» (" + error.control + "): " + text.substr(named.size());
}

// The local file a drag carries; empty when it carries none.
QString DraggedFile(const QMimeData* data) {
  if (data == nullptr) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

}  // namespace

DocumentFiles::DocumentFiles(MainWindow& window) : QObject(&window), window_(window), title_(window.windowTitle()) {
  const Ui::Form1& ui = window_.ui();
  ConnectHandler(ui.actOpen, &QAction::triggered, this, &window_, &DocumentFiles::OpenClick);
  ConnectHandler(ui.actSave, &QAction::triggered, this, &window_, &DocumentFiles::SaveClick);
  ConnectHandler(ui.actSaveAs, &QAction::triggered, this, &window_, &DocumentFiles::SaveAsClick);
  for (QAction* recent : {ui.actRecent1, ui.actRecent2, ui.actRecent3, ui.actRecent4, ui.actRecent5}) {
    connect(recent, &QAction::triggered, this,
            [this, recent] { RunHandler(&window_, [this, recent] { OpenRecent(recent->data().toString()); }); });
  }
  window_.setAcceptDrops(true);
  qApp->installEventFilter(this);
  ShowRecentFiles();
}

void DocumentFiles::Open(const QString& path) {
  const QByteArray bytes = ReadDocumentFile(path);
  const std::optional<QByteArray> line = DocumentOfFile(path, bytes);
  if (!line) FailOpen(path, "в файле нет расчёта");
  if (TextAfterTheLine(path, bytes)) FailOpen(path, "после строки расчёта в файле есть посторонний текст");
  // Bytes that are not UTF-8 do not come back the same through a QString.
  if (QString::fromUtf8(*line).toUtf8() != *line) FailOpen(path, "текст не в кодировке UTF-8");
  const auto json = nlohmann::ordered_json::parse(line->begin(), line->end(), nullptr, false);
  if (json.is_discarded()) FailOpen(path, "это не расчёт: текст не в формате JSON");
  if (IsBeginnerLine(json)) {
    OpenBeginner(path, json);
    return;
  }
  CalculationMode mode{};
  try {
    mode = ReadCaseMode(json);
  } catch (const CaseInputError& error) {
    FailOpen(path, error.Russian());
  }
  RefuseOutlookTheWindowCannotRun(path, json);
  // The file replaces what the panel holds.
  if (!AskBeforeLosing(KindOf(mode))) return;
  try {
    const bool manual = mode == CalculationMode::kManual;
    QWidget* root = manual ? (window_.manual_panel(), window_.ui().pnl4) : (window_.simple_panel(), window_.ui().pnl2);
    const CaseLine read = ApplyDocument(json, mode, root);
    const QString why = QStringLiteral(
                            "Результат расчёта по данным, которые были на панели до открытия файла «%1». "
                            "«Расчитать» посчитает по данным файла.")
                            .arg(QFileInfo(path).fileName());
    if (manual) {
      window_.manual_panel().MarkResultsEarlier(why);
    } else {
      window_.simple_panel().MarkResultsEarlier(why);
    }
    if (manual) {
      window_.Button5Click();
    } else {
      window_.Button4Click();
    }
    if (read.outlook) window_.EnsureOutlookWindow().SetSettings(read.outlook->settings, read.outlook->seed_given);
  } catch (const CaseInputError& error) {
    FailOpen(path, ByCaption(error, mode == CalculationMode::kManual ? *window_.ui().pnl4 : *window_.ui().pnl2));
  }
  SetCurrent(KindOf(mode), path);
}

void DocumentFiles::OpenBeginner(const QString& path, const nlohmann::ordered_json& line) {
  BeginnerAnswers answers;
  try {
    answers = ReadBeginnerLine(line);
  } catch (const CaseInputError& error) {
    FailOpen(path, error.Russian());
  }
  if (!AskBeforeLosing(PanelKind::kBeginner)) return;
  window_.beginner_panel().SetAnswers(answers);
  window_.Button3Click();
  SetCurrent(PanelKind::kBeginner, path);
}

void DocumentFiles::Save(const QString& path) {
  const std::optional<PanelKind> front = Front();
  if (!front) FailSave(path, QStringLiteral("откройте панель расчёта"));
  Write(*front, path);
}

void DocumentFiles::Write(PanelKind kind, const QString& path) {
  if (kind == PanelKind::kBeginner) {
    // A wrong answer refuses as "Рассчитать" does; the outlook's settings
    // are no part of the beginner's document.
    const std::string line = BeginnerDocumentLine(window_.beginner_panel().Answers(), DecimalSeparator()) + "\n";
    SaveWholeFile(path, QByteArray::fromStdString(line));
    SetCurrent(kind, path);
    return;
  }
  const bool manual = kind == PanelKind::kManual;
  const Panel& panel = manual ? window_.manual_panel().controls() : window_.simple_panel().controls();
  std::optional<OutlookSettings> outlook;
  if (OutlookWindow* window = window_.outlook_window()) {
    // A field the outlook cannot take stops the save: the message says the
    // file was not written, as well as what the field needs.
    try {
      outlook = window->Settings();
    } catch (const CalcError& refused) {
      FailSave(path,
               QStringLiteral("в окне прогноза неверно заполнено поле: ") + QString::fromStdString(refused.message()));
    }
  }
  const std::string line =
      DocumentLine(panel, manual ? CalculationMode::kManual : CalculationMode::kSimple, DecimalSeparator(), outlook) +
      "\n";
  SaveWholeFile(path, QByteArray::fromStdString(line));
  SetCurrent(kind, path);
}

void DocumentFiles::OpenClick() {
  const QString shown = current();
  const QString folder = shown.isEmpty() ? QString() : QFileInfo(shown).path();
  const QString path = QFileDialog::getOpenFileName(
      &window_, QStringLiteral("Открыть расчёт"), folder,
      Filter() + QStringLiteral(";;Прогнозы с расчётом (*.csv *.png *.svg);;Все файлы (*)"));
  if (!path.isEmpty()) Open(path);
}

void DocumentFiles::SaveClick() {
  if (const std::optional<PanelKind> front = Front()) SavePanel(*front);
}

void DocumentFiles::SaveAsClick() {
  const std::optional<PanelKind> front = Front();
  if (!front) return;
  CheckAnswers(*front);
  if (const std::optional<QString> path = AskName(*front)) Write(*front, *path);
}

void DocumentFiles::CheckAnswers(PanelKind kind) const {
  if (kind == PanelKind::kBeginner) window_.beginner_panel().Answers();
}

bool DocumentFiles::SavePanel(PanelKind kind) {
  // A panel with no file of its own, or with a file opened from an
  // outlook's figures or charts, which is not overwritten, asks for a name.
  CheckAnswers(kind);
  const QString& path = File(kind).path;
  if (!path.isEmpty() && QFileInfo(path).suffix().compare(QLatin1String(kSuffix), Qt::CaseInsensitive) == 0) {
    Write(kind, path);
    return true;
  }
  const std::optional<QString> named = AskName(kind);
  if (named) Write(kind, *named);
  return named.has_value();
}

std::optional<QString> DocumentFiles::AskName(PanelKind kind) {
  const QString& current = File(kind).path;
  const QString suggested = current.isEmpty() ? QStringLiteral("расчёт.tarvela")
                                              : QFileInfo(current).path() + QLatin1Char('/') +
                                                    QFileInfo(current).completeBaseName() + QStringLiteral(".tarvela");
  return AskSaveName(&window_, QStringLiteral("Сохранить расчёт"), suggested, Filter(), QLatin1String(kSuffix));
}

QString DocumentFiles::current() const {
  const std::optional<PanelKind> front = Front();
  return front ? File(*front).path : QString();
}

DocumentFiles::PanelFile& DocumentFiles::File(PanelKind kind) {
  switch (kind) {
    case PanelKind::kSimple: return simple_;
    case PanelKind::kManual: return manual_;
    case PanelKind::kBeginner: break;
  }
  return beginner_;
}

const DocumentFiles::PanelFile& DocumentFiles::File(PanelKind kind) const {
  switch (kind) {
    case PanelKind::kSimple: return simple_;
    case PanelKind::kManual: return manual_;
    case PanelKind::kBeginner: break;
  }
  return beginner_;
}

std::optional<PanelKind> DocumentFiles::Front() const {
  const Ui::Form1& ui = window_.ui();
  if (!ui.pnl4->isHidden()) return PanelKind::kManual;
  if (!ui.pnl2->isHidden()) return PanelKind::kSimple;
  if (window_.BeginnerInFront()) return PanelKind::kBeginner;
  return std::nullopt;
}

std::string DocumentFiles::PanelLine(PanelKind kind) const {
  if (kind == PanelKind::kBeginner) {
    // The questions as typed: an answer not yet valid is a change too.
    const BeginnerTexts texts = window_.beginner_panel().Texts();
    std::string line;
    for (const std::string* text :
         {&texts.deposit, &texts.trades_a_day, &texts.win_points, &texts.loss_points, &texts.losing_in_ten,
          &texts.risk_percent, &texts.months, &texts.point_value, &texts.margin, &texts.withdrawal, &texts.seed}) {
      line += *text;
      line += '\0';
    }
    return line;
  }
  const bool manual = kind == PanelKind::kManual;
  const Panel& panel = manual ? window_.manual_panel().controls_as_shown() : window_.simple_panel().controls_as_shown();
  return DocumentLine(panel, manual ? CalculationMode::kManual : CalculationMode::kSimple, DecimalSeparator(),
                      std::nullopt);
}

QString DocumentFiles::OutlookFields() const {
  // The texts as typed: the settings read from them may not be valid yet,
  // and an empty seed is a new one at every reading.
  const OutlookWindow* outlook = window_.outlook_window();
  if (outlook == nullptr) return {};
  const Ui::OutlookWindow& ui = outlook->ui();
  return QStringList{ui.runs_edit->text(),
                     ui.months_edit->text(),
                     ui.seed_edit->text(),
                     ui.withdrawal_edit->text(),
                     ui.goal_check->isChecked() ? QStringLiteral("+") : QStringLiteral("-"),
                     ui.goal_edit->text()}
      .join(QChar(0));
}

bool DocumentFiles::Changed(PanelKind kind) const {
  const PanelFile& file = File(kind);
  if (file.path.isEmpty()) return false;
  if (PanelLine(kind) != file.line) return true;
  return kind != PanelKind::kBeginner && OutlookFields() != file.outlook;
}

void DocumentFiles::Recheck(PanelKind kind) {
  PanelFile& file = File(kind);
  // A panel with no file has nothing to lose: it is not compared at all.
  if (file.path.isEmpty()) return;
  const bool changed = Changed(kind);
  if (changed == file.changed) return;
  file.changed = changed;
  if (Front() == kind) ShowTitle();
}

bool DocumentFiles::AskBeforeLosing(PanelKind kind) {
  if (!Changed(kind)) return true;
  switch (AskToSaveChanges(&window_, Shown(QFileInfo(File(kind).path).fileName()))) {
    case SaveAnswer::kSave: return SavePanel(kind);
    case SaveAnswer::kDiscard: return true;
    case SaveAnswer::kCancel: return false;
  }
  return false;
}

bool DocumentFiles::MayLoseChanges() {
  for (const PanelKind kind : {PanelKind::kSimple, PanelKind::kManual, PanelKind::kBeginner}) {
    if (!AskBeforeLosing(kind)) return false;
  }
  return true;
}

void DocumentFiles::WatchPanel(QWidget& root, PanelKind kind) {
  const auto recheck = [this, kind] { Recheck(kind); };
  for (auto* edit : root.findChildren<QLineEdit*>()) connect(edit, &QLineEdit::textChanged, this, recheck);
  for (auto* button : root.findChildren<QAbstractButton*>()) {
    connect(button, &QAbstractButton::toggled, this, recheck);
    // Enabling follows a click in the panel's own handler, which runs
    // after "toggled".
    connect(button, &QAbstractButton::clicked, this, recheck);
  }
  for (auto* slider : root.findChildren<QAbstractSlider*>()) {
    connect(slider, &QAbstractSlider::valueChanged, this, recheck);
  }
  for (auto* list : root.findChildren<QComboBox*>()) {
    connect(list, &QComboBox::currentIndexChanged, this, recheck);
  }
  // A spin box set by its arrows or setValue() does not report through its
  // inner text box.
  for (auto* spin : root.findChildren<QSpinBox*>()) connect(spin, &QSpinBox::valueChanged, this, recheck);
}

void DocumentFiles::WatchOutlook(OutlookWindow& outlook) {
  // The outlook's fields as they are now are what each file held so far.
  for (PanelFile* file : {&simple_, &manual_}) file->outlook = OutlookFields();
  const Ui::OutlookWindow& ui = outlook.ui();
  const auto recheck = [this] {
    Recheck(PanelKind::kSimple);
    Recheck(PanelKind::kManual);
  };
  for (QLineEdit* edit : {ui.runs_edit, ui.months_edit, ui.seed_edit, ui.withdrawal_edit, ui.goal_edit}) {
    connect(edit, &QLineEdit::textChanged, this, recheck);
  }
  connect(ui.goal_check, &QCheckBox::toggled, this, recheck);
}

void DocumentFiles::ShowTitle() {
  const std::optional<PanelKind> front = Front();
  if (!front || File(*front).path.isEmpty()) {
    window_.setWindowTitle(title_);
    return;
  }
  const PanelFile& file = File(*front);
  window_.setWindowTitle(title_ + QStringLiteral(" — ") + QFileInfo(file.path).fileName() +
                         (file.changed ? QStringLiteral("*") : QString()));
}

QStringList DocumentFiles::RecentFiles() const {
  return ConfigurationFile().value(QLatin1String(kRecentFilesKey)).toStringList();
}

void DocumentFiles::SetCurrent(PanelKind kind, const QString& path) {
  PanelFile& file = File(kind);
  file.path = QFileInfo(path).absoluteFilePath();
  file.line = PanelLine(kind);
  file.outlook = OutlookFields();
  file.changed = false;
  ShowTitle();
  QStringList recent = RecentFiles();
  recent.removeAll(file.path);
  recent.prepend(file.path);
  while (recent.size() > kRecentFiles) recent.removeLast();
  KeepRecentFiles(recent);
}

void DocumentFiles::KeepRecentFiles(const QStringList& recent) {
  // When the settings file cannot take the list, the menu keeps showing
  // what the file holds.
  ChangeConfiguration([&](QSettings& file) { file.setValue(QLatin1String(kRecentFilesKey), recent); });
  ShowRecentFiles();
}

void DocumentFiles::OpenRecent(const QString& path) {
  // A file that is gone leaves the list; its box says it was not found.
  if (!QFileInfo::exists(path)) {
    QStringList recent = RecentFiles();
    recent.removeAll(path);
    KeepRecentFiles(recent);
  }
  Open(path);
}

void DocumentFiles::ShowRecentFiles() {
  const Ui::Form1& ui = window_.ui();
  const QStringList recent = RecentFiles();
  const QList<QAction*> actions = {ui.actRecent1, ui.actRecent2, ui.actRecent3, ui.actRecent4, ui.actRecent5};
  for (int i = 0; i < static_cast<int>(actions.size()); ++i) {
    QAction* action = actions[i];
    action->setVisible(i < recent.size());
    if (i >= recent.size()) continue;
    action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(Shown(recent[i])));
    action->setData(recent[i]);
  }
}

bool DocumentFiles::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != &window_) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  const QString path = DraggedFile(drop->mimeData());
  if (path.isEmpty()) return false;
  drop->acceptProposedAction();
  // Opened once the drop is over: a box (a refusal, the question about
  // changes) must not keep the program the file came from waiting.
  if (type == QEvent::Drop) {
    QTimer::singleShot(0, this, [this, path] { RunHandler(&window_, [this, path] { Open(path); }); });
  }
  return true;
}

}  // namespace tarvela
