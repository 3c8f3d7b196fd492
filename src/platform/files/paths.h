#pragma once

#include <QString>

#include <optional>

/// Paths as users type them and as tables store them: with either kind of slash, and in any case.
namespace orbelin {

/// Without surrounding blanks, with forward slashes, and without "." parts or a closing slash.
QString normalPath(const QString& stored);

/// `stored` in the spelling that it has on disk: each part is matched without regard to case, an exact match first.
/// Parts that do not exist keep their spelling. A relative path starts from `base`.
QString resolvePath(const QString& stored, const QString& base = {});

/// As `resolvePath`, but nothing when there is no such file or folder.
std::optional<QString> findFile(const QString& folder, const QString& name);

/// As `resolvePath` for a name that comes from outside: nothing when it is absolute or would leave `folder`, be it
/// through ".." or a symbolic link. The file need not exist.
std::optional<QString> pathInside(const QString& folder, const QString& relative);

/// True for a name without a folder or drive in it.
bool isBareFileName(const QString& name);

/// Makes a bare file name of any text: what a file name cannot hold becomes "_".
QString safeFileName(const QString& text);

} // namespace orbelin
