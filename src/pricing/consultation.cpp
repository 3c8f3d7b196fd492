/*
 * Gathers what there is to tell about one article for one customer: the net price of today, its
 * value in the second currency, the margin, the quantity steps and the last sale. The net price is
 * worked out first, because the margin and the steps are all derived from it. An article, group or
 * sale that does not exist is a blank row, so its fields can be read without a check.
 */
#include "pricing/consultation.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "pricing/price_category.h"
#include "pricing/selling_price.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"

namespace orbelin {

using namespace f_arpx;
using namespace f_grpx;

namespace {

/// Each tier by itself takes the article's zone when that has a discount, else the group's.
PriceTier tier(const Context& ctx, const Consultation& found, const db::Row& group, int zone)
{
    const db::Row& article = found.article;
    const auto less = [&](const Decimal& discount) {
        return MinPercent(found.vkp, discount).rounded(ctx.ms.ms_rndvkp);
    };
    // The article's own discount brings its own quantity with it, and the group is then not looked
    // at for this zone. At a net price of 80, a discount of 5 % gives 76.
    if (const Decimal& own = article[*ar_kor_n[zone]]; !own.isZero())
        return {article[*ar_hoev_n[zone]], less(own)};
    if (!group.isStored())
        return {};

    PriceTier result;
    if (const Decimal& discount = group[*gr_arkor_n[zone]]; !discount.isZero())
        result = {group[*gr_arhoev_n[zone]], less(discount)};
    // The packing decides the quantity even over the group's own, and also without a discount, so
    // a step can have a quantity and no price.
    if (!article[ar_verp].isEmpty())
        result.quantity = packingMinimum(article[ar_verp], zone);
    return result;
}

} // namespace

Consultation consultPrice(Context& ctx, const QString& customer, const ArticleKey& key)
{
    Consultation found{.article = ctx.db.findOrBlank(f_arpx::tag::arcod, {key.group, key.code}),
                       .lastSale = db::Row(f_oprpx::table)};
    const SellingPrice line = VykKlPrijsArt(ctx, {.customer = customer, .article = key});
    // Whatever the price method, the line deducts its discount.
    found.vkp = MinPercent(line.price, line.discount);
    const auto inSecondCurrency = [&](const Decimal& amount) {
        // When there is no converted amount to be had, the result is 0.
        return PrMunt(ctx, {}, ctx.ms.ms_munt2, amount).value_or(0).rounded(2);
    };
    found.vkp2 = inSecondCurrency(found.vkp);
    found.info = line.special ? "SPECIALE VKP" : line.info;
    // Without this right `purchase` stays empty, so the caller can tell a hidden price from one of
    // 0.
    if (ctx.sysvar.akgeg) {
        const Decimal& cost = found.article[ar_akp];
        found.purchase = {.price2 = inSecondCurrency(cost), .margin = marginPercent(found.vkp, cost)};
    }

    const db::Row group = ctx.db.findOrBlank(f_grpx::tag::grcod, {key.group});
    // Only after `vkp` is set, since each step takes its discount from that price.
    for (int zone = 0; zone < zoneCount; ++zone)
        found.tiers[zone] = tier(ctx, found, group, zone);

    if (!customer.isEmpty()) {
        found.lastSale = ctx.db.findOrBlank(f_oprpx::tag::code, {customer, key.group, key.code});
        const QString category = ctx.db.lookup(klpx::tag::code, {customer}, klpx::kl_prijsgroep);
        // A customer without a category keeps the steps; otherwise the group's flag for that
        // category decides.
        found.tiersHold = category.isEmpty() || group[*gr_groep_n[categoryIndex(ctx, category)]];
    }
    return found;
}

} // namespace orbelin
