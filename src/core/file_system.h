#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

/// Copies a folder with all that is in it, over what the target holds. Links are passed by, and a missing source is
/// nothing to do. Throws FileError, also for an empty path and for a target inside the source.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void XCopy(const QString& source, const QString& target);

/// Removes a folder with all that is in it; a link is removed, never followed. False for an empty path, the root, or
/// when something stays.
bool XDel(const QString& folder, bool contentsOnly = false);

/// Whether the folder holds no ordinary file, after deleting those when asked. False for an empty path.
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool EmptyDir(const QString& folder, bool deleteFiles = false);

/// Makes the folder when it is missing, and returns the path as given. Throws FileError.
QString CreateDir(const QString& folder);

/// Shows a stored document in the user's program for it, and never executes it. False after telling why not.
bool FileOpen(Context& ctx, const QString& path);

/// Takes out what a file name cannot hold. True when the name was fine as it stood.
bool validFileName(QString& name);

/// The prefix, "_" and eight letters and digits that differ on every call.
QString UniqueFileName(const QString& prefix = "tmp");

/// That many random capitals and digits.
QString randomCode(int length);

} // namespace orbelin
