#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

/// Whether the user may use a module ("INSTEL", "DOC", "COMMAND", "CONS", "STAT"), or with `edit` change things in
/// it. A module without a row is granted, and so is everything in support mode.
bool PerUser(Context& ctx, const QString& user, const QString& module, bool edit = false);

/// Whether the user holds a module that must be given to him: an active row of his own, or support mode. Unlike
/// PerUser, a dossier without a row grants nothing: report design and the command window are for whom they were given.
bool grantedExplicitly(Context& ctx, const QString& module);

/// Whether the user may do what is the administrator's: what all users share (the quick-menu catalogue, the quick
/// menu of all users) and the sessions of others. His group has advanced access, he works in support mode, or the
/// dossier has no groups and so no rights at all.
bool isAdministrator(Context& ctx);
/// The same, telling the user that he has no right when he is not.
bool requireAdministrator(Context& ctx);

/// Whether the user may switch report design on and save layouts into the dossier's shared folders: the right "DOC",
/// given explicitly, which also guards the layout and document definitions of the menu.
bool mayDesignReports(Context& ctx);
/// The same, telling the user that he has no right when he may not.
bool requireReportDesign(Context& ctx);

} // namespace orbelin
