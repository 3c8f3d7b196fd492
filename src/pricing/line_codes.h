#pragma once

#include "core/context.h"
#include "platform/db/row.h"

// Rows numbered in steps of 20 under an owner (an article's supplier rows, a make-up group's variants), whose
// number and owner form a unique key.

namespace orbelin {

/// Stores the row under the highest number of its owner plus 20, in six digits, and returns that number. The number
/// is drawn and the row inserted in one transaction; when another user took the number meanwhile, the next one is
/// tried.
QString insertNextLineCode(Context& ctx, db::Row& row, const db::Tag& tag, const db::Key& owner,
                           const db::TextField& code);

} // namespace orbelin
