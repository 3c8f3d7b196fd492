/*
 * Works out what an article costs to buy, from one supplier's row for an order line or as a mean
 * over the supplier rows that count. For an order line the supplier's price and discount come
 * first, then a running promotion or, failing that, the supplier's own quantity zones, and last
 * the currency conversion, which thus covers promotion prices too. AkpArt returns the discount
 * beside the gross price and does not take it off.
 */
#include "pricing/purchase_price.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "pricing/quantity_zones.h"
#include "schema/f_arpx.h"
#include "schema/f_larpx.h"
#include "schema/promdet.h"
#include "schema/promo.h"

namespace orbelin {

using namespace f_arpx;
using namespace f_larpx;

namespace {

/// 10 % and then 5 % is 14.5 %.
Decimal inCascade(const Decimal& discount, const Decimal& further)
{
    // The second discount works on what the first leaves: 5 less 10 % is 4.5, which is added to
    // 10.
    return discount + MinPercent(further, discount);
}

/// The first promotion of the day that offers something for the quantity, whoever the supplier is.
bool applyPromotion(Context& ctx, const PurchaseRequest& request, PurchasePrice& result)
{
    using namespace promdet;
    const QDate day = request.date.isValid() ? request.date : ctx.clock.today();
    const auto running = db::Query(promdet::tag::arcod, {request.article.group, request.article.code})
                             .join(promo::table, promo::pr_code == pd_code)
                             .where(promo::pr_datvan <= day && promo::pr_dattot >= day);
    for (const db::Record& row : ctx.db.records(running)) {
        const bool prices = row[promo::pr_prijzen];
        const PromotionTerms terms{.prices = prices,
                                   .zones = readZones(row, pd_hoev_n, prices ? pd_prijs_n : pd_kor_n),
                                   .base = row[prices ? pd_prijs : pd_kor]};
        // A promotion that offers nothing for this quantity is passed over, so a later one can
        // still apply.
        const std::optional<Decimal> value = terms.valueFor(request.quantity);
        if (!value)
            continue;
        // A promotion price replaces the supplier's terms whole, so the supplier's discount falls
        // to 0; a promotion discount comes on top of it.
        if (prices)
            result = {.price = *value};
        else
            result.discount = inCascade(result.discount, *value);
        return true;
    }
    return false;
}

} // namespace

void SupplierMeans::add(const Decimal& grossPrice, const Decimal& discount)
{
    m_gross += grossPrice;
    m_net += MinPercent(grossPrice, discount);
    ++m_count;
}

Decimal SupplierMeans::mean(PriceBasis basis, int decimals) const
{
    const Decimal& total = basis == PriceBasis::Gross ? m_gross : m_net;
    // Rows of 10 less 10 % and 20 less 0 % give 29 / 2 = 14.5 net and 15 gross. Rounding waits
    // until here, and a count of 0 skips the division.
    return (m_count > 1 ? total / m_count : total).rounded(decimals);
}

std::optional<std::vector<SupplierPrice>> pricesForMean(Context& ctx, const ArticleKey& article)
{
    // `lar_gem` stands in the join condition, so an article without counting rows still yields one
    // record with blank supplier fields. No record at all therefore means no article, and the loop
    // below drops the blank one.
    const auto records = ctx.db.records(db::Query(f_arpx::tag::arcod, {article.group, article.code})
                                            .leftJoin(f_larpx::table, lar_grc == ar_grc && lar_cod == ar_cod && lar_gem)
                                            .select({lar_gem, lar_btp, lar_kor}));
    if (records.empty())
        return std::nullopt;
    std::vector<SupplierPrice> prices;
    for (const db::Record& record : records) {
        if (record[lar_gem])
            prices.push_back({record[lar_btp], record[lar_kor]});
    }
    return prices;
}

Decimal VykLinkKost(Context& ctx, const ArticleKey& article, PriceBasis basis)
{
    const auto prices = pricesForMean(ctx, article);
    if (!prices)
        return -1;
    SupplierMeans means;
    for (const SupplierPrice& price : *prices)
        means.add(price.gross, price.discount);
    return means.mean(basis, ctx.ms.ms_rndakp);
}

PurchasePrice AkpArt(Context& ctx, const PurchaseRequest& request)
{
    if (request.currency.trimmed().isEmpty())
        ctx.prompt.tell("Geen muntcode ingegeven");

    // Without a row for this supplier the price and discount start blank, and a promotion can
    // still fill them.
    const db::Row offer =
        ctx.db.findOrBlank(f_larpx::tag::larlevart, {request.supplier, request.article.group, request.article.code});
    PurchasePrice result{.price = offer[lar_btp], .discount = offer[lar_kor]};
    // applyPromotion changes `result` itself; the supplier's zones count only when it reports
    // false or was not asked.
    if (request.noPromotions || !applyPromotion(ctx, request, result)) {
        if (const std::optional<Decimal> further = zoneValue(readZones(offer, lar_hoev_n, lar_kor_n), request.quantity))
            result.discount = inCascade(result.discount, *further);
    }

    const std::optional<Decimal> converted = PrMunt(ctx, request.date, request.currency, result.price);
    result.price = converted.value_or(0).rounded(ctx.ms.ms_rndvkp);
    result.noRate = !converted;
    return result;
}

Decimal PrLevArt(const Decimal& price, const Decimal& discount)
{
    return MinPercent(price, discount).rounded(4);
}

Decimal PrDagArt(const Decimal& price, const Decimal& discount)
{
    return PrLevArt(price, discount);
}

Decimal KlAkpArt(Context& ctx, const ArticleKey& article, bool withVat, const QString& currency, QDate date)
{
    const Decimal price = ctx.db.lookup(f_arpx::tag::arcod, {article.group, article.code}, withVat ? ar_nakp : ar_akp);
    if (currency.trimmed().isEmpty())
        return price;
    return PrMunt(ctx, date, currency, price).value_or(0).rounded(2);
}

} // namespace orbelin
