#pragma once

#include "core/context.h"

namespace orbelin {

/// Fills the empty table `bic` with the codes of the main Belgian banks.
void addBankCodes(db::Database& database);

} // namespace orbelin
