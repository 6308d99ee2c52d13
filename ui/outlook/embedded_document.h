// The document (the case line) that an outlook's saved files carry, so that
// a figure or a picture leads back to the inputs that made it: both CSV
// files in their first row, a PNG in a text chunk, an SVG in its description.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

namespace tarvela {

// The key of the PNG text chunk.
inline constexpr char kDocumentTextKey[] = "Tarvela";

// A CSV text with the line as a row of its own in front.
std::string CsvWithDocument(const std::string& line, const std::string& csv);

// The line a saved file carries, told by its name's suffix (.csv, .png,
// .svg); any other file is the line itself (its first line, after a UTF-8
// byte order mark if it has one). None when the file carries no line.
std::optional<QByteArray> DocumentOfFile(const QString& path, const QByteArray& bytes);

// Whether a file that is the line itself holds more than blank lines after
// it: not a calculation file, whatever its first line.
bool TextAfterTheLine(const QString& path, const QByteArray& bytes);

// The most bytes read of a file for its line, told by the suffix as above: a
// saved calculation is one short line; the figures and pictures are larger.
inline constexpr qint64 kDocumentFileLimit = qint64{1} << 20;  // 1 MiB
inline constexpr qint64 kSavedFileLimit = qint64{64} << 20;    // 64 MiB
qint64 DocumentFileLimit(const QString& path);

}  // namespace tarvela
