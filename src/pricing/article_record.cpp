/*
 * Keeps the rules for one article row: starting values, checks, change stamp and values derived
 * from other fields. The functions that take a changeable row alter it in memory only, and storing
 * it is up to the caller; the others just read or query.
 */
#include "pricing/article_record.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "pricing/quantity_zones.h"
#include "schema/bobijn.h"
#include "schema/f_arpx.h"
#include "schema/f_ehpx.h"
#include "schema/f_grpx.h"

namespace orbelin {

using namespace f_arpx;

void initvalues(Context& ctx, db::Row& article)
{
    // The group must be in the row before this call, because the price method is looked up by it.
    const Decimal method = ctx.db.lookup(f_grpx::tag::grcod, {article[ar_grc]}, f_grpx::gr_berek);
    article.set(ar_btw, "3")
        .set(ar_voorraad, true)
        .set(ar_prijsbep, 1)
        .set(ar_datc, ctx.clock.today())
        .set(ar_creatie, ctx.appl.user)
        .set(ar_prgroep, ctx.ms.ms_artprgroep)
        .set(ar_type, "C")
        .set(ar_munt, ctx.ms.ms_munt)
        .set(ar_hoev, ctx.ms.ms_hoev)
        .set(ar_berek, method.isZero() ? Decimal(1) : method);
}

QString controledata(const Context& ctx, const db::Row& article)
{
    // The length is taken untrimmed, so a blank counts as a character. Twelve characters pass,
    // thirteen are refused, and an empty barcode passes with length 0.
    if (ctx.ms.ms_barcode && article[ar_barcode].size() % 2 != 0)
        return "Lengte van barcode moet even zijn";
    return {};
}

void stampChange(Context& ctx, db::Row& article)
{
    article.set(ar_datw, ctx.clock.today()).set(ar_wijzig, ctx.appl.user);
}

void proposeThresholds(db::Row& article)
{
    // A packing minimum of 100 proposes 100, 200, 300, 400 and 500. Thresholds already in the row
    // are overwritten.
    const Decimal pack = packingMinimum(article[ar_verp], 0);
    for (int zone = 0; zone < zoneCount; ++zone)
        article.set(*ar_hoev_n[zone], pack * (zone + 1));
}

void translateUnit(Context& ctx, db::Row& article)
{
    using namespace f_ehpx;
    // The Dutch name must match as a whole key, unlike in TaalEH, where its beginning is enough. A
    // translation that is empty in the unit's row is copied too.
    if (const std::optional<db::Row> unit = ctx.db.find(f_ehpx::tag::omn, {article[ar_nve]}))
        article.set(ar_fve, (*unit)[eh_omf]).set(ar_eve, (*unit)[eh_ome]).set(ar_dve, (*unit)[eh_omd]);
}

QString groupDeletionRefusal(Context& ctx, const QString& group)
{
    // Only the group part of the key is given, so one article with any code is enough to refuse.
    return ctx.db.exists(f_arpx::tag::arcod, {group}) ? "Er zijn nog artikels van deze groep!" : QString();
}

bool hasReels(Context& ctx, const db::Row& article)
{
    return ctx.db.exists(bobijn::tag::grbobijn, {article[ar_grc], article[ar_cod]});
}

bool reelNumberTaken(Context& ctx, const QString& number, const db::Row& reel)
{
    // The reel's own row is left out, otherwise storing a reel under its unchanged number would be
    // refused because of itself.
    return ctx.db.exists(db::Query(bobijn::tag::code, {number}).where(rowId(bobijn::table) != reel.id()));
}

} // namespace orbelin
