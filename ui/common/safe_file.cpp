/*
 * Replaces a file by writing a new one in the same folder and renaming it over the old one, so the
 * path leads to either the old content or the new. FileBeside does this in a fixed order: the
 * constructor opens the temporary file, Write fills it, Replace flushes, closes and renames it. A
 * failed step goes through Fail, which discards the temporary file and throws. ChangeSettingsFile
 * adds a stage before this: it makes the new text in a scratch folder and passes on only bytes
 * that read back with the same values.
 */
#include "ui/common/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdint>
#include <map>

#include "calc/number/calc_error.h"
#include "calc/number/quoted_text.h"

namespace tarvela {

namespace {

QString Reason(int error) {
  switch (error) {
    case ENOSPC: return QStringLiteral("на диске не осталось места");
    case EDQUOT: return QStringLiteral("исчерпана дисковая квота");
    case EACCES:
    case EPERM: return QStringLiteral("нет прав на запись");
    case EROFS: return QStringLiteral("диск защищён от записи");
    case EISDIR: return QStringLiteral("на месте файла папка");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("папка не найдена");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя файла");
    case EFBIG: return QStringLiteral("файл слишком большой для этого диска");
    case EIO: return QStringLiteral("ошибка записи на диск");
    default: return qt_error_string(error);
  }
}

QString Shown(const QString& path) {
  return QString::fromStdString(QuotedText(QDir::toNativeSeparators(path).toStdString(), SIZE_MAX));
}

[[noreturn]] void Throw(const QString& message) { throw CalcError(message.toStdString()); }

QByteArray Name(const QString& path) { return QFile::encodeName(path); }

}  // namespace

QString NotSavedMessage(const QString& path, const QString& reason, bool previous_kept) {
  // Both values go in with one arg call, so a "%2" in the file's name is not taken for the place
  // of the reason.
  QString text = QStringLiteral("Не удалось сохранить файл «%1»: %2.").arg(Shown(path), reason);
  if (previous_kept) text += QStringLiteral(" Прежний файл не изменён.");
  return text;
}

FileBeside::FileBeside(const QString& path) : path_(path), shown_(path) {
  // A link stays a link: its target is replaced.
  const QFileInfo info(path);
  // canonicalFilePath() is empty for a link whose target is missing, hence the exists() test.
  if (info.isSymLink() && info.exists()) path_ = info.canonicalFilePath();
  struct stat old {};
  if (::stat(Name(path_).constData(), &old) == 0) {
    // existed_ is still false here, so the message does not speak of a previous file.
    if (S_ISDIR(old.st_mode)) Fail(EISDIR);
    existed_ = S_ISREG(old.st_mode);
  }
  const QFileInfo target(path_);
  for (int attempt = 0; handle_ < 0; ++attempt) {
    // Here arg works on the literal alone, so a "%1" in the folder's name stays as it is. The
    // number 42 and "a.csv" give ".~0000002a-a.csv".
    temporary_ = target.absolutePath() + QStringLiteral("/.~%1-%2")
                                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                                             .arg(target.fileName());
    handle_ = ::open(Name(temporary_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL makes open fail with EEXIST on a name already taken; another random name is then
    // tried. Other errors end the loop at once.
    if (handle_ < 0 && (errno != EEXIST || attempt > 100)) {
      const int error = errno;
      // Cleared so that Discard does not remove a file that was not created here, as after EEXIST.
      temporary_.clear();
      Fail(error);
    }
  }
  // The new file keeps the old one's permissions.
  if (existed_) ::fchmod(handle_, old.st_mode & 07777);
}

FileBeside::~FileBeside() { Discard(); }

// Resets what it releases, so the destructor running after Fail or a finished Replace does nothing
// more.
void FileBeside::Discard() {
  if (handle_ >= 0) ::close(handle_);
  handle_ = -1;
  if (!temporary_.isEmpty()) ::unlink(Name(temporary_).constData());
  temporary_.clear();
}

// Discards before it throws, because a throw from the constructor means the destructor will not
// run. The error is passed in as a value, since close and unlink may change errno.
void FileBeside::Fail(int error) {
  Discard();
  Throw(NotSavedMessage(shown_, Reason(error), existed_));
}

void FileBeside::FailUnexplained() {
  struct statvfs disk {};
  const QString folder = QFileInfo(path_).absolutePath();
  // Asked while the temporary file still takes up its space: removing it first could make a full
  // disk look as if it had room.
  if (::statvfs(Name(folder).constData(), &disk) == 0 && disk.f_bavail == 0) Fail(ENOSPC);
  Discard();
  Throw(NotSavedMessage(shown_, QStringLiteral("файл записан не полностью"), existed_));
}

void FileBeside::Write(const QByteArray& bytes) {
  const char* data = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    // One call may take fewer bytes than asked, so the loop goes on from where it stopped. After a
    // signal (EINTR) nothing was written and the same bytes are tried again.
    const ssize_t written = ::write(handle_, data, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail(errno);
    // A write of nothing sets no errno, and trying again could loop forever; it is reported as a
    // full disk.
    if (written == 0) Fail(ENOSPC);
    data += written;
    left -= written;
  }
}

void FileBeside::Replace() {
  // A full disk may say so only here, when the data leaves the cache.
  if (::fsync(handle_) != 0) Fail(errno);
  const int handle = handle_;
  // Given up before the close: if close fails, Discard must not close the same number again, as it
  // may by then belong to another file.
  handle_ = -1;
  if (::close(handle) != 0) Fail(errno);
  if (::rename(Name(temporary_).constData(), Name(path_).constData()) != 0) Fail(errno);
  temporary_.clear();
  // The rename itself on disk; the file is in place whether or not this works.
  const int folder = ::open(Name(QFileInfo(path_).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

void SaveWholeFile(const QString& path, const QByteArray& bytes) {
  FileBeside file(path);
  file.Write(bytes);
  file.Replace();
}

void ChangeSettingsFile(const QString& path, const std::function<void(QSettings&)>& change) {
  const QFileInfo info(path);
  if (info.isDir()) Throw(NotSavedMessage(path, Reason(EISDIR), false));
  QByteArray old;
  // With no file at the path, `old` stays empty and the change starts from no settings.
  if (info.isFile()) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) Throw(NotSavedMessage(path, file.errorString(), true));
    old = file.readAll();
    if (file.error() != QFileDevice::NoError) Throw(NotSavedMessage(path, file.errorString(), true));
  }
  const auto scratch_failed = [&] {
    Throw(NotSavedMessage(path, QStringLiteral("не удалось создать временный файл для записи"), info.isFile()));
  };
  // The scratch files are checked by reading them back: QSettings and
  // QFile do not notice a write that failed there either.
  const auto put = [&](const QString& file_path, const QByteArray& bytes) {
    QFile file(file_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) scratch_failed();
    file.close();
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != bytes) scratch_failed();
  };
  // Values are compared as text because an INI file gives them back as strings: a number 5 reads
  // back as "5". A list is joined, since toString() of a list of several strings is empty; a list
  // of one, which may read back as a plain string, still compares equal.
  const auto values = [](QSettings& settings) {
    std::map<QString, QString> all;
    for (const QString& key : settings.allKeys()) {
      const QVariant value = settings.value(key);
      all[key] = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QChar(0x1f)) : value.toString();
    }
    return all;
  };
  QTemporaryDir scratch;
  if (!scratch.isValid()) scratch_failed();
  const QString work = scratch.filePath(QStringLiteral("work.conf"));
  const QString check = scratch.filePath(QStringLiteral("check.conf"));
  {
    // A file that is not a settings file is not carried on: QSettings would
    // not write over it.
    const QString probe = scratch.filePath(QStringLiteral("probe.conf"));
    put(probe, old);
    QSettings settings(probe, QSettings::IniFormat);
    settings.allKeys();
    put(work, settings.status() == QSettings::NoError ? old : QByteArray());
  }
  std::map<QString, QString> wanted;
  {
    QSettings settings(work, QSettings::IniFormat);
    change(settings);
    // Writes the work file now, so that the status below tells of the write and the file can be
    // read as bytes afterwards.
    settings.sync();
    if (settings.status() != QSettings::NoError) scratch_failed();
    wanted = values(settings);
  }
  QFile written(work);
  if (!written.open(QIODevice::ReadOnly)) scratch_failed();
  const QByteArray text = written.readAll();
  put(check, text);
  QSettings reread(check, QSettings::IniFormat);
  // The bytes were already compared in put; this compares their meaning, parsed afresh, with what
  // the changed settings held in memory.
  if (values(reread) != wanted || reread.status() != QSettings::NoError) scratch_failed();
  // As QSettings does: the first settings make their folder.
  QDir().mkpath(info.absolutePath());
  SaveWholeFile(path, text);
}

}  // namespace tarvela
