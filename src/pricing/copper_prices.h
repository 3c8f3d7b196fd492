#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"
#include "pricing/article_runs.h"

// Cables follow the copper rate: their purchase price is a base price at a base rate, moved by the weight of copper
// they hold times the coefficient of their copper or preflex group.

namespace orbelin {

/// What an article holds of copper.
struct CopperTerms {
    Decimal basePrice;   ///< `ar_basisakp`
    Decimal baseRate;    ///< `ar_bkopkoers`
    Decimal weight;      ///< `ar_kopgew`, kg per km
    Decimal coefficient; ///< `ar_kopcoef`
};

/// The rate run divides the weight by 10, the preflex run by 1000. Not rounded, and it may fall below 0.
Decimal copperPrice(const CopperTerms& terms, const Decimal& rate, const Decimal& divisor);

/// The rate that the copper run proposes: the last one applied, or 72.
Decimal proposedCopperRate(const Context& ctx);
/// The preflex run always proposes this one.
inline const Decimal proposedPreflexRate{72};

/// Stores the rate as the copper rate, then gives every copper and every preflex article, and all its supplier rows,
/// the prices of that rate.
RunReport updkoppr(Context& ctx, const Decimal& rate);

/// Gives the preflex articles the prices of a preflex rate; the copper rate stays as it is.
RunReport updpref(Context& ctx, const Decimal& rate);

/// What an order line adds to the description of a cable priced at a copper rate: " (CU:80.00)"; empty when the
/// article was never priced so.
QString copperRateNote(const Decimal& rate);

} // namespace orbelin
