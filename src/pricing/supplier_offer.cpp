/*
 * Computes standard-currency, net and zone prices for a supplier row and the article's means over
 * its stored rows; only storeMeans saves to the database.
 */
#include "pricing/supplier_offer.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "platform/db/database.h"
#include "pricing/purchase_price.h"
#include "schema/f_arpx.h"
#include "schema/f_larpx.h"

namespace orbelin {

using namespace f_larpx;

bool convertOfferPrice(Context& ctx, db::Row& offer)
{
    const std::optional<Decimal> gross = PrMunt(ctx, {}, offer[lar_munt], offer[lar_akpvv], Conversion::ToStandard);
    if (gross)
        offer.set(lar_btp, gross->rounded(4));
    return gross.has_value();
}

Decimal offerNetPrice(const db::Row& offer)
{
    return MinPercent(offer[lar_btp], offer[lar_kor]).rounded(4);
}

std::array<std::optional<Decimal>, zoneCount> zoneNetPrices(const db::Row& offer)
{
    std::array<std::optional<Decimal>, zoneCount> prices;
    const Decimal& discount = offer[lar_kor];
    for (int zone = 0; zone < zoneCount; ++zone) {
        if (const Decimal& extra = offer[*lar_kor_n[zone]]; !extra.isZero())
            prices[zone] = MinPercent(offer[lar_btp], discount + MinPercent(extra, discount)).rounded(2);
    }
    return prices;
}

void refreshMeans(Context& ctx, db::Row& article)
{
    using namespace f_arpx;
    const ArticleKey key{article[ar_grc], article[ar_cod]};
    article.set(ar_akp, VykLinkKost(ctx, key, PriceBasis::Net)).set(ar_vkp, VykLinkKost(ctx, key, PriceBasis::Gross));
}

void storeMeans(Context& ctx, db::Row& article)
{
    using namespace f_arpx;
    // The means go into a copy first, so that a mean of 0 does not reach the shown row.
    db::Row means = article;
    refreshMeans(ctx, means);
    // Read afresh, so that saving touches the two means and not other values that the shown row
    // holds.
    std::optional<db::Row> stored = ctx.db.find(f_arpx::table, article.id());
    if (!stored)
        return;
    for (const db::NumberField* mean : {&ar_akp, &ar_vkp}) {
        if (const Decimal& price = means[*mean]; !price.isZero() && price != (*stored)[*mean])
            stored->set(*mean, price);
    }
    if (stored->isChanged())
        ctx.db.save(*stored);
    // Setting the means can mark the shown row as changed; the mark is dropped only when the row
    // had no changes before, so that pending ones are not forgotten.
    const bool wasChanged = article.isChanged();
    article.set(ar_akp, (*stored)[ar_akp]).set(ar_vkp, (*stored)[ar_vkp]);
    if (!wasChanged)
        article.forgetChanges();
}

} // namespace orbelin
