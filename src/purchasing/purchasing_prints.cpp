/*
 * Builds the queries behind the printed purchase order, the list of open orders and the order
 * enquiry, and collects the lines of a price request. Most functions only return a query, which
 * reads nothing until the caller runs it; the enquiry's loader and the price request run theirs
 * and give back filled rows. The enquiry is split in parts that must agree: its condition, its
 * balance expression, and a column order that the loader copies by position.
 */
#include "purchasing/purchasing_prints.h"

#include "platform/db/database.h"
#include "platform/db/row_set.h"
#include "platform/values/number_text.h"
#include "purchasing/enquiry_cursor.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_larpx.h"
#include "schema/f_padpx.h"
#include "schema/f_pahpx.h"
#include "schema/lvpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"

namespace orbelin {

using namespace f_bshpx;
using namespace f_bsdpx;

namespace {

// An article is identified by group and code together, so both must match. Its callers use it in
// left joins, which keeps free lines in the result with empty article fields.
db::Expr articleOfLine()
{
    return f_arpx::ar_grc == bd_grc && f_arpx::ar_cod == bd_art;
}

} // namespace

db::Query purchaseOrderPrint(const QString& number)
{
    // Everything hangs on the header by left joins, so an order without lines still gives one row,
    // and a missing supplier or article drops nothing.
    return db::Query(f_bshpx::table)
        .leftJoin(f_bsdpx::table, bd_nr == bh_nr)
        .leftJoin(lvpx::table, lvpx::lv_cod == bh_lev)
        .leftJoin(lwpx::table, lwpx::lw_cod == bh_lvw)
        .leftJoin(bwpx::table, bwpx::bw_cod == bh_bvw)
        .leftJoin(f_arpx::table, articleOfLine())
        .where(bh_nr == number)
        .orderBy({bh_nr, bd_det});
}

db::Query openOrderLines(const OpenOrderSelection& selection, const QDate& today)
{
    // A line counts here when it is not closed and has a quantity; what was received is not looked
    // at. The order must be at least `days` old: with 30 days on 31 March, those created up to 1
    // March are listed.
    db::Query query =
        db::Query(f_bshpx::table)
            .join(f_bsdpx::table, bd_nr == bh_nr)
            .leftJoin(lvpx::table, lvpx::lv_cod == bh_lev)
            .leftJoin(mntpx::table, mntpx::mt_cod == bh_munt)
            .leftJoin(f_arpx::table, articleOfLine())
            .where(!db::Expr(bd_annul) && bd_aant != Decimal(0) && bh_datc <= today.addDays(-selection.days))
            .orderBy({lvpx::lv_opv, bh_nr, bd_det});
    // This and the later calls of `where` count on narrowing the condition above, not on replacing
    // it.
    if (!selection.supplier.trimmed().isEmpty())
        query.where(bh_lev == selection.supplier.trimmed());
    // Kind 1 also takes the orders whose `bh_soort` is 0; 2 and 3 take exactly their own value,
    // and any other kind leaves the list unfiltered.
    switch (selection.kind) {
    case 1:
        query.where(db::isIn(bh_soort, {Decimal(0), Decimal(1)}));
        break;
    case 2:
    case 3:
        query.where(bh_soort == Decimal(selection.kind));
        break;
    default:
        break;
    }
    if (selection.freeLinesOnly)
        query.where(db::isEmpty(bd_art));
    return query;
}

// One expression, made at the first call and handed out by reference, so that whoever reads the
// column can name the same one that was selected. Unlike `openQuantity` it is not cut off at 0: 10
// ordered and 12 received shows -2.
const db::Expr& enquiryBalance()
{
    static const db::Expr balance = bd_aant - bd_gelev;
    return balance;
}

db::Expr enquiryCondition(const EnquiryFilter& filter)
{
    // Starts as an empty expression, which stands for no condition. With blank fields and closed
    // lines included it is returned that way.
    db::Expr condition;
    const auto add = [&condition](const db::Expr& part) { condition = condition && part; };
    if (const QString supplier = filter.supplier.trimmed(); !supplier.isEmpty())
        add(bh_lev == supplier);
    if (const QString order = filter.order.trimmed(); !order.isEmpty())
        add(bh_nr == order);
    if (const QString group = filter.group.trimmed(); !group.isEmpty())
        add(bd_grc == group);
    // The article is matched on its beginning, so "AB1" also finds "AB10"; supplier, order and
    // group must match in full.
    if (const QString article = filter.article.trimmed(); !article.isEmpty())
        add(db::startsWith(bd_art, article));
    if (!filter.closedToo)
        add(!db::Expr(bd_annul));
    return condition;
}

db::Query purchaseOrderEnquiry(const EnquiryFilter& filter)
{
    // The inner join leaves out orders without lines, and the test on the quantity drops negative
    // lines as well as zero ones, where `openOrderLines` keeps the negative.
    db::Query query = db::Query(f_bshpx::table)
                          .join(f_bsdpx::table, bd_nr == bh_nr)
                          .leftJoin(f_arpx::table, articleOfLine())
                          .leftJoin(lvpx::table, lvpx::lv_cod == bh_lev)
                          .where(bd_aant > Decimal(0))
                          // In the order of the fields of `cbstcon`.
                          .select({bh_nr,
                                   bh_levnaam,
                                   bh_pj,
                                   bh_datc,
                                   bd_det,
                                   bd_grc,
                                   bd_art,
                                   bd_prijs,
                                   bd_aant,
                                   bd_oms,
                                   bd_gelev,
                                   enquiryBalance(),
                                   f_arpx::ar_vor,
                                   f_arpx::ar_vor2,
                                   f_arpx::ar_ibo,
                                   f_arpx::ar_ilb,
                                   f_arpx::ar_fabcode,
                                   lvpx::lv_tel,
                                   lvpx::lv_fax,
                                   lvpx::lv_cod})
                          .orderBy({bh_nr, bd_det});
    query.where(enquiryCondition(filter));
    return query;
}

void loadPurchaseOrderEnquiry(Context& ctx, const EnquiryFilter& filter, db::RowSet& rows)
{
    // Emptied first, so that a repeated enquiry replaces the earlier rows.
    rows.clear();
    // Field i takes column i of the select, without comparing names: index 11, for instance, is
    // the balance. A column added or moved on one side must be added or moved at the same place on
    // the other.
    const std::vector<const db::AnyField*>& fields = cbstcon::table.fields();
    ctx.db.each(purchaseOrderEnquiry(filter), [&](const db::Record& record) {
        db::Row& row = rows.append();
        for (size_t i = 0; i < fields.size(); ++i)
            row.setValue(*fields[i], record.at(int(i)));
    });
}

db::Query ordersOfSupplier(const QString& supplier)
{
    db::Query query(f_bshpx::table);
    // A blank supplier lists the orders of all suppliers; otherwise the query is keyed on the
    // `lev` tag.
    if (!supplier.trimmed().isEmpty())
        query = db::Query(f_bshpx::tag::lev, {supplier.trimmed()});
    return query.select({bh_nr, bh_ref}).orderBy({bh_nr});
}

std::vector<PriceRequestLine> priceRequestPrint(Context& ctx, const QString& number)
{
    using namespace f_pahpx;
    using namespace f_padpx;
    using namespace lvpx;
    std::vector<PriceRequestLine> lines;
    // Read from the lines, so a request without lines gives an empty list. The supplier is
    // left-joined: when he is missing, the lines still come, with his name and address empty.
    const db::Query query = db::Query(f_padpx::table)
                                .join(f_pahpx::table, ah_nr == ad_nr)
                                .leftJoin(lvpx::table, lv_cod == ah_lev)
                                .where(ad_nr == number)
                                .orderBy({ad_nr, ad_det});
    // Quantities are printed whole, so 2.4 becomes 2. `PR_REF` stays empty during this read and is
    // filled afterwards with one lookup per line, which needs the supplier, group and article set
    // here.
    ctx.db.each(query, [&](const db::Record& r) {
        lines.push_back({.PR_LEV = r[ah_lev],
                         .PR_LVNAM = r[lv_nam],
                         .PR_LVNAM2 = r[lv_nam2],
                         .PR_LVNAM3 = r[lv_nam3],
                         .PR_LVSTR = r[lv_str],
                         .PR_LVWPL = r[lv_wpl],
                         .PR_LVPNR = r[lv_pnr],
                         .PR_NUMMER = r[ah_nr],
                         .PR_GRC = r[ad_grc],
                         .PR_ART = r[ad_art],
                         .PR_OMS = r[ad_oms],
                         .PR_AANT = r[ad_aant].rounded(0),
                         .PR_TEL = r[lv_tel],
                         .PR_FAX = r[lv_fax]});
    });
    // The supplier's own reference of each article, from his price record of it.
    for (PriceRequestLine& line : lines)
        line.PR_REF = ctx.db.lookup(f_larpx::tag::larlevart, {line.PR_LEV, line.PR_GRC, line.PR_ART}, f_larpx::lar_ref);
    return lines;
}

} // namespace orbelin
