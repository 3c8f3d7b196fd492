#include "purchasing/purchase_order_purge.h"

#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"

namespace orbelin {

using namespace f_bshpx;
using namespace f_bsdpx;

namespace {

/// The order has a line that still counts: open, or not yet invoiced.
db::Expr hasLineThatCounts(const db::Expr& number)
{
    return exists(db::Query(f_bsdpx::table)
                      .where(db::Expr(bd_nr) == number &&
                             ((db::Expr(bd_aant) != 0 && !db::Expr(bd_annul)) || db::Expr(bd_facstat) != "F")));
}

} // namespace

QDate proposedPurgeDate(Context& ctx)
{
    return ctx.clock.today().addDays(-60);
}

int purgePurchaseOrders(Context& ctx, QDate upTo)
{
    const std::vector<db::Row> candidates =
        ctx.db.rows(db::Query(f_bshpx::table).where(bh_datc <= upTo && !hasLineThatCounts(bh_nr)).orderBy({bh_nr}));
    int purged = 0;
    for (const db::Row& order : candidates) {
        const db::EditLock lock = ctx.db.tryLock(order);
        if (!lock)
            continue;
        const bool gone = ctx.db.transaction([&] {
            // A line may have been added or reopened since the list was read, or the order deleted.
            const db::Expr stillFinished = rowId(f_bshpx::table) == order.id() && !hasLineThatCounts(bh_nr);
            if (!ctx.db.exists(db::Query(f_bshpx::table).where(stillFinished)))
                return false;
            const db::Expr ofOrder = db::Expr(bd_nr) == order[bh_nr];
            ctx.db.remove(f_bsdpx::table, ofOrder);
            return ctx.db.remove(order);
        });
        purged += gone ? 1 : 0;
    }
    return purged;
}

} // namespace orbelin
