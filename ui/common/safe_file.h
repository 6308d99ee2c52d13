// Every file the program writes for the user (a calculation, a table, a
// picture, a printout, the settings) is written here: into a temporary file
// beside it, every write and the flush to disk checked, and only then put
// in the old file's place. When anything fails the old file stays as it
// was, the temporary file is removed and a CalcError says in Russian which
// file was not saved and why.
//
// QSaveFile is not enough: in Qt 6.4 its write() buffers and succeeds on a
// full disk, and commit() still returns true after the flush fails, having
// put an empty file in the old one's place. QSettings writes through it too.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <functional>

namespace tarvela {

// Writes `bytes` as the whole of the file at `path`.
void SaveWholeFile(const QString& path, const QByteArray& bytes);

// A temporary file beside `path` for a writer that wants a file name (the
// printer); Replace() puts it in the place of `path`. Until then, or when
// it throws, `path` is untouched; the temporary file is removed unless it
// has replaced the file.
class FileBeside {
 public:
  explicit FileBeside(const QString& path);
  ~FileBeside();
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;

  const QString& temporary() const { return temporary_; }
  void Write(const QByteArray& bytes);
  // Flushes the temporary file to disk and renames it over the file.
  void Replace();
  // Gives up: the file was not written whole by its writer, which did not
  // say why; the reason is found from the disk (full, or unknown).
  [[noreturn]] void FailUnexplained();

 private:
  [[noreturn]] void Fail(int error);
  void Discard();

  QString path_;       // the file to replace, its link followed
  QString shown_;      // the file as the message names it
  QString temporary_;  // empty once renamed or removed
  int handle_ = -1;
  bool existed_ = false;
};

// Changes the INI settings file at `path` as `change` does to it, written
// as SaveWholeFile writes: QSettings prepares the new text in a scratch
// folder, the text is checked by reading it back, then it replaces the file.
void ChangeSettingsFile(const QString& path, const std::function<void(QSettings&)>& change);

// The message of a file not saved, for `reason` in words.
QString NotSavedMessage(const QString& path, const QString& reason, bool previous_kept);

}  // namespace tarvela
