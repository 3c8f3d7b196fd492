#pragma once

#include "core/context.h"
#include "platform/db/row.h"

namespace orbelin {

/// What a made-to-order product costs a customer at an ordered quantity: the values of the last of the six tiers
/// whose starting quantity the quantity reaches. All 0 when no tier is reached.
struct TierPrice {
    Decimal ehp;     ///< unit price
    Decimal opstart; ///< start-up cost
    Decimal tooling; ///< tooling cost
    Decimal kort;    ///< discount %
};

/// The tiers of an `f_klprz` row at a quantity. A customer with `kl_switch` is priced on the switch columns, the
/// others on the customer columns. All-in (type "A") spreads the start-up cost over the units, to 2 decimals; a
/// quantity of 0 spreads nothing.
TierPrice tierPrice(const db::Row& tiers, bool switchColumns, const Decimal& quantity, bool allIn);

/// The tier look-up of one product, customer and currency: the customer's tier row found by product + customer +
/// currency. Nothing found (no such customer, no tier row) gives all 0.
/// One of the named classes that the program offers; nothing in the program makes it now.
class KivKeyboard {
public:
    KivKeyboard(QString keyboard, QString klant, QString type, QString munt);

    TierPrice getprice(Context& ctx, const Decimal& quantity) const;

    QString keyboard;
    QString klant;
    QString Type;
    QString Munt;
};

} // namespace orbelin
