#pragma once

#include "core/context.h"

#include <QDateTime>
#include <QString>

// Documents kept in a folder of their own for a customer, a supplier or a project: stored under a name that carries
// the moment of storing, never replaced, and opened only through the desktop.

namespace orbelin {

/// The name of a stored copy: `base`, "_", the date as eight digits, "_", the time as six digits, and the extension
/// (with its point). What a file name cannot hold is taken out of the base.
QString storedFileName(QString base, const QDateTime& moment, const QString& extension);

/// What happens when the folder holds a file of the name already.
enum class SameName {
    Number,       ///< the new one is stored under the name with "_2", "_3" ... before the extension
    ShareIfEqual, ///< the same, but a file of that name or a numbered one with the same content is taken as it stands
};

/// Stores `data` in the folder under that name or a numbered one: a stored file is never replaced. Returns the name
/// used; throws FileError.
QString storeNewFile(const QString& folder, const QString& name, const QByteArray& data,
                     SameName same = SameName::Number);
/// The same for a copy of a file.
QString copyNewFile(const QString& folder, const QString& name, const QString& source,
                    SameName same = SameName::Number);

/// The path of a stored document of the folder; nothing for a name that holds a folder or would lead out of it.
std::optional<QString> storedFilePath(const QString& folder, const QString& name);

} // namespace orbelin
