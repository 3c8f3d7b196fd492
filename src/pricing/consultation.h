#pragma once

#include "core/context.h"
#include "platform/db/row.h"
#include "pricing/article_key.h"
#include "pricing/quantity_zones.h"

namespace orbelin {

/// A step of the quantity prices. Each half is missing when nothing gives it.
struct PriceTier {
    std::optional<Decimal> quantity;
    std::optional<Decimal> price;

    bool operator==(const PriceTier&) const = default;
};

/// What a salesperson wants to know of one article for one customer, as it is now.
struct Consultation {
    db::Row article;  ///< blank when it does not exist
    db::Row lastSale; ///< of `f_oprpx`; not stored when there is none
    Decimal vkp;      ///< today's net price of a line without a quantity
    Decimal vkp2;     ///< the same in the second currency, to 2 decimals; unconverted without one
    /// Only for a user who may see purchase prices.
    struct Purchase {
        Decimal price2; ///< `ar_akp` in the second currency
        Decimal margin; ///< % over `ar_akp`; 0 without one
        bool operator==(const Purchase&) const = default;
    };
    std::optional<Purchase> purchase;
    QString info;
    std::array<PriceTier, zoneCount> tiers;
    bool tiersHold = true; ///< false when the group keeps them from the customer's own category
};

/// Without a customer, the prices are those of the default category.
Consultation consultPrice(Context& ctx, const QString& customer, const ArticleKey& key);

} // namespace orbelin
