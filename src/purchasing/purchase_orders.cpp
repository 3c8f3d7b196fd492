/*
 * Starts purchase orders and keeps an article's quantity on order in step with its lines. A writer
 * draws a number, passes it to the header function and then inserts lines; the header comes back
 * unsaved, so storing it is up to the caller. `openQuantity` decides what a new line posts, and
 * `onOrderFromLines` applies the same rule inside the database, so the two must change together.
 */
#include "purchasing/purchase_orders.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/numbering.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/lvpx.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"
#include "stock/movement.h"

namespace orbelin {

namespace {

// Names the counter that gives the numbers as well as the row that holds the fixed text of the
// header.
constexpr char series[] = "BST";
constexpr int numberWidth = 8;

} // namespace

Decimal openQuantity(const db::Row& line)
{
    using namespace f_bsdpx;
    if (line[bd_annul])
        return 0;
    // Receiving more than was ordered must not count against other lines: 10 ordered and 12
    // received gives 0, not -2.
    const Decimal rest = line[bd_aant] - line[bd_gelev];
    return rest > 0 ? rest : Decimal(0);
}

QString drawPurchaseOrderNumber(Context& ctx)
{
    return drawUnusedNumber(ctx, series, numberWidth,
                            [&](const QString& candidate) { return ctx.db.exists(f_bshpx::tag::bhnr, {candidate}); });
}

db::Row purchaseOrderHeader(Context& ctx, const QString& number, const std::optional<db::Row>& supplier)
{
    using namespace f_bshpx;
    db::Row header(table);
    header.set(bh_nr, number)
        .set(bh_tekst, counterRow(ctx, series)[nrpx::nr_tekst])
        .set(bh_datc, ctx.clock.today())
        .set(bh_lanaam, ctx.ms.ms_lanaam)
        .set(bh_lastraat, ctx.ms.ms_lastraat)
        .set(bh_lapnr, ctx.ms.ms_lapnr)
        .set(bh_lawpl, ctx.ms.ms_lawpl)
        .set(bh_opmaak, ctx.appl.user)
        .set(bh_prz, false)
        .set(bh_taal, "N")
        .set(bh_munt, ctx.ms.ms_munt);
    if (supplier) {
        const QString currency = (*supplier)[lvpx::lv_mnt].isEmpty() ? ctx.ms.ms_munt : (*supplier)[lvpx::lv_mnt];
        header.set(bh_lev, (*supplier)[lvpx::lv_cod])
            .set(bh_levnaam, (*supplier)[lvpx::lv_nam])
            .set(bh_taal, (*supplier)[lvpx::lv_t])
            .set(bh_munt, currency)
            .set(bh_prz, (*supplier)[lvpx::lv_prz])
            .set(bh_bvw, (*supplier)[lvpx::lv_bvw]);
    }
    // Looked up only now, because the supplier's currency may have replaced the firm's. Without a
    // currency row `bh_mntafk` is left unset.
    if (const std::optional<db::Row> currency = ctx.db.find(mntpx::tag::munt, {header[bh_munt]}))
        header.set(bh_mntafk, (*currency)[mntpx::mt_munt]);
    return header;
}

void insertPurchaseOrderLine(Context& ctx, db::Row& line)
{
    using namespace f_bsdpx;
    ctx.db.transaction([&] {
        ctx.db.insert(line);
        // A free line, or one with nothing open, is still stored: the return below only skips the
        // movement.
        const Decimal open = openQuantity(line);
        if (line[bd_art].isEmpty() || open == 0)
            return;
        UpdVrr(ctx, {.grc = line[bd_grc],
                     .art = line[bd_art],
                     .aantal = open,
                     .vtype = MovementType::B,
                     .document = line[bd_nr],
                     .levcod = line[bd_lev]});
    });
}

Decimal onOrderFromLines(Context& ctx, const QString& grc, const QString& art)
{
    using namespace f_bsdpx;
    // Cut off at 0 per line, before the sum: lines of 10 with 12 received and 5 with none received
    // give 5, not 3.
    const db::Expr open = iif(!db::Expr(bd_annul) && db::Expr(bd_aant) > db::Expr(bd_gelev),
                              db::Expr(bd_aant) - db::Expr(bd_gelev), Decimal(0));
    return ctx.db.value(db::Query(table).where(bd_grc == grc && bd_art == art && bd_art != "").select({sum(open)}))
        .number();
}

QString articleDescription(Context& ctx, const QString& grc, const QString& art)
{
    return ctx.db.lookup(f_arpx::tag::arcod, {grc, art}, f_arpx::ar_omn);
}

} // namespace orbelin
