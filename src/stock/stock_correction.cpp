/*
 * Sets one of an article's stock figures to a typed value, and logs the difference when it is a
 * warehouse stock. An edit lock keeps out someone who has the article open, while the row lock
 * inside the transaction holds off sales until the commit. The warehouse location is set
 * separately, with neither lock nor log.
 */
#include "stock/stock_correction.h"

#include "platform/db/database.h"
#include "platform/db/edit_lock.h"
#include "platform/values/clock.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"

namespace orbelin {

namespace {

using namespace f_arpx;

constexpr int infoWidth = 20;

const db::NumberField& storedFigure(StockFigure figure)
{
    switch (figure) {
    case StockFigure::SecondWarehouse:
        return ar_vor2;
    case StockFigure::Minimum:
        return ar_min;
    case StockFigure::FirstWarehouse:
        break;
    }
    return ar_vor;
}

// `difference` is the new figure less the old: 12 typed over 15 logs -3. The text is cut to its
// first 20 characters.
void logCorrection(Context& ctx, const db::Row& article, const QString& info, const Decimal& difference)
{
    using namespace f_bvpx;
    ctx.db.insert(db::Row(f_bvpx::table)
                      .set(bv_dat, ctx.clock.today())
                      .set(bv_grc, article[ar_grc])
                      .set(bv_art, article[ar_cod])
                      .set(bv_oms, article[ar_omn])
                      .set(bv_aant, difference)
                      .set(bv_inf, info.left(infoWidth))
                      .set(bv_dok, "W")
                      .set(bv_bew, "K"));
}

} // namespace

CorrectionOutcome correctStock(Context& ctx, const StockCorrection& correction)
{
    const std::optional<db::Row> found = ctx.db.find(f_arpx::tag::arcod, {correction.grc, correction.art});
    if (!found)
        return {};
    // Kept in a named variable so that it lasts past the commit, until the function returns.
    const db::EditLock lock = ctx.db.tryLock(*found);
    if (!lock)
        return {.result = CorrectionOutcome::InUse};
    const db::NumberField& field = storedFigure(correction.figure);
    // Rounded to the column's decimals before comparing. With two decimals, 7.004 typed over a
    // stored 7.00 becomes 7.00 and counts as no change.
    const Decimal typed = correction.typed.rounded(field.decimals);
    return ctx.db.transaction([&]() -> CorrectionOutcome {
        // A sale on another PC waits for this row until the commit, so the difference is against what is stored.
        const std::optional<db::Row> article =
            ctx.db.findForUpdate(f_arpx::tag::arcod, {correction.grc, correction.art});
        // The article can disappear between the first read and this one.
        if (!article)
            return {};
        const Decimal difference = typed - (*article)[field];
        // Reported as written although nothing is stored, since the figure already has the typed
        // value; no log row of 0 arises.
        if (difference.isZero())
            return {.result = CorrectionOutcome::Written};
        ctx.db.update(f_arpx::table, db::rowId(f_arpx::table) == article->id(), {db::assign(field, typed)});
        // The minimum is a setting, not a quantity of goods, so its change makes no movement.
        if (correction.figure == StockFigure::Minimum)
            return {.result = CorrectionOutcome::Written};
        logCorrection(ctx, *article, correction.info, difference);
        return {.result = CorrectionOutcome::Written, .logged = difference};
    });
}

bool setWarehouseLocation(Context& ctx, const QString& grc, const QString& art, const QString& location)
{
    // False when no article has this group and code.
    return ctx.db.update(f_arpx::table, ar_grc == grc && ar_cod == art, {db::assign(ar_magazijn, location)}) > 0;
}

} // namespace orbelin
