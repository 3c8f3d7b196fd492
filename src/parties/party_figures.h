#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

namespace orbelin {

/// A customer's turnover without VAT in a calendar year, in euro, from the sales journal. `kind` limits it to invoices
/// ("F") or credit notes ("K").
Decimal Omzet_Per_Klant(Context& ctx, const QString& customer, int year, const QString& kind = {});

/// The same from the invoice history of department "F".
/// One of the named procedures that the program offers; nothing in the program calls it now.
Decimal Omzet_Per_Klant_velmor(Context& ctx, const QString& customer, int year);

struct OpenBalance {
    Decimal amount;        ///< Less the cheques received; 0 when those cover 96 % of it.
    Decimal overdueAmount; ///< Credit notes and payments on account count against it.
    bool overdue = false;  ///< The overdue amount exceeds the cheques.
};

struct BalanceOptions {
    int daysOfGrace = 0;
    bool withoutCheques = false;
};

/// What a customer (kind "K") or supplier ("L") has open in the current book year.
/// One of the named procedures that the program offers; nothing in the program calls it now.
OpenBalance Openstaand_Bedrag(Context& ctx, const QString& kind, const QString& party,
                              const BalanceOptions& options = {});

} // namespace orbelin
