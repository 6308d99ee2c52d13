/*
 * Gets the one-line document out of a file's bytes, choosing the reader by the suffix in any
 * letter case: a CSV's first row, a PNG's text, an SVG's description, or else the file's first
 * line. CsvWithDocument writes the row that CsvDocument takes apart; ViewsPng and ViewsSvg write
 * the other two forms.
 */
#include "ui/outlook/embedded_document.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QXmlStreamReader>

#include "ui/outlook/outlook_csv.h"

namespace tarvela {

namespace {

// A calculation file as some editors save it: behind a UTF-8 byte order mark.
QByteArray WithoutByteOrderMark(QByteArray bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  return bytes;
}

// Files the outlook and the sweep save, which carry the line inside.
bool IsSavedExport(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == QLatin1String("csv") || suffix == QLatin1String("png") || suffix == QLatin1String("svg");
}

// Without a line feed the whole input is the line; a "\r" before the line feed is dropped, so both
// line endings give the same text.
QByteArray FirstLine(const QByteArray& bytes) {
  const qsizetype end = bytes.indexOf('\n');
  QByteArray line = end < 0 ? bytes : bytes.left(end);
  if (line.endsWith('\r')) line.chop(1);
  return line;
}

// The first row's one field, unquoted.
std::optional<QByteArray> CsvDocument(const QByteArray& bytes) {
  // The mark has to go first, as WriteCsvFile puts it ahead of the opening quote.
  const QByteArray row = FirstLine(WithoutByteOrderMark(bytes));
  // The size check keeps a single quote character from counting as both the opening and the
  // closing one.
  if (row.size() < 2 || !row.startsWith('"') || !row.endsWith('"')) return std::nullopt;
  QByteArray field = row.mid(1, row.size() - 2);
  field.replace("\"\"", "\"");
  // The brace tells a document from a heading row: "a","b" also begins and ends with quotes, but
  // does not start with a brace inside them.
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
    // Going on without skipping makes the next read enter the root's children.
    if (xml.name() == QLatin1String("svg")) continue;  // into the root
    if (xml.name() == QLatin1String("desc")) {
      const QString text = xml.readElementText();
      return text.startsWith(QLatin1Char('{')) ? std::optional(text.toUtf8()) : std::nullopt;
    }
    // Other elements are passed over with all they contain, so a desc inside a drawing group is
    // not taken.
    xml.skipCurrentElement();
  }
  return std::nullopt;
}

}  // namespace

std::string CsvWithDocument(const std::string& line, const std::string& csv) { return CsvField(line) + "\r\n" + csv; }

qint64 DocumentFileLimit(const QString& path) { return IsSavedExport(path) ? kSavedFileLimit : kDocumentFileLimit; }

std::optional<QByteArray> DocumentOfFile(const QString& path, const QByteArray& bytes) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("csv")) return CsvDocument(bytes);
  if (suffix == QLatin1String("png")) return PngDocument(bytes);
  if (suffix == QLatin1String("svg")) return SvgDocument(bytes);
  return FirstLine(WithoutByteOrderMark(bytes));
}

bool TextAfterTheLine(const QString& path, const QByteArray& bytes) {
  if (IsSavedExport(path)) return false;
  const qsizetype end = bytes.indexOf('\n');
  // Blank space after the first line does not count as text: a line followed by empty lines gives
  // false.
  return end >= 0 && !bytes.mid(end + 1).trimmed().isEmpty();
}

}  // namespace tarvela
