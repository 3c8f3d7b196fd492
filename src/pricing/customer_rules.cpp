/*
 * Keeps the customers' price rules: adding, saving, deleting and copying them, and bringing fixed
 * prices and margins in line with the purchase price of the article. The two recompute runs share
 * changeFixedPrices, which streams the fixed prices, asks a callback what to change in each and
 * writes the answers in batches. marginOf decides for both setMargin and recomputeMargins when a
 * margin exists, so that a row gets the same mark whichever of them handles it.
 */
#include "pricing/customer_rules.h"

#include "core/amounts.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_klprz.h"
#include "schema/klpx.h"

namespace orbelin {

using namespace f_klprz;
using f_arpx::ar_akp;

namespace {

/// Nothing when it cannot be computed.
std::optional<Decimal> marginOf(const Decimal& price, const Decimal& cost)
{
    // A margin is a percentage of the cost, so a cost of 0 has none.
    if (cost.isZero())
        return std::nullopt;
    const Decimal margin = marginPercent(price, cost);
    // A tiny cost under a normal price can give a percentage too large for the column; that counts
    // as no margin.
    return kp_marge.holds(margin) ? std::optional(margin) : std::nullopt;
}

using Changes = std::vector<db::Assignment>;

/// Writes what `changesFor` wants for each fixed price, unless a colleague changed the row since it was read.
void changeFixedPrices(Context& ctx, const QString& title, const std::function<Changes(const db::Record&)>& changesFor)
{
    constexpr size_t batchSize = 200;
    std::vector<std::pair<db::Expr, Changes>> batch;
    const auto write = [&] {
        ctx.db.transaction([&] {
            // The condition goes with the update, so a row that no longer matches it is passed
            // over without a message.
            for (const auto& [unchanged, changes] : batch)
                ctx.db.update(table, unchanged, changes);
        });
        batch.clear();
    };

    const db::Expr id = rowId(table);
    // The left join keeps the fixed prices whose article is not in the catalogue, so that the rows
    // streamed agree with the count given to the progress bar.
    const auto prices = db::Query(tag::artikel, {fixedPriceRule})
                            .leftJoin(f_arpx::table, f_arpx::ar_grc == kp_vangrc && f_arpx::ar_cod == kp_vanart)
                            .select({id, kp_prijs, kp_marge, kp_geenmarge, ar_akp});
    Progress progress(ctx.prompt, title, ctx.db.count(db::Query(tag::artikel, {fixedPriceRule})));
    db::Stream stream = ctx.db.stream(prices);
    const db::Record* rule = stream.next();
    for (; rule && !progress.stopped(); rule = stream.next()) {
        if (Changes changes = changesFor(*rule); !changes.empty()) {
            // The row must still hold the price and the margin from which the change was computed.
            batch.emplace_back(id == rule->value(id) && kp_prijs == (*rule)[kp_prijs] && kp_marge == (*rule)[kp_marge],
                               std::move(changes));
        }
        if (batch.size() == batchSize)
            write();
        progress.step();
    }
    // Writes the last, partly filled batch, also after a stop: what was computed until then is
    // kept.
    write();
    // A rule is left here only when the user stopped before it was handled; at the end of the
    // stream it is null.
    if (rule)
        ctx.prompt.warn("De herberekening is onderbroken: niet alle klantprijzen zijn behandeld.");
}

} // namespace

void setMargin(Context& ctx, db::Row& rule)
{
    const Decimal cost = ctx.db.lookup(f_arpx::tag::arcod, {rule[kp_vangrc], rule[kp_vanart]}, ar_akp);
    const std::optional<Decimal> margin = marginOf(rule[kp_prijs], cost);
    // Only the row in memory changes; storing it is up to the caller.
    rule.set(kp_marge, margin.value_or(0)).set(kp_geenmarge, !margin);
}

void addCustomerRule(Context& ctx, const char* kind, const QString& customer)
{
    db::Row rule(table);
    rule.set(kp_code, kind).set(kp_klt, customer);
    ctx.db.insert(rule);
}

void saveCustomerRule(Context& ctx, db::Row& rule)
{
    ctx.db.save(rule);
}

bool deleteCustomerRule(Context& ctx, const db::Row& rule)
{
    const db::EditLock lock = ctx.db.tryLock(rule);
    if (!lock) {
        ctx.prompt.tell("Record wordt gewijzigd door een andere gebruiker !");
        return false;
    }
    ctx.db.remove(rule);
    return true;
}

bool copyCustomerRules(Context& ctx, const QString& source, const QString& target)
{
    return ctx.db.transaction([&] {
        // Two copies onto one customer take turns, so that the second is refused.
        ctx.db.findForUpdate(klpx::tag::code, {target});
        if (ctx.db.exists(tag::klt, {target}))
            return false;
        // A blank source means starting without rules: nothing is copied, and it still counts as
        // success.
        if (source.trimmed().isEmpty())
            return true;
        std::vector<db::Row> copies;
        for (const db::Row& rule : ctx.db.rows(db::Query(tag::klt, {source})))
            copies.push_back(rule.duplicate().set(kp_klt, target));
        ctx.db.insertAll(copies);
        return true;
    });
}

void recomputeFixedPrices(Context& ctx)
{
    changeFixedPrices(ctx, "Herberekenen van de speciale klantprijzen", [](const db::Record& rule) -> Changes {
        // On a marked row the stored 0 is no margin, and applying it would lower the price to the
        // bare purchase price.
        if (rule[kp_geenmarge] || rule[ar_akp].isZero())
            return {};
        // A purchase price of 50 with a margin of 20 gives 60.
        const Decimal price = PlusPercent(rule[ar_akp], rule[kp_marge]).rounded(kp_prijs.decimals);
        return price == rule[kp_prijs] ? Changes{} : Changes{assign(kp_prijs, price)};
    });
}

void recomputeMargins(Context& ctx)
{
    changeFixedPrices(ctx, "Berekenen van de marges", [](const db::Record& rule) -> Changes {
        const std::optional<Decimal> margin = marginOf(rule[kp_prijs], rule[ar_akp]);
        // Both fields are compared, since a margin of 0 can be a real one or stand for none.
        if (rule[kp_marge] == margin.value_or(0) && rule[kp_geenmarge] == !margin)
            return {};
        return {assign(kp_marge, margin.value_or(0)), assign(kp_geenmarge, !margin)};
    });
}

} // namespace orbelin
