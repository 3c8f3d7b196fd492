/*
 * Duplicates a stored purchase order under a newly drawn number. Header and lines are copied field
 * by field, the fields that record progress are reset, and each article line is booked as on order
 * again.
 */
#include "purchasing/purchase_order_copy.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/fixed_text.h"
#include "purchasing/purchase_orders.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "stock/movement.h"

namespace orbelin {

QString CopyBest(Context& ctx, const QString& order)
{
    using namespace f_bshpx;
    using namespace f_bsdpx;
    // Asked before the transaction opens, so that no transaction stays open while the user
    // decides.
    if (!ctx.prompt.ask("Wenst u zeker deze bestelling te copieren"))
        return {};

    return ctx.db.transaction([&] {
        const std::optional<db::Row> header = ctx.db.find(f_bshpx::tag::bhnr, {order});
        if (!header)
            return QString();
        // Drawn only once the source order is found, so a missing order uses up no number.
        const QString number = drawPurchaseOrderNumber(ctx);

        db::Row copy = header->duplicate();
        copy.set(bh_nr, number)
            .set(bh_dat, QDate())
            .set(bh_datc, ctx.clock.today())
            .set(bh_afroepnr, 0)
            .set(bh_afboek, false)
            .set(bh_detail, false)
            .set(bh_interv, "")
            .set(bh_klacht, "")
            .set(bh_afd, "");
        ctx.db.insert(copy);

        // A number handed out again may find the lines of its first order.
        ctx.db.remove(f_bsdpx::table, bd_nr == number);
        for (const db::Row& line : ctx.db.rows(db::Query(f_bsdpx::table).where(bd_nr == order))) {
            // What is not reset below is kept, including line number, quantity, price and
            // discount. A line of 10 with 6 delivered thus becomes a line of 10 with 0 delivered.
            db::Row copied = line.duplicate();
            copied.set(bd_nr, number)
                .set(bd_gelev, 0)
                .set(bd_afgeroepen, 0)
                .set(bd_gefact, 0)
                .set(bd_nufact, 0)
                .set(bd_geannul, 0)
                .set(bd_nugelev, 0)
                .set(bd_factprijs, 0)
                .set(bd_annul, false)
                .set(bd_afboek, false)
                .set(bd_afb, false)
                .set(bd_facstat, "")
                .set(bd_faktnr, "")
                .set(bd_intern, "")
                .set(bd_intdet, "")
                .set(bd_datlev, QDate())
                .set(bd_datfact, QDate());
            ctx.db.insert(copied);
            // The full quantity goes on order, since nothing of the copy has been delivered or
            // cancelled. Lines without an article are copied but move no stock.
            if (!line[bd_art].isEmpty()) {
                UpdVrr(ctx, {.grc = line[bd_grc],
                             .art = line[bd_art],
                             .aantal = line[bd_aant],
                             .vtype = MovementType::B,
                             .document = number,
                             .pj = copy[bh_pj],
                             .levcod = copy[bh_lev]});
            }
        }
        return number;
    });
}

} // namespace orbelin
