#include "pricing/price_rules.h"

#include "core/amounts.h"

namespace orbelin {

namespace {

/// Discount and markup each come from the first level that has one: the customer's range, his rule for the whole
/// group, the group. Of rules on one level the last stored counts.
SellingPrice percentages(const PriceFacts& facts)
{
    const RangeRule* range = nullptr;
    const RangeRule* wholeGroup = nullptr;
    for (const RangeRule& rule : facts.ranges) {
        if (rule.first.isEmpty())
            wholeGroup = &rule;
        else if (rule.first <= facts.articleCode && facts.articleCode <= rule.last)
            range = &rule;
    }

    SellingPrice result;
    result.special = range || wholeGroup;
    if (range) {
        result.discount = range->discount;
        result.markup = range->markup;
    }
    const auto fallBackOn = [&](const Decimal& discount, const Decimal& markup) {
        if (facts.article.fromGross && result.discount.isZero())
            result.discount = discount;
        if (result.markup.isZero())
            result.markup = markup;
    };
    if (wholeGroup)
        fallBackOn(wholeGroup->discount, wholeGroup->markup);
    fallBackOn(facts.group.discount, facts.group.markup);
    return result;
}

void applyPromotion(SellingPrice& result, const PromotionTerms& promotion, const Decimal& quantity)
{
    result.info = "PROMOTIEPRIJS";
    result.promotion = promotion.code;
    const std::optional<Decimal> value = promotion.valueFor(quantity);
    if (value && promotion.prices)
        result.price = *value;
    else if (value)
        result.discount += *value;
}

/// An article's own zones count only when the last is filled; with only the first ones filled it has none at all.
Decimal zoneDiscount(const ArticleTerms& article, const GroupTerms& group, const Decimal& quantity)
{
    if (!article.zones.back().value.isZero())
        return zoneValue(article.zones, quantity).value_or(0);
    if (!article.zones.front().value.isZero())
        return 0;

    Zones zones = group.zones;
    if (!article.packing.isEmpty()) {
        for (int zone = 0; zone < zoneCount; ++zone)
            zones[zone].minimum = packingMinimum(article.packing, zone);
    }
    return zoneValue(zones, quantity).value_or(0);
}

} // namespace

SellingPrice applyPriceRules(const PriceFacts& facts, const Decimal& quantity, int purchaseDecimals)
{
    const ArticleTerms& article = facts.article;
    if (facts.customer.paysGross)
        return {.price = article.grossPrice};
    if (facts.fixedPrice)
        return {.price = facts.fixedPrice->price, .info = facts.fixedPrice->info, .special = true};
    if (!article.exists)
        return {};

    SellingPrice result = percentages(facts);
    if (article.fromGross) {
        // This discount is part of the price; the line does not show it.
        result.price = MinPercent(article.suppliers.mean(PriceBasis::Gross, purchaseDecimals), result.discount);
        result.discount = 0;
    } else {
        result.price = PlusPercent(article.suppliers.mean(PriceBasis::Net, purchaseDecimals), result.markup);
    }

    if (result.special)
        return result;
    if (facts.promotion)
        applyPromotion(result, *facts.promotion, quantity);
    else if (facts.group.zonesHold)
        result.discount += zoneDiscount(article, facts.group, quantity);
    return result;
}

} // namespace orbelin
