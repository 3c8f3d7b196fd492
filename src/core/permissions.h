#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

/// Whether the user may use a module ("INSTEL", "DOC", "COMMAND", "CONS", "STAT"), or with `edit` change things in
/// it. A module without a row is granted, and so is everything in support mode.
bool PerUser(Context& ctx, const QString& user, const QString& module, bool edit = false);

} // namespace orbelin
