/*
 * Prepares the list of stock movements of a supplier, a group or an article, from a chosen date up
 * to today. CrBewVoor() checks the selection and returns the query that listQuery() builds with
 * condition(), without running it. movementListColumns() names the query's columns by position, so
 * a change in the select must be made there too.
 */
#include "stock/movement_list.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"

namespace orbelin {

namespace {

using namespace f_bvpx;

// A supplier list ignores group and article; an empty article code widens an article list to its
// whole group.
db::Expr condition(const MovementListSelection& selection)
{
    if (selection.list == MovementListSelection::PerSupplier)
        return bv_lev == selection.lev;
    if (selection.art.isEmpty())
        return bv_grc == selection.grc;
    return bv_grc == selection.grc && bv_art == selection.art;
}

db::Query listQuery(Context& ctx, const MovementListSelection& selection)
{
    // The partner is the supplier when the movement names one, else the customer, else what the log says.
    const db::Expr partner = iif(bv_lev != "", lvpx::lv_nam, iif(bv_klt != "", klpx::kl_nam, bv_inf));
    // Left joins keep movements whose party or article is not on file. The tests for an empty code
    // stop a movement without one from matching a record with a blank code.
    return db::Query(table)
        .leftJoin(lvpx::table, lvpx::lv_cod == bv_lev && bv_lev != "")
        .leftJoin(klpx::table, klpx::kl_cod == bv_klt && bv_klt != "")
        .leftJoin(f_arpx::table, f_arpx::ar_grc == bv_grc && f_arpx::ar_cod == bv_art && bv_art != "")
        .where(between(bv_dat, selection.from, ctx.clock.today()) && condition(selection))
        .select({bv_dat, bv_per, bv_grc, bv_ehc, bv_art, rounded(bv_aant, 2), bv_pj, rounded(bv_akp, 2),
                 rounded(bv_vkp, 2), substring(bv_dok, 1, 1), bv_nrd, bv_bew, substring(partner, 1, 30), f_arpx::ar_omn,
                 f_arpx::ar_vor})
        .orderBy({bv_grc, bv_art, bv_dat, bv_bew});
}

} // namespace

const QStringList& movementListColumns()
{
    static const QStringList names{"cs_dat", "cs_per", "cs_grc", "cs_ake", "cs_art",  "cs_aant",  "cs_pj",   "cs_akp",
                                   "cs_vkp", "cs_dok", "cs_nrd", "cs_bew", "cs_naam", "cs_aroms", "cs_arvor"};
    return names;
}

std::optional<MovementList> CrBewVoor(Context& ctx, const MovementListSelection& selection)
{
    // Only a list per article needs a group. The user has been told by the time the caller gets
    // nullopt.
    if (selection.list == MovementListSelection::PerArticle && selection.grc.trimmed().isEmpty()) {
        ctx.prompt.tell("Gelieve een groepscode in te geven!");
        return std::nullopt;
    }
    MovementList list{.query = listQuery(ctx, selection)};
    if (selection.list == MovementListSelection::PerSupplier)
        list.title = ctx.db.lookup(lvpx::tag::code, {selection.lev}, lvpx::lv_nam);
    return list;
}

} // namespace orbelin
