/*
 * Derives the nine category prices of an article from its net purchase price, the markups of its
 * price group and, when the dossier asks for it, VAT; the row is changed in memory only.
 */
#include "pricing/category_prices.h"

#include "core/amounts.h"
#include "core/global_settings.h"
#include "core/vat.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_artpg.h"

namespace orbelin {

using namespace f_arpx;

bool berekenprijzen(Context& ctx, db::Row& article)
{
    using namespace f_artpg;
    static constexpr std::array markups{&ap_verh1, &ap_verh2, &ap_verh3, &ap_verh4, &ap_verh5,
                                        &ap_verh6, &ap_verh7, &ap_verh8, &ap_verh9};
    const std::optional<db::Row> group = ctx.db.find(f_artpg::tag::prijsgroep, {article[ar_prgroep]});
    if (!group)
        return false;
    const Decimal vat = ctx.ms.ms_princl ? vatRate(ctx, article[ar_btw]) : Decimal(0);
    // VAT is taken over the price with its markup: 100 with a markup of 25 % and 21 % VAT becomes
    // 125 and then 151.25.
    for (size_t category = 0; category < markups.size(); ++category)
        article.set(*ar_vkp_n[category], PlusPercent(PlusPercent(article[ar_akp], (*group)[*markups[category]]), vat));
    return true;
}

} // namespace orbelin
