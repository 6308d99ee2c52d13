// The calculation as a file: "Открыть…", "Сохранить", "Сохранить как…" and
// the last five files in the "&Файл" menu, a file named on the command line
// or dropped on the window, and the file's name in the window's title.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace tarvela {

class MainWindow;

class DocumentFiles : public QObject {
 public:
  // Wires the menu's items of `window`, which owns this.
  explicit DocumentFiles(MainWindow& window);

  // Opens a saved calculation, or the calculation an outlook's saved
  // figures or charts carry: its panel comes to the front with every saved
  // control as the file gives it, and the outlook's settings. Throws
  // CalcError naming the file and what is wrong; the panels, the outlook
  // and the title then stay as they were.
  void Open(const QString& path);
  // Writes the panel in front (and the outlook's settings, once its window
  // has been opened) to `path` through a temporary file; throws CalcError
  // when it cannot, and the file on disk is then untouched.
  void Save(const QString& path);

  void OpenClick();
  void SaveClick();
  void SaveAsClick();

  // The file the window shows; empty when none.
  const QString& current() const { return current_; }
  // The last files opened or saved, the latest first.
  QStringList RecentFiles() const;

 protected:
  // Files dragged onto any part of the window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetCurrent(const QString& path);
  void ShowRecentFiles();

  MainWindow& window_;
  QString title_;  // the window's own title
  QString current_;
};

}  // namespace tarvela
