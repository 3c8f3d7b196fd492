#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"
#include "pricing/article_key.h"

#include <QDate>

// The last three sales of an article to a customer (`lppx`), slot 1 the latest.

namespace orbelin {

struct LastSale {
    QString customer;
    ArticleKey article;
    Decimal price; ///< in `currency`
    Decimal discount;
    Decimal quantity;
    QString currency; ///< empty is the standard currency
    QDate date;       ///< of the sale; empty is today
    /// A price in the standard currency is recorded in the currency that the latest sale had.
    bool keepCurrency = false;
};

/// Records a sale. Unless `laatsteprijs` is on, only a sale at another price or discount than the customer gets
/// anyway is recorded. Nothing is recorded for a group without an article, nor in a currency without a rate.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void UpdLtPrijs(Context& ctx, const LastSale& sale);

} // namespace orbelin
