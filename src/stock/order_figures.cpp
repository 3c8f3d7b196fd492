/*
 * Rebuilds the on-order and reserved figures of articles from the order lines themselves, whatever
 * the figures held before. One update carries both sums as subqueries that are tied to the article
 * being written.
 */
#include "stock/order_figures.h"

#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_dopx.h"

namespace orbelin {

namespace {

using namespace f_arpx;

db::Expr selection(const GroupRange& groups)
{
    // Blank text counts as not given. With only `to` filled in, neither branch below applies and
    // the empty condition selects all articles.
    const bool from = !groups.from.trimmed().isEmpty();
    const bool to = !groups.to.trimmed().isEmpty();
    if (from && to)
        return between(ar_grc, groups.from, groups.to);
    if (from)
        return ar_grc == groups.from;
    return {};
}

} // namespace

qint64 recomputeOrderFigures(Context& ctx, const GroupRange& groups)
{
    using namespace f_bsdpx;
    using namespace f_dopx;
    // Open lines of 10 ordered with 12 received and 5 ordered with 0 received give -2 + 5 = 3.
    const db::Query onOrder = db::Query(f_bsdpx::table)
                                  .where(bd_grc == ar_grc && bd_art == ar_cod && !db::Expr(bd_annul))
                                  .select({sum(db::Expr(bd_aant) - bd_gelev)});
    const db::Query reserved = db::Query(f_dopx::table)
                                   .where(do_grc == ar_grc && do_art == ar_cod && do_afboekcode != "J")
                                   .select({sum(do_aant)});
    return ctx.db.transaction([&] {
        return ctx.db.update(f_arpx::table, selection(groups),
                             {db::assign(ar_ilb, scalar(onOrder)), db::assign(ar_ibo, scalar(reserved))});
    });
}

} // namespace orbelin
