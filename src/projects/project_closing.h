#pragma once

#include "core/context.h"

// Closing a project: it leaves the projects for the register of closed projects, with its customer's address of that
// day. Its modules, log lines and hours keep its number.

namespace orbelin {

/// Why a closing did or did not happen.
enum class ProjectClosing {
    Closed,
    NotConfirmed, ///< the user did not answer Yes
    NotFound,
    InUse, ///< someone edits the project: "Project is momenteel in gebruik"
};

/// Asks for confirmation, then moves the project with every field, its note included, into `f_pjreg`, in one
/// transaction under the project's edit lock.
/// One of the named procedures that the program offers; nothing in the program calls it now.
ProjectClosing PjAfSluit(Context& ctx, const QString& project);

} // namespace orbelin
