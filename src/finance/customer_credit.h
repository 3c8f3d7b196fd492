#pragma once

#include "core/context.h"
#include "platform/db/query.h"
#include "platform/values/decimal.h"

// Credit control: the five open totals of each customer, the credit limit that applies to him, and the blocking of
// those who reach it.

namespace orbelin {

/// What a customer owes, as `updsal` stores it in `klpx`.
struct CustomerTotals {
    Decimal totop;  ///< the customer's lines of the current book year in the accounting
    Decimal totvv;  ///< of which unsettled invoices past their due date
    Decimal totord; ///< open order lines
    Decimal totlvb; ///< open delivery notes less open return slips
    Decimal totfak; ///< invoices less credit notes, not yet booked

    /// The overdue part is already in `totop`, so it takes no part.
    Decimal open() const { return totop + totord + totlvb + totfak; }
    bool operator==(const CustomerTotals&) const = default;
};

/// The value of a document line: the net price to the price decimals, per sales unit, times the quantity, to cents.
Decimal creditLineValue(const Context& ctx, const Decimal& quantity, const Decimal& price, const Decimal& discount,
                        const QString& unit);

/// The totals that the accounting and the open documents give, for one customer or, with an empty number, every
/// customer that has any: one grouped read per source, each document converted into the standard currency at its date.
std::unordered_map<QString, CustomerTotals> computeCustomerTotals(Context& ctx, const QString& customer = {});

struct BalanceRun {
    qint64 customers = 0; ///< looked at
    qint64 changed = 0;   ///< whose stored totals changed
};

/// "Berekenen saldo's kredieten": stores the totals of one customer, or of every customer when `customer` is empty
/// (those without documents get 0). Only the totals that changed are written, so an open customer form keeps its
/// edits.
BalanceRun updateCustomerBalances(Context& ctx, const QString& customer = {});

/// The customer's total open as the stored totals give it.
db::Expr totalOpen();
/// Reaches the applicable limit (his own, else `sysvar.krediet`). Owing nothing is never over a limit.
db::Expr overLimit(const Context& ctx);

enum class CreditSelection { WithOwnLimit = 1, OverLimit = 2 };
/// `CrLimiet`: the customers that the selection asks for, in name order.
db::Query creditLimitList(const Context& ctx, CreditSelection selection);

/// A row of `CrGeblokkeerd`.
struct BlockedCustomer {
    QString klant;
    QString naam;
    Decimal limiet; ///< his own limit: 0 where the general one applied
    Decimal openstaand;
};

/// "Blokkeren klanten": blocks every customer not yet blocked who is over his limit, at once and whatever is printed
/// afterwards, and gives them in customer-number order.
std::vector<BlockedCustomer> blockCustomersOverLimit(Context& ctx);

} // namespace orbelin
