#include "ui/outlook/embedded_document.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QXmlStreamReader>

#include "ui/outlook/outlook_csv.h"

namespace tarvela {

namespace {

QByteArray FirstLine(const QByteArray& bytes) {
  const qsizetype end = bytes.indexOf('\n');
  QByteArray line = end < 0 ? bytes : bytes.left(end);
  if (line.endsWith('\r')) line.chop(1);
  return line;
}

// The first row's one field, unquoted.
std::optional<QByteArray> CsvDocument(QByteArray bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  const QByteArray row = FirstLine(bytes);
  if (row.size() < 2 || !row.startsWith('"') || !row.endsWith('"')) return std::nullopt;
  QByteArray field = row.mid(1, row.size() - 2);
  field.replace("\"\"", "\"");
  return field.startsWith('{') ? std::optional(field) : std::nullopt;
}

std::optional<QByteArray> PngDocument(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer, "png");
  const QString text = reader.text(QString::fromLatin1(kDocumentTextKey));
  return text.isEmpty() ? std::nullopt : std::optional(text.toUtf8());
}

std::optional<QByteArray> SvgDocument(const QByteArray& bytes) {
  QXmlStreamReader xml(bytes);
  while (xml.readNextStartElement()) {
    if (xml.name() == QLatin1String("svg")) continue;  // into the root
    if (xml.name() == QLatin1String("desc")) {
      const QString text = xml.readElementText();
      return text.startsWith(QLatin1Char('{')) ? std::optional(text.toUtf8()) : std::nullopt;
    }
    xml.skipCurrentElement();
  }
  return std::nullopt;
}

}  // namespace

std::string CsvWithDocument(const std::string& line, const std::string& csv) { return CsvField(line) + "\r\n" + csv; }

qint64 DocumentFileLimit(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  const bool saved = suffix == QLatin1String("csv") || suffix == QLatin1String("png") || suffix == QLatin1String("svg");
  return saved ? kSavedFileLimit : kDocumentFileLimit;
}

std::optional<QByteArray> DocumentOfFile(const QString& path, const QByteArray& bytes) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("csv")) return CsvDocument(bytes);
  if (suffix == QLatin1String("png")) return PngDocument(bytes);
  if (suffix == QLatin1String("svg")) return SvgDocument(bytes);
  return FirstLine(bytes);
}

}  // namespace tarvela
