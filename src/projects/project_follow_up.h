#pragma once

#include "core/context.h"
#include "platform/db/expr.h"

// The follow-up list of projects: those that match the choices made above it, newest first.

namespace orbelin {

/// Each filled choice must match exactly; an empty one takes all.
struct FollowUpChoices {
    QString sel_klant;     ///< customer
    QString sel_wkn;       ///< coordinator
    QString sel_status;    ///< status
    QString sel_slaagkans; ///< chance of success
    QString sel_type;      ///< kind
    /// Planned week, "WW/YYYY"; a week box whose week is left blank is no choice.
    QString sel_voorzien;

    db::Expr condition() const;
};

/// Newest creation date first; projects of one day, the last made first.
db::Order followUpOrder();

/// "Aantal Projecten: 12".
QString followUpCount(Context& ctx, const FollowUpChoices& choices);

/// The description of a status code of `tProject_Status`; empty for a code that is not there.
QString statusDescription(const QString& code);

} // namespace orbelin
