#pragma once

#include "core/context.h"
#include "platform/db/query.h"

namespace orbelin {

/// The fiscal class that a new account gets from the first character of its number: revenue for 7, cost for 6,
/// liability for 1, and asset for anything else.
QString fiscalClassFor(const QString& number);

/// Empty when the fiscal class is one of A, P, K and O; otherwise why the account cannot be saved.
QString fiscalClassRefusal(const QString& fiscalClass);

/// Whether the account is named by a VAT code, a financial journal or a general-account line of the last eleven book
/// years, which keeps it from being deleted.
bool accountInUse(Context& ctx, const QString& number);

/// Why an account that is in use cannot be deleted.
QString accountInUseMessage();

/// The accounts that the chart of accounts prints: those whose number has more than two characters, by number.
db::Query chartOfAccounts();

} // namespace orbelin
