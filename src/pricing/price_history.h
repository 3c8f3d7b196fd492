#pragma once

#include "core/context.h"
#include "platform/db/row.h"
#include "platform/values/decimal.h"
#include "pricing/article_key.h"

#include <QDate>

// What a customer last paid and was last quoted for an article (`f_oprpx`). Nothing is recorded while `ms_zelfdeprijs`
// is off, for a line without an article, or in a currency without a rate. Both join the caller's transaction.

namespace orbelin {

struct RecordedPrice {
    QString customer;
    ArticleKey article;
    Decimal price; ///< net of the line discount, in `currency`
    Decimal quantity;
    QString currency;
    QDate date;                ///< of the document; empty is today
    bool keepCurrency = false; ///< a price in the standard currency leaves the row in the currency that it has
    bool quote = false;
    bool promotion = false;
};

/// Records a document line, unless a later one of its kind is on record.
void UpdKlLtPrijs(Context& ctx, const RecordedPrice& line);

/// Records a price that was set by hand, when it is not what the customer gets already. Quantity, quote and promotion
/// play no part.
void UpdKlPrijs(Context& ctx, const RecordedPrice& change);

/// Takes one record off the customer's prices, under the delete rules of `f_oprpx`.
void forgetRecordedPrice(Context& ctx, const db::Row& record);

} // namespace orbelin
