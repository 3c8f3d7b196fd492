#include "purchasing/purchase_proposal.h"

#include "core/currency.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/fixed_text.h"
#include "platform/values/number_text.h"
#include "schema/f_arpx.h"
#include "schema/f_bvsdpx.h"
#include "schema/f_bvshpx.h"
#include "schema/f_dopx.h"
#include "schema/f_larpx.h"
#include "schema/f_sarpx.h"
#include "schema/lvpx.h"
#include "schema/mntpx.h"

#include <map>

namespace orbelin {

namespace {

constexpr int lineStep = 20;
constexpr int lineWidth = 6;
/// Lines are sent in batches of this many, so that a large proposal does not sit in memory whole.
constexpr std::size_t batchSize = 500;

using ArticleKey = std::pair<QString, QString>;

/// What the articles' query of a pass selects: the article, its main supplier and its price record with that
/// supplier (empty when there is none; an article with several keeps the first, read first).
std::vector<db::Expr> articleColumns()
{
    using namespace f_arpx;
    using namespace f_larpx;
    return {ar_grc,    ar_cod,    ar_omn,       ar_fabcode,   ar_lev,       ar_munt, ar_akpvv, ar_akp,
            ar_kort,   ar_nve,    ar_vor,       ar_vor2,      ar_ilb,       ar_ibo,  ar_min,   ar_max,
            ar_bobijn, ar_ibosam, lvpx::lv_cod, lvpx::lv_nam, lvpx::lv_mnt, lar_cod, lar_munt, lar_akpvv,
            lar_btp,   lar_kor,   lar_ake,      lar_vpe,      lar_karton};
}

db::Query& joinSupplierAndPrice(db::Query& query)
{
    using namespace f_arpx;
    using namespace f_larpx;
    return query.leftJoin(lvpx::table, lvpx::lv_cod == ar_lev)
        .leftJoin(f_larpx::table, lar_grc == ar_grc && lar_cod == ar_cod && lar_lev == ar_lev);
}

db::Expr selectedArticles(const ProposalSelection& selection)
{
    using namespace f_arpx;
    db::Expr selected = ar_lev != "";
    if (!selection.group.isEmpty())
        selected = selected && ar_grc == selection.group;
    if (!selection.supplier.isEmpty())
        selected = selected && ar_lev == selection.supplier;
    return selected;
}

db::Expr orderable()
{
    return !isIn(f_arpx::ar_type, {QString("G"), QString("U")});
}

struct LinePrice {
    Decimal prijs;
    Decimal kort;
    QString ake;
    Decimal akh;
};

class ProposalBuilder {
public:
    ProposalBuilder(Context& ctx, const ProposalSelection& selection) : m_ctx(ctx), m_selection(selection) {}

    ProposalBuild run()
    {
        m_ctx.db.remove(f_bvsdpx::table, db::Expr());
        m_ctx.db.remove(f_bvshpx::table, db::Expr());
        clearCompositeNeeds();
        markCompositeNeeds();
        addReelLines();
        addMinimumStockLines();
        flush();
        clearCompositeNeeds();
        return m_build;
    }

private:
    /// Every shortage of a composite lives for one build only.
    void clearCompositeNeeds()
    {
        using namespace f_arpx;
        m_ctx.db.update(table, ar_ibosam != 0, {assign(ar_ibosam, Decimal(0))});
    }

    /// The parts of every selected composite that customers reserved beyond its stock must supply that shortage;
    /// a part of several keeps the last one's, in the order of the composites' keys.
    void markCompositeNeeds()
    {
        using namespace f_arpx;
        using namespace f_sarpx;
        const db::Expr shortage = ar_ibo - ar_vor - ar_vor2;
        const db::Query composites =
            db::Query(f_arpx::table)
                .join(f_sarpx::table, sar_cod == ar_link)
                .where(selectedArticles(m_selection) && ar_bvkp && ar_link != "" && orderable() &&
                       ar_min > ar_vor + ar_vor2 + ar_ilb - ar_ibo && ar_vor + ar_vor2 < ar_ibo && sar_art != "")
                .orderBy({ar_grc, ar_cod, sar_lnr})
                .select({sar_grc, sar_art, shortage});
        std::map<ArticleKey, Decimal> needs;
        m_ctx.db.each(composites, [&](const db::Record& part) {
            needs[{part[sar_grc], part[sar_art]}] = part.value(shortage).number();
        });
        for (const auto& [key, need] : needs)
            m_ctx.db.update(f_arpx::table, ar_grc == key.first && ar_cod == key.second, {assign(ar_ibosam, need)});
    }

