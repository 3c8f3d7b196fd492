#pragma once

#include "core/context.h"
#include "platform/db/row.h"

namespace orbelin {

/// A badge number as it is stored: zeros in front up to six characters. An empty one stays empty.
QString paddedBadge(const QString& badge);

/// Empty when the employee may be saved with his badge number; otherwise the refusal, which names the colleague who
/// has that number already. Any number of employees may have no badge.
QString badgeRefusal(Context& ctx, const db::Row& employee);

/// What a new employee starts with: in service today, married, a man, qualification 5.
void startEmployee(Context& ctx, db::Row& employee);

} // namespace orbelin
