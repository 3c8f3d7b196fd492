#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

/// The articles whose on-order and reserved figures are worked out again: only `from`, the articles of that group;
/// both, the groups from `from` to `to` in code order (none when `from` comes after `to`); otherwise all articles.
struct GroupRange {
    QString from;
    QString to;
};

/// Works out again, for the articles of the range, what is on order at suppliers (`ar_ilb`: ordered less received
/// on every purchase-order line that is not closed, so a line received beyond its quantity takes off) and what open
/// customer orders reserve (`ar_ibo`: what is still to deliver on every order line not closed), and writes both
/// figures in one statement in one transaction, so a crash or a stop never leaves zeros. Returns the number of
/// articles.
qint64 recomputeOrderFigures(Context& ctx, const GroupRange& groups);

} // namespace orbelin
