#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

namespace orbelin {

// What other subsystems and layouts ask about a customer or an employee.

/// Whether that copy of a delivery note to the customer shows prices.
bool Levbon_Print_Prijzen(Context& ctx, const QString& customer, int copy = 1);

/// The name of a kind of customer or supplier log entry.
QString logTypeOms(const QString& kind);

/// What an hour of that kind costs at the employee's qualification; 0 when either is unknown.
/// One of the named procedures that the program offers; nothing in the program calls it now.
Decimal PNKp(Context& ctx, const QString& employee, const QString& hourKind);

/// `Levbon_Print_Prijzen`, `logTypeOms` and `Omzet_Per_Klant` for the expressions of layouts and texts. The copy of
/// a delivery note is the print's `pv_copie`, the first when it has none.
void addPartyFunctions(expr::Functions& functions, Context& ctx);

} // namespace orbelin