    /// Customer-order reel lines that are to be ordered, as they stand, whatever the selection.
    void addReelLines()
    {
        using namespace f_dopx;
        using namespace f_arpx;
        const db::Expr lineId = rowId(f_dopx::table);
        std::vector<db::Expr> columns = articleColumns();
        columns.insert(columns.end(), {lineId, do_nulev});
        db::Query reelLines(f_dopx::table);
        reelLines.join(f_arpx::table, ar_grc == do_grc && ar_cod == do_art);
        joinSupplierAndPrice(reelLines)
            .where(do_bobijn && do_bestellen && !do_besteld && ar_lev != "")
            .orderBy({do_nr, do_rnr, do_det, f_larpx::lar_det})
            .select(columns);

        std::vector<Value> ordered;
        Value previous;
        m_ctx.db.each(reelLines, [&](const db::Record& line) {
            if (line.value(lineId) == previous)
                return; // a second price record of the same supplier
            previous = line.value(lineId);
            if (line[lvpx::lv_cod].isEmpty())
                return; // no supplier to order from: the line waits for the next build
            const Decimal quantity = line[do_nulev];
            LinePrice price = priceOf(line, headerFor(line));
            price.akh = 0; // a reel line is ordered as it is
            addLine(line, quantity, price);
            m_reelTotals[{line[ar_grc], line[ar_cod]}] += quantity;
            ordered.push_back(previous);
            ++m_build.reelLines;
        });
        for (std::size_t from = 0; from < ordered.size(); from += batchSize) {
            const std::vector<Value> batch(ordered.begin() + from,
                                           ordered.begin() + std::min(ordered.size(), from + batchSize));
            m_ctx.db.update(f_dopx::table, isIn(lineId, batch), {assign(do_besteld, true)});
        }
    }

    /// Every selected article that is not composite and whose free stock, less what composites need of it, is
    /// below its minimum: up to its maximum (or minimum), rounded to the packing.
    void addMinimumStockLines()
    {
        using namespace f_arpx;
        const db::Expr free = ar_vor + ar_vor2 + ar_ilb - (ar_ibo + ar_ibosam);
        db::Query articles(f_arpx::table);
        joinSupplierAndPrice(articles)
            .where(selectedArticles(m_selection) && !ar_bvkp && orderable() && ar_min > free)
            .orderBy({ar_grc, ar_cod, f_larpx::lar_det})
            .select(articleColumns());

        ArticleKey previous;
        db::Stream stream = m_ctx.db.stream(articles);
        while (const db::Record* article = stream.next()) {
            ArticleKey key{(*article)[ar_grc], (*article)[ar_cod]};
            if (key == previous)
                continue; // a second price record of the same supplier
            previous = std::move(key);
            if ((*article)[lvpx::lv_cod].isEmpty())
                continue;
            addMinimumStockLine(*article, previous);
        }
    }

    void addMinimumStockLine(const db::Record& article, const ArticleKey& key)
    {
        using namespace f_arpx;
        const Decimal target = std::max(article[ar_max], article[ar_min]);
        const Decimal onHand = article[ar_vor] + article[ar_vor2] + article[ar_ilb] - article[ar_ibo];
        Decimal quantity;
        if (article[ar_bobijn]) {
            const auto reels = m_reelTotals.find(key);
            quantity = target - (onHand + (reels == m_reelTotals.end() ? Decimal(0) : reels->second));
        } else {
            quantity = target - (onHand - article[ar_ibosam]);
        }
        const LinePrice price = priceOf(article, headerFor(article));
        quantity = roundedToPacking(quantity, price.akh);
        if (quantity > 0)
            addLine(article, quantity, price);
    }

    /// The supplier's header, added on its first line; gives the proposal's currency.
    const QString& headerFor(const db::Record& article)
    {
        const QString& supplier = article[f_arpx::ar_lev];
        if (const auto found = m_currencies.find(supplier); found != m_currencies.end())
            return found->second;
        const QString currency = article[lvpx::lv_mnt].isEmpty() ? m_ctx.ms.ms_munt : article[lvpx::lv_mnt];
        using namespace f_bvshpx;
        m_headers.push_back(db::Row(f_bvshpx::table)
                                .set(vh_lev, supplier)
                                .set(vh_munt, currency)
                                .set(vh_levnaam, article[lvpx::lv_nam])
                                .set(vh_mntafk, m_ctx.db.lookup(mntpx::tag::munt, {currency}, mntpx::mt_munt)));
        ++m_build.headers;
        return m_currencies.emplace(supplier, currency).first->second;
    }

