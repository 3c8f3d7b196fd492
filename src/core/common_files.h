#pragma once

#include "core/appl.h"

#include <QString>

#include <optional>

// The installation's common files: what every dossier of the program folder shares, such as layouts that no dossier
// keeps for itself and the installation's own printer set-up. The folder lies in the program folder, which only the
// administrator writes.

namespace orbelin {

/// The folder's name in the program folder.
inline constexpr char commonFilesName[] = "CommonFiles";

/// `CommonFiles` in the program folder (`exedir`), none when that is not set; in development mode the development
/// copy, `CommonFiles` beside the running program. Nothing either way when the folder does not exist.
std::optional<QString> commonFilesFolder(const KivApplicatie& appl);

/// Step 5 of the session's start: the folder joins the end of the program's search path, and development mode
/// switches report-design mode on.
void useCommonFiles(KivApplicatie& appl);

/// The regular file of the common files whose name without its extension is `name`, in any case; nothing where there
/// is none.
std::optional<QString> commonFile(const KivApplicatie& appl, const QString& name);

/// Why the program `file` of the common files may not run, fit to follow "wordt niet gestart: "; empty when it may.
/// It runs only where nobody but the administrator could have put it there or changed it: the file and its folder
/// belong to root, to the user running the program or to the owner of the program folder, neither they nor the
/// program folder may be written by group or others, and the folder is no symbolic link.
QString whyNotRunCommonFile(const QString& file);

} // namespace orbelin
