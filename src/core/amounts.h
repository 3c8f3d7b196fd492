#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

namespace orbelin {

/// Sale × 100 / cost − 100, to 2 decimals: the margin % of a sale, a line or a document over what it cost. A sale of
/// 125 against a cost of 100 gives 25, and so does −125 against −100. 0 when nothing cost anything.
Decimal marginPercent(const Decimal& sale, const Decimal& cost);
/// The amount less a percentage, to 5 decimals.
Decimal MinPercent(const Decimal& amount, const Decimal& percentage);
/// The amount plus a percentage, not rounded.
Decimal PlusPercent(const Decimal& amount, const Decimal& percentage);
/// The change from the old amount to the new in percent, or with `ratio` the new as a percentage of the old.
Decimal BerekenPercent(const Decimal& oldAmount, const Decimal& newAmount, bool ratio = false);

/// A quantity of 0 counts as 1 wherever it multiplies a price.
Decimal ZeroIsOne(const Decimal& quantity);
/// The pieces that a price is given for: the number with which the unit text begins, leading blanks skipped (100 of
/// "100" or " 100 ST"); 0 when it begins with no number above 0.
Decimal piecesPerPrice(const QString& unit);
/// The price of one piece: with `ms_aant` on, a unit such as "100" means a price per 100.
Decimal PrEH(const Context& ctx, const Decimal& price, const QString& unit);

/// The words for a kind of price: 0 ordinary, 1 special, 2 promotion.
QString prijstype(int kind);

} // namespace orbelin
