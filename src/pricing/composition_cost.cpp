/*
 * Adds up what an article costs over its parts, their suppliers and its sub-compositions. RollUp
 * walks a composition in one of two ways, by the rows with their links and suppliers or by the
 * stored prices of the articles, and puts the outcome in the rows that it read. Nothing is saved
 * until writeBack(), which the caller runs after the walk: a composition that contains itself
 * throws before that and leaves the tables untouched. costOfArticle() is a separate walk that only
 * reads.
 */
#include "pricing/composition_cost.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_sarpx.h"

namespace orbelin {

using namespace f_arpx;
using namespace f_sarpx;

namespace {

constexpr int costDecimals = 4;

std::optional<db::Row> findArticle(Context& ctx, const ArticleKey& article)
{
    return ctx.db.find(f_arpx::tag::arcod, {article.group, article.code});
}

ArticleKey articleOf(const db::Row& part)
{
    return {part[sar_grc], part[sar_art]};
}

/// Not rounded; -1 for an article that does not exist.
Decimal supplierCost(Context& ctx, const ArticleKey& article, const CostOptions& options = {})
{
    const auto offers = pricesForMean(ctx, article);
    if (!offers)
        return -1;
    Decimal total;
    Decimal lowest;
    // Rows with a price of 0 count in the mean but not in the lowest: net prices of 0, 10 and 14
    // give a mean of 8 and a lowest of 10.
    for (const SupplierPrice& offer : *offers) {
        const Decimal price = PrLevArt(offer.gross, options.basis == PriceBasis::Gross ? 0 : offer.discount);
        total += price;
        if (!price.isZero() && (lowest.isZero() || price < lowest))
            lowest = price;
    }
    // The divisor is at least 1, so an article without supplier rows costs 0 instead of dividing
    // by zero.
    return options.lowest ? lowest : total / std::max<qint64>(std::ssize(*offers), 1);
}

/// One roll-up. It gathers the parts that changed and writes them at the end, when it is known not to go round.
class RollUp {
public:
    // Parts are priced at the mean even when the caller asks for the lowest; that choice is for a
    // plain article.
    RollUp(Context& ctx, const CostOptions& options) : m_ctx(ctx), m_options(options) { m_options.lowest = false; }

    /// Takes every part to be in the standard currency, and a stored price wherever the computed one is not above 0.
    void simplify() { m_simplified = true; }

    CompositionCost fromSuppliers(const QString& link, const CompositionPath& outer = {});
    CompositionCost fromStoredPrices(const ArticleKey& article, const CompositionPath& outer = {});
    void writeBack();

private:
    CompositionCost costOfPart(db::Row& part, const CompositionPath& path);
    std::optional<ExchangeRate> rateOf(const db::Row& part);
    void keep(db::Row part);

