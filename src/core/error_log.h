#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

/// `errors.log` in the dossier's folder, or in the program folder while no dossier is chosen.
QString errorLogPath(const Context& ctx);

/// Adds a line with the moment, the user, the PC, `where` and `what`, unless the setting `logerrors` is off. A log that
/// cannot be written is no further error.
void logError(Context& ctx, const QString& where, const QString& what);

} // namespace orbelin
