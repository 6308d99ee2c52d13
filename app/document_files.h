// The calculation as a file: "Открыть…", "Сохранить", "Сохранить как…" and
// the last five files in the "&Файл" menu, a file named on the command line
// or dropped on the window, and the file's name in the window's title. Each
// calculation panel, and the beginner's panel, has a file of its own, or
// none.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "calc/month/simulate_month.h"

class QWidget;

namespace tarvela {

class MainWindow;
class OutlookWindow;

// The panels that are saved as documents.
enum class PanelKind { kSimple, kManual, kBeginner };

class DocumentFiles : public QObject {
 public:
  // Wires the menu's items of `window`, which owns this.
  explicit DocumentFiles(MainWindow& window);

  // Opens a saved calculation, or the calculation an outlook's saved
  // figures or charts carry: its panel comes to the front with every saved
  // control as the file gives it, and the outlook's settings (a beginner's
  // file: the beginner's panel with its answers); the file
  // becomes that panel's. When that panel's own file was changed, asks
  // first whether to save it; "Отмена" opens nothing. Throws CalcError
  // naming the file and what is wrong; the panels, the outlook and the
  // title then stay as they were.
  void Open(const QString& path);
  // A recent file's item: opens it, and first takes it off the list when it
  // no longer exists.
  void OpenRecent(const QString& path);
  // Writes the panel in front (and the outlook's settings, once its window
  // has been opened) to `path` through a temporary file, and makes `path`
  // that panel's file; throws CalcError when it cannot (a beginner's
  // question answered wrongly, named as "Рассчитать" names it), and the
  // file on disk is then untouched.
  void Save(const QString& path);

  void OpenClick();
  void SaveClick();
  void SaveAsClick();

  // The file of the panel in front, which the title names; empty when none.
  QString current() const;
  // The file of the panel of `mode`; empty when none.
  const QString& FileOf(CalculationMode mode) const { return File(KindOf(mode)).path; }
  const QString& FileOf(PanelKind kind) const { return File(kind).path; }
  // The panel of `mode` has a file and differs from it as it was opened or
  // last saved.
  bool Changed(CalculationMode mode) const { return Changed(KindOf(mode)); }
  bool Changed(PanelKind kind) const;
  // Before changes would be lost (the window closes, the program ends):
  // asks once for each changed panel whether to save it. False when the
  // user answered "Отмена" or gave no name to save under; throws CalcError
  // when a save fails.
  bool MayLoseChanges();

  // Follows the fields of a panel laid out below `root`, and of the outlook
  // window, so that the title marks a changed file as the user types.
  void WatchPanel(QWidget& root, PanelKind kind);
  void WatchOutlook(OutlookWindow& outlook);
  // The title for the panel now in front.
  void ShowTitle();
  // The last files opened or saved, the latest first.
  QStringList RecentFiles() const;

 protected:
  // Files dragged onto any part of the window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A panel's file, and what was in it: the panel's document line (the
  // beginner's: its questions as typed) and the outlook's fields (empty
  // before the outlook window exists; none for the beginner's panel), as
  // opened or last saved.
  struct PanelFile {
    QString path;
    std::string line;
    QString outlook;
    bool changed = false;
  };

  static PanelKind KindOf(CalculationMode mode) {
    return mode == CalculationMode::kManual ? PanelKind::kManual : PanelKind::kSimple;
  }
  PanelFile& File(PanelKind kind);
  const PanelFile& File(PanelKind kind) const;
  std::optional<PanelKind> Front() const;
  std::string PanelLine(PanelKind kind) const;
  QString OutlookFields() const;
  // After a change of a field of the panel of `kind`.
  void Recheck(PanelKind kind);
  void Write(PanelKind kind, const QString& path);
  // Opens a beginner's line into the beginner's panel.
  void OpenBeginner(const QString& path, const nlohmann::ordered_json& line);
  // Refuses (in the error box) a beginner's question answered wrongly,
  // before a name is asked for.
  void CheckAnswers(PanelKind kind) const;
  // Saves the panel to its file, or under a name asked for when its file is
  // not a calculation; false when no name was given.
  bool SavePanel(PanelKind kind);
  // A name to save the panel of `kind` under; none when the user cancels.
  std::optional<QString> AskName(PanelKind kind);
  // False when the user wants the changes of that panel kept and unsaved.
  bool AskBeforeLosing(PanelKind kind);
  void SetCurrent(PanelKind kind, const QString& path);
  // Writes the list to the settings file and shows it in the menu.
  void KeepRecentFiles(const QStringList& recent);
  void ShowRecentFiles();

  MainWindow& window_;
  QString title_;  // the window's own title
  PanelFile simple_, manual_, beginner_;
};

}  // namespace tarvela
