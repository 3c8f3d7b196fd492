#pragma once

#include "platform/db/expr.h"

#include <QString>

namespace orbelin {

/// The condition that a party's interests, in `flags`, match `selection` under the option (1 "OF", 2 "EN",
/// 3 "NIET", 4 "EXACTE"; 0 counts as 1), worked out by the engine. The party's flags count over the whole width of
/// their field, a missing position as a blank, so that the condition holds where `intresseSelect` holds for the
/// flags padded to that width. A selection is only applied when it is not empty; an option outside 0-4 holds for no
/// party.
db::Expr interestCondition(const db::TextField& flags, const QString& selection, int option);

} // namespace orbelin
