#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

namespace orbelin {

// Returnable packaging. The movement types "L" and "DL" also change its stock; a balance that reaches 0 is removed.

/// Adds to what a customer holds.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void UpdLG(Context& ctx, const QString& packaging, const QString& customer, const Decimal& quantity,
           const QString& type = "O");
/// Adds to what the firm holds of a supplier.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void UpdLGLV(Context& ctx, const QString& packaging, const QString& supplier, const Decimal& quantity,
             const QString& type = "I");

QString VerpakkingOmschrijving(Context& ctx, const QString& packaging);
Decimal VerpakkingGewicht(Context& ctx, const QString& packaging);

/// `VerpakkingOmschrijving` and `VerpakkingGewicht` for the expressions of layouts and texts.
void addPackagingFunctions(expr::Functions& functions, Context& ctx);

} // namespace orbelin
