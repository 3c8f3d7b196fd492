#pragma once

#include "pricing/purchase_price.h"
#include "pricing/quantity_zones.h"
#include "pricing/selling_price.h"

#include <span>

// The rules of the selling price, as a pure function over what price_reading.h has read.

namespace orbelin {

struct CustomerTerms {
    int category = 0; ///< see categoryIndex()
    bool paysGross = false;
};

struct ArticleTerms {
    bool exists = false;
    bool fromGross = false; ///< priced as gross less discount, in place of net plus markup
    Decimal grossPrice;     ///< `ar_vkp`
    Zones zones;
    QString packing;
    SupplierMeans suppliers;
};

/// What a group gives to the customer's category. All 0 for a group that does not exist.
struct GroupTerms {
    Decimal discount;
    Decimal markup;
    bool zonesHold = false;
    Zones zones;
};

struct FixedPrice {
    Decimal price;
    QString info;
};

/// A customer's discount and markup on a range of article codes, or without a first code on the whole group.
struct RangeRule {
    QString first;
    QString last;
    Decimal discount;
    Decimal markup;
};

/// All that bears on the price of one article for one customer on one day.
struct PriceFacts {
    const QString& articleCode;
    const CustomerTerms& customer;
    const ArticleTerms& article;
    const GroupTerms& group;
    const FixedPrice* fixedPrice;
    std::span<const RangeRule> ranges; ///< the customer's for the group, in stored order
    const PromotionTerms* promotion;   ///< the first one that holds on the day for the customer's category
};

/// In the standard currency and not yet rounded. The first that applies of: the gross price, the customer's fixed
/// price, and a price from the suppliers' mean. That last one is adjusted by the customer's own ranges, or else by a
/// promotion, or else by the quantity zones.
SellingPrice applyPriceRules(const PriceFacts& facts, const Decimal& quantity, int purchaseDecimals);

} // namespace orbelin
