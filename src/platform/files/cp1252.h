#pragma once

#include "platform/files/file_error.h"

#include <QByteArray>
#include <QStringList>

/// Code page 1252, in which exchange files and the firm's older text files are written.
namespace orbelin::cp1252 {

/// Every byte has a character, so `encode(decode(bytes))` gives the same bytes.
QString decode(QByteArrayView bytes);

/// One byte for each character; "?" for those that the code page lacks.
QByteArray encode(QStringView text);

/// The lines without their ends (CR LF or LF), and without a closing end-of-file mark. Throws `FileError`.
QStringList readLines(const QString& path);

/// Replaces the file atomically; each line ends in CR LF. Throws `FileError`.
void writeLines(const QString& path, const QStringList& lines);

/// Adds a line in one write, so that lines of several processes do not mingle. Throws `FileError`.
void appendLine(const QString& path, const QString& line);

} // namespace orbelin::cp1252
