#pragma once

#include <QIODevice>
#include <QString>

namespace orbelin {

/// The next line of a file in code page 1252, without its CR LF; empty at the end. A longer line comes in pieces.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString F_ReadLn(QIODevice& file, qint64 maxLength);

/// The same for a record that ends in the bytes 4 and 5, and may itself hold line ends.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString F_ReadLnX(QIODevice& file, qint64 maxLength);

/// Throws FileError.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void F_WriteLnX(QIODevice& file, const QString& record);

} // namespace orbelin
