#pragma once

#include "core/context.h"
#include "platform/db/row.h"

namespace orbelin {

enum class Stamp { Created, Updated, Deleted };

/// Notes the moment and the user in `created` and `created_user`, or their likes, where the table has those fields.
void stamp(Context& ctx, db::Row& row, Stamp event);

/// One of the fields that stamp() fills.
bool isStampField(const db::AnyField& field);

} // namespace orbelin