    /// The supplier's price record gives price, discount, unit and packing; without one, the article's own
    /// purchase price, raised back to gross and converted into the proposal's currency when it is another.
    LinePrice priceOf(const db::Record& article, const QString& currency)
    {
        using namespace f_arpx;
        using namespace f_larpx;
        if (!article[lar_cod].isEmpty()) {
            const QString& packing = article[lar_karton].isEmpty() ? article[lar_vpe] : article[lar_karton];
            return {.prijs =
                        article[lar_munt] == currency ? article[lar_akpvv] : fromStandard(currency, article[lar_btp]),
                    .kort = article[lar_kor],
                    .ake = article[lar_ake],
                    .akh = xVAL(packing)};
        }
        if (article[ar_munt] == currency)
            return {.prijs = article[ar_akpvv], .kort = article[ar_kort], .ake = article[ar_nve], .akh = 0};
        const Decimal kept = Decimal(100) - article[ar_kort];
        const Decimal gross = kept > 0 ? (article[ar_akp] * 100 / kept).rounded(m_ctx.ms.ms_prtdec) : Decimal(0);
        return {.prijs = fromStandard(currency, gross), .kort = article[ar_kort], .ake = article[ar_nve], .akh = 0};
    }

    /// At today's rate, looked up once per currency; a currency without a rate was named to the user and keeps
    /// the price in the standard currency.
    Decimal fromStandard(const QString& currency, const Decimal& amount)
    {
        const std::optional<ExchangeRate>& rate = m_rates.today(currency);
        return rate ? rate->fromStandard(amount) : amount;
    }

    void addLine(const db::Record& article, const Decimal& quantity, const LinePrice& price)
    {
        using namespace f_bvsdpx;
        int& last = m_lastLines[article[f_arpx::ar_lev]];
        last += lineStep;
        m_lines.push_back(db::Row(f_bvsdpx::table)
                              .set(vd_lev, article[f_arpx::ar_lev])
                              .set(vd_det, NullLead(last, lineWidth))
                              .set(vd_grc, article[f_arpx::ar_grc])
                              .set(vd_art, article[f_arpx::ar_cod])
                              .set(vd_oms, article[f_arpx::ar_omn])
                              .set(vd_aant, quantity)
                              .set(vd_ref, article[f_arpx::ar_fabcode])
                              .set(vd_prijs, price.prijs)
                              .set(vd_kort, price.kort)
                              .set(vd_ake, price.ake)
                              .set(vd_akh, price.akh));
        ++m_build.lines;
        if (m_lines.size() >= batchSize)
            flush();
    }

    void flush()
    {
        m_ctx.db.insertAllLater(m_headers);
        m_ctx.db.insertAllLater(m_lines);
        m_headers.clear();
        m_lines.clear();
    }

    Context& m_ctx;
    ProposalSelection m_selection;
    ProposalBuild m_build;
    std::map<QString, QString> m_currencies; ///< supplier -> the currency of its header
    std::map<QString, int> m_lastLines;      ///< supplier -> its last line number
    std::map<ArticleKey, Decimal> m_reelTotals;
    ExchangeRates m_rates{m_ctx};
    std::vector<db::Row> m_headers;
    std::vector<db::Row> m_lines;
};

} // namespace

bool proposalExists(Context& ctx)
{
    return ctx.db.exists(db::Query(f_bvshpx::table)) || ctx.db.exists(db::Query(f_bvsdpx::table));
}

ProposalBuild buildPurchaseProposal(Context& ctx, const ProposalSelection& selection)
{
    return ctx.db.transaction([&] { return ProposalBuilder(ctx, selection).run(); });
}

Decimal roundedToPacking(const Decimal& quantity, const Decimal& packing)
{
    if (packing == 0 || quantity == packing || quantity <= 0)
        return quantity;
    if (quantity < packing)
        return packing;
    return (quantity / packing).ceiling() * packing;
}

} // namespace orbelin