    Context& m_ctx;
    CostOptions m_options;
    bool m_simplified = false;
    ExchangeRates m_rates{m_ctx};
    std::vector<db::Row> m_changed;
};

CompositionCost RollUp::fromSuppliers(const QString& link, const CompositionPath& outer)
{
    const CompositionPath path = outer.into(link);
    CompositionCost total;
    for (db::Row& part : compositionParts(m_ctx, link)) {
        const CompositionCost one = costOfPart(part, path);
        // The flag moves the material of a part to the accessories. With it, 3 pieces of 5
        // material and 1 accessories add 15 + 3 = 18 to the accessories and nothing to the
        // material.
        const Decimal quantity = part[sar_aant];
        (part[sar_prtoeb] ? total.accessories : total.material) += quantity * one.material;
        total.accessories += quantity * one.accessories;
        total.minutes += quantity * one.minutes;
        // Last, because the row is moved away and its quantity and flag are read above.
        keep(std::move(part));
    }
    total.material = total.material.rounded(costDecimals);
    return total;
}

/// Of one piece, in the standard currency. The row takes over what was computed, in its own currency.
CompositionCost RollUp::costOfPart(db::Row& part, const CompositionPath& path)
{
    const std::optional<ExchangeRate> rate = rateOf(part);
    const auto pc3 = [&](const Decimal& amount) { return rate ? rate->toStandard(amount) : 0; };
    // Needs a rate, so it may be called only below the return for a missing one; pc3 gives 0 in
    // that case.
    const auto pc2 = [&](const Decimal& amount) { return rate->fromStandard(amount); };

    const bool composed = !part[sar_link].isEmpty();
    CompositionCost cost{.accessories = pc3(part[sar_toeb]), .minutes = part[sar_mon]};
    if (composed) {
        // Replaces the whole cost, so the accessories and minutes stored in the row itself do not
        // count for a part with a sub-composition.
        cost = fromSuppliers(part[sar_link], path);
        cost.accessories = cost.accessories.rounded(costDecimals);
    } else if (m_options.recompute) {
        const Decimal computed = supplierCost(m_ctx, articleOf(part), m_options).rounded(costDecimals);
        // An article that does not exist gives 0 here, which lets the stored price take over
        // below.
        cost.material = computed == -1 ? 0 : computed;
    }

    // Normally a plain part falls back on its stored price when nothing was computed, which
    // includes every run without `recompute`, while a composed part keeps its total even when that
    // is 0. In the simplified form a composed part may fall back too, but only on a stored price
    // above 0.
    const bool useStored = m_simplified ? cost.material <= 0 && part[sar_akp] > 0 : !composed && cost.material.isZero();
    if (useStored)
        cost.material = pc3(part[sar_akp]);
    // Without a rate the cost still counts in the total, but it cannot be expressed in the row's
    // currency, so the row stays as it is.
    if (!rate || cost.material < 0)
        return cost;

    // A stored price is not written back, since converting it to the standard currency and back
    // could alter it.
    if (!useStored)
        part.set(sar_akp, pc2(cost.material));
    // For a plain part these two fields are input, not a result, and must not be overwritten.
    if (composed)
        part.set(sar_toeb, pc2(cost.accessories)).set(sar_mon, cost.minutes);
    return cost;
}

/// Today's. A missing rate is told once.
std::optional<ExchangeRate> RollUp::rateOf(const db::Row& part)
{
    // The standard currency is asked for by an empty code.
    const bool standard = m_simplified || part[sar_munt] == m_ctx.ms.ms_munt;
    const QString currency = standard ? QString() : part[sar_munt];
    return m_rates.today(currency);
}

// Finds the way down by article: the link comes from the article's own record, not from the
// `sar_link` of the part. Amounts are neither converted nor rounded.
CompositionCost RollUp::fromStoredPrices(const ArticleKey& article, const CompositionPath& outer)
{
    const QString link = m_ctx.db.lookup(f_arpx::tag::arcod, {article.group, article.code}, ar_link);
    const CompositionPath path = outer.into(link);
    CompositionCost total;
    for (db::Row& part : compositionParts(m_ctx, link)) {
        if (part[sar_sam]) {
            const CompositionCost inner = fromStoredPrices(articleOf(part), path);
            part.set(sar_akp, inner.material).set(sar_toeb, inner.accessories).set(sar_mon, inner.minutes);
        } else if (const std::optional<db::Row> plain = findArticle(m_ctx, articleOf(part))) {
            // A part whose article is gone keeps the price that it has.
            part.set(sar_akp, (*plain)[ar_akp]);
        }
        // Read after the row was updated, so the totals are built from the new prices.
        total.material += part[sar_aant] * part[sar_akp];
        total.accessories += part[sar_aant] * part[sar_toeb];
        total.minutes += part[sar_aant] * part[sar_mon];
        keep(std::move(part));
    }
    return total;
}

void RollUp::keep(db::Row part)
{
    if (part.isChanged())
        m_changed.push_back(std::move(part));
}

void RollUp::writeBack()
{
    if (m_changed.empty())
        return;
    // By id, whatever order the walk took, so that runs over the same rows take them in the same
    // order.
    std::ranges::sort(m_changed, {}, &db::Row::id);
    m_ctx.db.transaction([&] {
        for (db::Row& part : m_changed) {
            // What a colleague is editing, or has changed meanwhile, stays theirs.
            if (const db::EditLock lock = m_ctx.db.tryLock(part))
                std::ignore = m_ctx.db.saveIfUnchanged(part);
        }
    });
}

Decimal costOfArticle(Context& ctx, const ArticleKey& key, const CompositionPath& outer)
{
    const std::optional<db::Row> article = findArticle(ctx, key);
    if (!article)
        return 0;
    // Only a composite that is not kept in stock is summed over its parts; any other article has a
    // supplier price of its own.
    if (!(*article)[ar_bvkp] || (*article)[ar_voorraad])
        return supplierCost(ctx, key);

    const CompositionPath path = outer.into((*article)[ar_link]);
    Decimal total;
    for (const db::Row& part : compositionParts(ctx, (*article)[ar_link]))
        total += part[sar_aant] * costOfArticle(ctx, articleOf(part), path);
    return total;
}

} // namespace

CompositionCost LinkPrijs(Context& ctx, const ArticleKey& article, const QString& link, const CostOptions& options)
{
    // A link of only spaces counts as empty, as it does in compositionParts().
    if (!link.trimmed().isEmpty()) {
        RollUp rollUp(ctx, options);
        const CompositionCost cost = rollUp.fromSuppliers(link);
        rollUp.writeBack();
        return cost;
    }
    const auto found =
        ctx.db.records(db::Query(f_arpx::tag::arcod, {article.group, article.code}).select({ar_prtoe, ar_mont}));
    if (found.empty())
        return {.material = -1};
    return {supplierCost(ctx, article, options).rounded(costDecimals), found.front()[ar_prtoe], found.front()[ar_mont]};
}

Decimal ArtPrijs(Context& ctx, const ArticleKey& article, const Decimal& margin)
{
    const QString link = ctx.db.lookup(f_arpx::tag::arcod, {article.group, article.code}, ar_link);
    const CompositionCost cost = LinkKost(ctx, article, link, {});
    // The minutes are charged at the hourly cost: 90 minutes at 40 an hour are 60. With 100
    // material, 20 accessories and a margin of 25 % the price is 180 + 45 = 225.
    const Decimal labour = cost.minutes * ctx.ms.ms_uurkost / 60;
    return PlusPercent(cost.material + cost.accessories + labour, margin).rounded(ctx.ms.ms_prtdec);
}

Decimal ArtikelPrijs(Context& ctx, const ArticleKey& article)
{
    return costOfArticle(ctx, article, {});
}

CompositionCost stBerekenPrijs(Context& ctx, const ArticleKey& article)
{
    RollUp rollUp(ctx, {});
    const CompositionCost cost = rollUp.fromStoredPrices(article);
    rollUp.writeBack();
    return cost;
}

Decimal VykLinkKost2(Context& ctx, const ArticleKey& article, const QString& link, PriceBasis basis)
{
    if (link.trimmed().isEmpty())
        return VykLinkKost(ctx, article, basis);
    RollUp rollUp(ctx, {.recompute = true, .basis = basis});
    // Must come before the walk, which reads this setting for each part.
    rollUp.simplify();
    // Accessories and minutes are left out of the result, though the rows of sub-compositions do
    // get them on writeBack().
    const Decimal material = rollUp.fromSuppliers(link).material;
    rollUp.writeBack();
    return material.rounded(ctx.ms.ms_rndakp);
}

} // namespace orbelin
