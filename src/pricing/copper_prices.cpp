#include "pricing/copper_prices.h"

#include "core/sysvar.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_larpx.h"

namespace orbelin {

using namespace f_arpx;
using namespace f_larpx;

namespace {

const Decimal rateDivisor{10};
const Decimal preflexDivisor{1000};

CopperTerms copperTerms(const db::Row& article)
{
    return {article[ar_basisakp], article[ar_bkopkoers], article[ar_kopgew], article[ar_kopcoef]};
}

/// Of every supplier row the price in its own currency, and in the standard currency. A row in a currency without a
/// rate keeps the prices that it has; the user was told of the currency.
class CableRun {
public:
    CableRun(Context& ctx, const Decimal& rate, const Decimal& divisor)
        : m_ctx(ctx), m_rate(rate), m_divisor(divisor), m_rates(ctx)
    {
    }

    qint64 change(ArticleAtWork& work)
    {
        if (!work.article)
            return 1;
        const Decimal price = copperPrice(copperTerms(*work.article), m_rate, m_divisor);
        for (db::Row& offer : work.offers) {
            if (const std::optional<ExchangeRate>& rate = m_rates.today(offer[lar_munt]))
                offer.set(lar_akpvv, price).set(lar_btp, rate->toStandard(price));
        }
        setMeans(m_ctx, *work.article, work.offers);
        work.article->set(ar_kopkoers, m_rate);
        return 1;
    }

    RunReport run(const db::Expr& which)
    {
        const std::vector<ArticleKey> keys = articleKeys(m_ctx, db::Query(f_arpx::table).where(which), ar_grc, ar_cod);
        const ArticleRun run{.title = "Aanpassen prijzen koper en preflex artikels",
                             .total = std::ssize(keys),
                             .undone = "De aanpassing is onderbroken: niet alle artikels hebben de nieuwe koers.",
                             .change = [this](ArticleAtWork& work) { return change(work); }};
        return runOverArticles(m_ctx, run, keys);
    }

private:
    Context& m_ctx;
    Decimal m_rate;
    Decimal m_divisor;
    ExchangeRates m_rates;
};

} // namespace

Decimal copperPrice(const CopperTerms& terms, const Decimal& rate, const Decimal& divisor)
{
    return terms.basePrice + (rate - terms.baseRate) * (terms.weight / divisor) * terms.coefficient;
}

Decimal proposedCopperRate(const Context& ctx)
{
    return ctx.sysvar.koperkoers.isZero() ? Decimal(72) : ctx.sysvar.koperkoers;
}

RunReport updkoppr(Context& ctx, const Decimal& rate)
{
    // The rate is kept first: when the run stops, running it again with the proposed rate completes it.
    ctx.sysvar.koperkoers = rate;
    ctx.sysvar.save(ctx);

    CableRun cables(ctx, rate, rateDivisor);
    const RunReport copper = cables.run(!isEmpty(ar_kopgr));
    if (!copper.complete)
        return copper;
    RunReport preflex = cables.run(!isEmpty(ar_flexgr));
    preflex.articles += copper.articles;
    return preflex;
}

RunReport updpref(Context& ctx, const Decimal& rate)
{
    return CableRun(ctx, rate, preflexDivisor).run(!isEmpty(ar_flexgr));
}

QString copperRateNote(const Decimal& rate)
{
    return rate.isZero() ? QString() : " (CU:" + rate.toString(2) + ")";
}

} // namespace orbelin
