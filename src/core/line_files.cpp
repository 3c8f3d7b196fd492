/*
 * Reads and writes code page 1252 records closed by an end mark, the readers sharing readUpTo.
 */
#include "core/line_files.h"

#include "platform/files/cp1252.h"

namespace orbelin {

namespace {

constexpr char recordEnd[] = "\x04\x05";

QString readUpTo(QIODevice& file, const QByteArray& endMark, qint64 maxLength)
{
    // Looks beyond maxLength by the mark's length, so that a record of exactly maxLength bytes is
    // still recognised. When no mark is seen, the next call continues behind the piece taken.
    const qsizetype end = file.peek(maxLength + endMark.size()).indexOf(endMark);
    if (end < 0)
        return cp1252::decode(file.read(maxLength));
    return cp1252::decode(file.read(end + endMark.size()).left(end));
}

} // namespace

QString F_ReadLn(QIODevice& file, qint64 maxLength)
{
    return readUpTo(file, "\r\n", maxLength);
}

QString F_ReadLnX(QIODevice& file, qint64 maxLength)
{
    return readUpTo(file, recordEnd, maxLength);
}

void F_WriteLnX(QIODevice& file, const QString& record)
{
    const QByteArray bytes = cp1252::encode(record) + recordEnd;
    if (file.write(bytes) != bytes.size())
        throw FileError("Een record kan niet geschreven worden: " + file.errorString());
}

} // namespace orbelin
