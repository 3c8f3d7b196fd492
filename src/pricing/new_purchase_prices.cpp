/*
 * Turns waiting supplier prices into current ones, article by article. The selection gives the
 * articles, and the shared article run hands each one over with its supplier rows. Those rows are
 * updated first and the article's means are worked out from them afterwards. One set of exchange
 * rates serves the whole run.
 */
#include "pricing/new_purchase_prices.h"

#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_larpx.h"

namespace orbelin {

using namespace f_larpx;

namespace {

class NewPrices {
public:
    explicit NewPrices(Context& ctx) : m_ctx(ctx), m_rates(ctx) {}

    qint64 change(ArticleAtWork& work)
    {
        for (db::Row& offer : work.offers)
            apply(offer);
        // The supplier rows may have no article with them; their prices are still applied, but
        // there are no means to set.
        if (work.article) {
            setMeans(m_ctx, *work.article, work.offers);
            // `ar_gak` is filled only while it is still 0, and only after setMeans() has run. A
            // value already there is kept.
            if (db::Row& article = *work.article; article[f_arpx::ar_gak].isZero())
                article.set(f_arpx::ar_gak, article[f_arpx::ar_akp]);
        }
        // Progress counts supplier rows and not articles, in line with the total given to the run.
        return std::ssize(work.offers);
    }

private:
    /// The new price is in the standard currency; the row keeps it also in its own.
    void apply(db::Row& offer)
    {
        if (const Decimal& price = offer[lar_nwakp]; !price.isZero()) {
            const std::optional<ExchangeRate>& rate = m_rates.today(offer[lar_munt]);
            // Leaves before anything in the row is changed, so a waiting discount stays along with
            // the price.
            if (!rate)
                return;
            offer.set(lar_btp, price).set(lar_akpvv, rate->fromStandard(price));
        }
        if (const Decimal& discount = offer[lar_nwkor]; !discount.isZero())
            offer.set(lar_kor, discount);
        const Decimal& gross = offer[lar_btp];
        // The net price is worked out after both changes, so a new discount alone also changes it:
        // 200 gross at 10% gives 180. Setting the waiting fields to 0 keeps a later run from
        // applying them again.
        offer.set(lar_ntp, (gross - gross * offer[lar_kor] / 100).rounded(4)).set(lar_nwakp, 0).set(lar_nwkor, 0);
    }

    Context& m_ctx;
    ExchangeRates m_rates;
};

} // namespace

RunReport applyNewPurchasePrices(Context& ctx, const QString& group, std::function<void(qint64, qint64)> shown)
{
    // The same query yields the articles to visit and the number of rows for the progress, so both
    // cover the same selection.
    const db::Query rows = group.isEmpty() ? db::Query(tag::largrc) : db::Query(tag::largrc, {group});
    const std::vector<ArticleKey> keys = articleKeys(ctx, rows, lar_grc, lar_cod);
    NewPrices prices(ctx);
    const ArticleRun run{.title = "Even geduld. Aanpassing prijzen ...",
                         .total = ctx.db.count(rows),
                         .undone = "De aanpassing is onderbroken: niet alle nieuwe prijzen zijn doorgevoerd.",
                         .change = [&](ArticleAtWork& work) { return prices.change(work); },
                         .shown = std::move(shown)};
    return runOverArticles(ctx, run, keys);
}

} // namespace orbelin
