#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

// Raising or lowering the prices that customers have on record (`f_oprpx`), or giving customers a price of their own
// from what they pay now. Every price goes through UpdKlPrijs, so the history shifts as for a price set by hand.

namespace orbelin {

struct PriceRecordUpdate {
    QString customer; ///< empty is every customer
    QString group;    ///< empty is every group
    QString article;  ///< narrows only together with a group
    Decimal amount;   ///< added to the old price; when it is 0 the percentage counts
    Decimal percentage;
    /// Takes every article of the selection for every customer of it, at its current price, in place of the records.
    bool create = false;
};

/// The amount when it is not 0, else the percentage.
Decimal raisedPrice(const PriceRecordUpdate& update, const Decimal& old);

struct PriceRecordReport {
    enum class Outcome {
        Done,
        SettingOff, ///< `ms_zelfdeprijs` is off, so nothing was looked at
        Stopped,    ///< by the user, during the creation of prices
    };
    Outcome outcome = Outcome::Done;
    qint64 prices = 0;    ///< handed on to be recorded
    qint64 customers = 0; ///< done in full, in the creation of prices
};

/// Updating the records runs as one transaction and leaves records without a price (quotes, discounts) alone.
/// Creating prices walks through the pairs of customer and article with a progress that can be stopped, and commits
/// after each customer; a customer that is stopped half-way keeps nothing of that run.
PriceRecordReport updateCustomerPrices(Context& ctx, const PriceRecordUpdate& update);

} // namespace orbelin
