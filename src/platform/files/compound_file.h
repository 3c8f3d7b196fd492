#pragma once

#include <QByteArray>
#include <QStringList>

namespace orbelin {

/// The container in which an `.xls` workbook travels, holding one stream. Throws `FileError`.
QByteArray compoundFile(const char* streamName, const QByteArray& content);

/// The first of the named streams that such a container holds at its top, whatever the case of its name. Throws
/// `FileError` for bytes that are no container, for a container without any of those streams, and for a stream of
/// more than `mostBytes`.
QByteArray compoundStream(const QByteArray& container, const QStringList& names, qint64 mostBytes);

} // namespace orbelin
