/*
 * Takes, extends, deletes and queries inventories, each stored as a header and article lines that
 * share its link key. A new inventory copies the articles in stock; later lines are added one at a
 * time, with texts and price that can be looked up from the article first. Each line holds two
 * pairs of quantity and price, which start out equal and are told apart by inventorySetFields.
 * Printing only gets a query built here, which the caller has to run.
 */
#include "stock/inventory.h"

#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_ivdpx.h"
#include "schema/f_ivhpx.h"

namespace orbelin {

namespace {

using namespace f_ivdpx;

constexpr int linkDigits = 9;

/// "_" and nine letters and digits: the moment in milliseconds, in base 36, raised by one for each clash.
QString inventoryLink(qint64 moment)
{
    // Padding and cutting keep the key at ten characters whatever the moment: 36 becomes "10" and
    // then "_000000010".
    return '_' + QString::number(moment, 36).toUpper().rightJustified(linkDigits, '0').right(linkDigits);
}

} // namespace

InventorySetFields inventorySetFields(InventorySet set)
{
    if (set == InventorySet::W)
        return {&ivd_waant, &ivd_wakp};
    return {&ivd_aant, &ivd_akp};
}

db::Row takeInventory(Context& ctx)
{
    using namespace f_arpx;
    // One reading of the clock serves date, time and key, so they cannot fall on different sides
    // of midnight.
    const QDateTime now = ctx.clock.now();
    db::Row header(f_ivhpx::table);
    header.set(f_ivhpx::ivh_dat, now.date()).set(f_ivhpx::ivh_tijd, now.time().toString("hh:mm:ss"));
    // Header and lines share a transaction, so a failure while copying leaves no header without
    // its lines.
    ctx.db.transaction([&] {
        // Two PCs that take one at the same moment each get a key of their own.
        for (qint64 moment = now.toMSecsSinceEpoch();; ++moment) {
            header.set(f_ivhpx::ivh_link, inventoryLink(moment));
            if (ctx.db.insertIfAbsent(header))
                break;
        }
        // Both warehouses count together: 5 and -2 give a line of 3, while 2 and -2 give 0 and no
        // line, as only totals above zero are copied.
        const db::Expr stock = db::Expr(ar_vor) + ar_vor2;
        ctx.db.insertFrom(f_ivdpx::table,
                          {db::assign(ivd_link, header[f_ivhpx::ivh_link]), db::assign(ivd_grc, ar_grc),
                           db::assign(ivd_art, ar_cod), db::assign(ivd_oms, ar_omn), db::assign(ivd_mer, ar_merk),
                           db::assign(ivd_aant, stock), db::assign(ivd_akp, ar_gak), db::assign(ivd_waant, stock),
                           db::assign(ivd_wakp, ar_gak)},
                          db::Query(f_arpx::table).where(stock > Decimal(0)));
    });
    return header;
}

bool deleteInventory(Context& ctx, const QString& link)
{
    return ctx.db.transaction([&] {
        // An unknown link gives false and removes nothing.
        const std::optional<db::Row> header = ctx.db.find(f_ivhpx::tag::link, {link});
        // The lines go with their header (see the delete rules).
        return header && ctx.db.remove(*header);
    });
}

bool inventoryHasArticle(Context& ctx, const QString& link, const QString& grc, const QString& art)
{
    return !art.trimmed().isEmpty() &&
           ctx.db.exists(db::Query(f_ivdpx::table).where(ivd_link == link && ivd_grc == grc && ivd_art == art));
}

InventoryArticle inventoryArticle(Context& ctx, const QString& grc, const QString& art)
{
    using namespace f_arpx;
    const std::optional<db::Row> article = ctx.db.find(f_arpx::tag::arcod, {grc, art});
    if (!article)
        return {};
    // ar_gak is the price only for a stock-kept article where it is not zero; with ar_gak 0 and
    // ar_akp 12.50 the price is 12.50.
    const bool averaged = (*article)[ar_voorraad] && (*article)[ar_gak] != 0;
    return {.description = (*article)[ar_omn],
            .brand = (*article)[ar_merk],
            .price = averaged ? (*article)[ar_gak] : (*article)[ar_akp]};
}

// False means that the inventory already has a line for this group and article, which stays as it
// was.
bool addInventoryLine(Context& ctx, const QString& link, const InventoryLine& line)
{
    db::Row row(f_ivdpx::table);
    row.set(ivd_link, link)
        .set(ivd_grc, line.grc)
        .set(ivd_art, line.art)
        .set(ivd_oms, line.description)
        .set(ivd_mer, line.brand)
        .set(ivd_aant, line.quantity)
        .set(ivd_akp, line.price)
        .set(ivd_waant, line.quantity)
        .set(ivd_wakp, line.price);
    // The unique key on inventory, group and article decides, also against another PC adding the same article.
    return ctx.db.insertIfAbsent(row);
}

db::Query inventoryPrintQuery(const QString& link, InventoryPrintOrder order, bool withoutZeroLines)
{
    using namespace f_grpx;
    // Sorting by description uses capitals, so "bolt" comes before "Cable". The same expression is
    // also the first column, ahead of the fields of line and group.
    const db::Expr description = upper(ivd_oms);
    std::vector<db::Expr> columns{description};
    for (const db::Table* table : {&f_ivdpx::table, &f_grpx::table})
        for (const db::AnyField* field : table->fields())
            columns.emplace_back(*field);
    db::Expr condition = ivd_link == link;
    // Looks at ivd_aant alone: a line with ivd_aant 0 and ivd_waant 4 is left out, and a negative
    // ivd_aant stays in.
    if (withoutZeroLines)
        condition = condition && ivd_aant != Decimal(0);
    db::Order sort{ivd_grc};
    sort.emplace_back(order == InventoryPrintOrder::Description ? description : db::Expr(ivd_art));
    // The left join keeps lines whose group has no row in f_grpx.
    return db::Query(f_ivdpx::table)
        .leftJoin(f_grpx::table, gr_cod == ivd_grc)
        .where(condition)
        .select(std::move(columns))
        .orderBy(std::move(sort));
}

} // namespace orbelin
