/*
 * Composes the database queries behind two purchasing lists and leaves running them to the caller.
 * Conditions, sorting and columns are all fixed here, apart from the selection that the caller
 * passes in.
 */
#include "purchasing/purchase_lists.h"

#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_bvpx.h"
#include "schema/lvpx.h"

namespace orbelin {

namespace {

const db::Expr& orderRest()
{
    static const db::Expr rest = f_bsdpx::bd_aant - f_bsdpx::bd_gelev;
    return rest;
}

/// Group and article as one text, cut to the width of an article code.
const db::Expr& groupAndArticle()
{
    static const db::Expr text = substring(f_bvpx::bv_grc + "/" + f_bvpx::bv_art, 1, 25);
    return text;
}

} // namespace

db::Query selectedOrderLines(const SelectedOrderLines& selection)
{
    using namespace f_bsdpx;
    using namespace f_bshpx;
    using namespace f_arpx;
    // The join with the header is an inner one, so a line without its order is left out. Article
    // and supplier are left joins: a line whose article or supplier no longer exists still
    // appears, without their figures.
    return db::Query(f_bsdpx::table)
        .join(f_bshpx::table, bh_nr == bd_nr)
        .leftJoin(f_arpx::table, ar_grc == bd_grc && ar_cod == bd_art)
        .leftJoin(lvpx::table, lvpx::lv_cod == bh_lev)
        .where(bd_aant > 0 && selection.condition)
        .orderBy({bh_nr, bd_det})
        .select({bh_nr, bh_levnaam, bh_pj, bh_datc, bd_grc, bd_art, bd_oms, bd_prijs, bd_aant, bd_gelev, orderRest(),
                 ar_vor, ar_vor2, ar_ibo, ar_ilb, ar_fabcode, lvpx::lv_tel, lvpx::lv_fax, lvpx::lv_cod});
}

db::Query receivedGoods(const ReceivedGoodsSelection& selection)
{
    using namespace f_bvpx;
    using namespace f_arpx;
    // Only a quantity of exactly 0 is excluded, so negative receipts stay in the list.
    db::Expr condition =
        bv_dok == "A" && between(bv_dat, selection.from, selection.to) && bv_bew == "I" && bv_aant != 0;
    if (!selection.supplier.isEmpty())
        condition = condition && bv_lev == selection.supplier;
    return db::Query(f_bvpx::table)
        .join(f_arpx::table, ar_grc == bv_grc && ar_cod == bv_art)
        .where(condition)
        .orderBy({ar_magazijn, bv_nrd, groupAndArticle()})
        .select({groupAndArticle(), ar_omn, bv_nrd, ar_magazijn, rounded(bv_aant, 2), ar_fabcode, rounded(bv_akp, 4),
                 bv_ehc});
}

const QStringList& receivedGoodsColumns()
{
    // The names match the select list of receivedGoods() by position only, so a column added,
    // removed or moved there needs the same change here.
    static const QStringList names{"cur_art",  "cur_oms",       "cur_bonnr", "cur_magpl",
                                   "cur_aant", "cur_fabricage", "cur_prijs", "cur_ake"};
    return names;
}

} // namespace orbelin
