#pragma once

#include "core/context.h"
#include "platform/db/field.h"
#include "platform/report/rows.h"
#include "platform/values/amount.h"

#include <optional>

// The amounts of the lines of a list of open documents, which may be of several currencies: each line is worth an
// amount in its document's currency, which the document's own total adds up, and the same in the currency in which the
// list totals all documents, at that document's rate.

namespace orbelin::printing {

/// Where a list's rows hold what a line's amount follows from.
struct ListedLineFields {
    db::NumberField quantity;
    db::NumberField price;
    db::NumberField discount;
    db::TextField currency;            ///< the abbreviation of the document's currency
    db::NumberField rate;              ///< as the document stores it
    std::optional<db::TextField> kind; ///< where a credit note ("K") is listed beside invoices
};

struct ListedAmount {
    Amount own;      ///< in the document's currency
    Amount standard; ///< in ratesCurrency(), not rounded
};

/// The quantity times the price less its discount, to cents; negative on a credit note.
ListedAmount listedLineAmount(const Context& ctx, const Decimal& quantity, const Decimal& price,
                              const Decimal& discount, bool creditNote, const QString& currency, const Decimal& rate);

/// The rows with two more columns: `bedrag`, a line's amount in its document's currency, and `bedrag_st`, the same in
/// ratesCurrency(). A total over several documents adds up the second. A flat export of the data leaves both out.
report::Rows withListedAmounts(const Context& ctx, const report::Rows& rows, const ListedLineFields& fields);

} // namespace orbelin::printing
