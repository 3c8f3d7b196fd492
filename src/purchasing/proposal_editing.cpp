/*
 * Works on the stored purchase proposal of one supplier, which is a header row in f_bvshpx and
 * line rows in f_bvsdpx that share the supplier code. The editing functions read, number and
 * delete these rows directly in the database and keep no state between calls. orderProposal ends a
 * proposal's life: inside one transaction it claims the header, reads the lines, locks the
 * articles, writes the purchase order and removes the proposal.
 */
#include "purchasing/proposal_editing.h"

#include "core/amounts.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "purchasing/purchase_orders.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_bvsdpx.h"
#include "schema/f_bvshpx.h"
#include "schema/f_larpx.h"
#include "schema/lvpx.h"
#include "stock/movement.h"

namespace orbelin {

namespace {

// Line numbers are text of one fixed width, so that comparing them as text, as maximum() and `<`
// do below, gives the same order as comparing them as numbers.
constexpr int lineStep = 20;
constexpr int lineWidth = 6;

std::vector<db::Row> linesOf(Context& ctx, const QString& supplier, bool forUpdate = false)
{
    db::Query lines(f_bvsdpx::tag::lev, {supplier});
    if (forUpdate)
        lines.forUpdate();
    return ctx.db.rows(lines);
}

// Opens no transaction itself. Callers run it inside theirs, so that a header never goes without
// its lines.
void dropSupplier(Context& ctx, const QString& supplier)
{
    ctx.db.remove(f_bvsdpx::table, f_bvsdpx::vd_lev == supplier);
    ctx.db.remove(f_bvshpx::table, f_bvshpx::vh_lev == supplier);
}

/// A proposal line as a line of purchase order `number`.
db::Row orderLine(Context& ctx, const QString& number, int det, const db::Row& proposed)
{
    using namespace f_bsdpx;
    using namespace f_bvsdpx;
    // Builds the row without storing it. The net price is worked out here from price and discount,
    // and the reference comes from the supplier's price record, because the proposal line supplies
    // neither.
    db::Row line(f_bsdpx::table);
    line.set(bd_nr, number)
        .set(bd_det, NullLead(det, lineWidth))
        .set(bd_grc, proposed[vd_grc])
        .set(bd_art, proposed[vd_art])
        .set(bd_oms, proposed[vd_oms])
        .set(bd_aant, proposed[vd_aant])
        .set(bd_ake, proposed[vd_ake])
        .set(bd_prijs, proposed[vd_prijs])
        .set(bd_kort, proposed[vd_kort])
        .set(bd_akh, proposed[vd_akh])
        .set(bd_lev, proposed[vd_lev])
        .set(bd_ntp, MinPercent(proposed[vd_prijs], proposed[vd_kort]).rounded(ctx.ms.ms_prtdec))
        .set(bd_ref, ctx.db.lookup(f_larpx::tag::larlev, {proposed[vd_grc], proposed[vd_art], proposed[vd_lev]},
                                   f_larpx::lar_ref))
        .set(bd_updprijs, true);
    return line;
}

} // namespace

Decimal proposalValue(Context& ctx, const QString& supplier)
{
    using namespace f_bvsdpx;
    Decimal total;
    // A quantity of 10 at 4.00 per unit with a discount of 25 adds 30.00. Nothing is rounded here.
    for (const db::Row& line : linesOf(ctx, supplier))
        total += line[vd_aant] * MinPercent(PrEH(ctx, line[vd_prijs], line[vd_ake]), line[vd_kort]);
    return total;
}

ProposedPrice proposedPrice(Context& ctx, const QString& supplier, const QString& grc, const QString& art)
{
    using namespace f_larpx;
    if (const std::optional<db::Row> record = ctx.db.find(tag::larlev, {grc, art, supplier}))
        return {(*record)[lar_btp], (*record)[lar_kor]};
    return {};
}

bool inProposal(Context& ctx, const QString& supplier, const QString& grc, const QString& art)
{
    return ctx.db.exists(f_bvsdpx::tag::art, {supplier, grc, art});
}

QString addProposalLine(Context& ctx, const QString& supplier, db::Row line)
{
    using namespace f_bvsdpx;
    const db::Expr highest = maximum(vd_det);
    line.set(vd_lev, supplier);
    // Each pass reads the highest number afresh in a new transaction, so a collision leads to a
    // higher number on the next try. With "000040" as the highest, the line gets 60; without lines
    // the text is empty, toInt() gives 0 and the line gets 20.
    for (;;) {
        const std::optional<QString> number = ctx.db.transaction([&]() -> std::optional<QString> {
            const QString last = ctx.db.value(db::Query(table).where(vd_lev == supplier).select({highest})).text();
            line.set(vd_det, NullLead(last.toInt() + lineStep, lineWidth));
            if (!ctx.db.insertIfAbsent(line))
                return std::nullopt; // another user took that number first
            return line[vd_det];
        });
        if (number)
            return *number;
    }
}

void deleteProposalSupplier(Context& ctx, const QString& supplier)
{
    ctx.db.transaction([&] { dropSupplier(ctx, supplier); });
}

QString deleteProposalLine(Context& ctx, const db::Row& line)
{
    using namespace f_bvsdpx;
    const QString supplier = line[vd_lev];
    const QString deleted = line[vd_det];
    return ctx.db.transaction([&] {
        ctx.db.remove(line);
        return ctx.db.value(db::Query(table).where(vd_lev == supplier && vd_det < deleted).select({maximum(vd_det)}))
            .text();
    });
}

db::Row proposalLineArticle(Context& ctx, const db::Row& line)
{
    return ctx.db.findOrBlank(f_arpx::tag::arcod, {line[f_bvsdpx::vd_grc], line[f_bvsdpx::vd_art]});
}

QString supplierLanguage(Context& ctx, const QString& supplier)
{
    return ctx.db.lookup(lvpx::tag::code, {supplier}, lvpx::lv_t);
}

ProposalOrder orderProposal(Context& ctx, const QString& supplier)
{
    return ctx.db.transaction([&]() -> ProposalOrder {
        using namespace f_bvshpx;
        // Locking the header comes first because it is the row that two users ordering the same
        // supplier compete for. Whoever finds it gone returns a default ProposalOrder, whose
        // outcome is NothingLeft.
        const std::optional<db::Row> header = ctx.db.findForUpdate(tag::code, {supplier});
        if (!header)
            return {};
        const std::vector<db::Row> lines = linesOf(ctx, supplier, true);
        const std::optional<db::Row> party = ctx.db.find(lvpx::tag::lvcod, {supplier});
        // This test stands before the order number is drawn. It returns normally instead of
        // throwing, so that the removal of the proposal is kept.
        if (!party) {
            dropSupplier(ctx, supplier);
            ctx.prompt.tell("Leverancier met code " + supplier + " werd niet meer teruggevonden !");
            return {.outcome = ProposalOrderOutcome::SupplierMissing};
        }

        // Only group and article are filled in, since the list serves for locking and not for
        // moving stock. Locking all articles in one call, before anything is written, avoids
        // taking them one by one in line order.
        std::vector<StockMovement> movements;
        for (const db::Row& line : lines)
            if (line[f_bvsdpx::vd_aant] != 0 && !line[f_bvsdpx::vd_art].isEmpty())
                movements.push_back({.grc = line[f_bvsdpx::vd_grc], .art = line[f_bvsdpx::vd_art]});
        lockArticles(ctx, movements);

        ProposalOrder order{.outcome = ProposalOrderOutcome::Ordered, .number = drawPurchaseOrderNumber(ctx)};
        db::Row orderHeader = purchaseOrderHeader(ctx, order.number, party);
        // The currency fields come from the proposal and replace what purchaseOrderHeader filled
        // in, because the order lines take over the proposal's prices unchanged.
        orderHeader.set(f_bshpx::bh_munt, (*header)[vh_munt])
            .set(f_bshpx::bh_mntafk, (*header)[vh_mntafk])
            .set(f_bshpx::bh_prz, false);
        ctx.db.insert(orderHeader);
        for (const db::Row& proposed : lines) {
            if (proposed[f_bvsdpx::vd_aant] == 0)
                continue;
            db::Row line = orderLine(ctx, order.number, ++order.lines * lineStep, proposed);
            insertPurchaseOrderLine(ctx, line);
        }
        dropSupplier(ctx, supplier);
        return order;
    });
}

} // namespace orbelin
