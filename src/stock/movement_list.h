#pragma once

#include "core/context.h"
#include "platform/db/query.h"

#include <QDate>

namespace orbelin {

// The check list of stock movements: the log rows of one article group (or one article of it) or of one supplier,
// from a start date up to today, with the partner's name and the article's present stock beside each.

struct MovementListSelection {
    enum List { PerArticle = 1, PerSupplier = 2 };
    List list = PerArticle;
    QDate from; ///< the first movement date listed
    QString grc;
    QString art; ///< empty for the whole group
    QString lev;
};

/// The read of the list's rows by group, article, date and direction, and `sel_titel`: the supplier's name for a
/// list per supplier.
struct MovementList {
    db::Query query;
    QString title;
};

/// The names under which the layout reads the query's columns, in their order: `cs_dat` ... `cs_arvor`.
const QStringList& movementListColumns();

/// Nothing, after "Gelieve een groepscode in te geven!", for a list per article without a group.
std::optional<MovementList> CrBewVoor(Context& ctx, const MovementListSelection& selection);

} // namespace orbelin
