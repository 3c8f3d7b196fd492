#pragma once

#include <QByteArray>

namespace orbelin {

/// The container in which an `.xls` workbook travels, holding one stream. Throws `FileError`.
QByteArray compoundFile(const char* streamName, const QByteArray& content);

} // namespace orbelin
