/*
 * Books cable reels back from customers and on to suppliers, registers new reels, and builds the
 * lists of reels in the warehouse, out, and returned. A reel's state rests on its out date: empty
 * means in the warehouse, filled means out. The lists are read without locks, so each booking
 * locks its reel, compares it with the listed row and then writes the change and its history row
 * in one transaction. History rows carry "I" for a reel that comes in and "O" for one that goes
 * out, whether to a customer or a supplier.
 */
#include "stock/reel_returns.h"

#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/bobhist.h"
#include "schema/bobijn.h"
#include "schema/f_arpx.h"
#include "schema/lvpx.h"

#include <algorithm>
#include <map>

namespace orbelin {

namespace {

using namespace bobijn;
using namespace bobhist;

// Leaves the customer and supplier fields for the caller, which sets the one that took part in the
// movement.
db::Row historyRow(Context& ctx, const QString& number, const QString& movement)
{
    db::Row row(bobhist::table);
    row.set(bh_bobnr, number).set(bh_bew, movement).set(bh_dat, ctx.clock.now());
    return row;
}

bool isReelNumber(Context& ctx, const QString& number)
{
    return ctx.db.exists(bobijn::tag::code, {number});
}

} // namespace

// `datin` stays unset, and `sel` starts false until a row is ticked.
std::vector<CustomerReel> reelsAtCustomers(Context& ctx)
{
    std::vector<CustomerReel> reels;
    for (const db::Row& reel : ctx.db.rows(db::Query(bobijn::table).where(bob_klt != "" && bob_datuit != QDate())))
        reels.push_back(
            {.klantnaam = reel[bob_klnam], .nr = reel[bob_nr], .datuit = reel[bob_datuit], .klt = reel[bob_klt]});
    return reels;
}

std::vector<SupplierReel> emptyReelsInWarehouse(Context& ctx)
{
    std::vector<SupplierReel> reels;
    for (const db::Row& reel : ctx.db.rows(db::Query(bobijn::table).where(bob_lengte == 0 && bob_datuit == QDate())))
        reels.push_back(
            {.levnaam = reel[bob_lvnam], .nr = reel[bob_nr], .datin = reel[bob_datin], .lev = reel[bob_lev]});
    return reels;
}

QStringList bookReturnsFromCustomers(Context& ctx, const std::vector<CustomerReel>& rows)
{
    QStringList passedOver;
    for (const CustomerReel& row : rows) {
        if (!row.sel)
            continue;
        ctx.db.transaction([&] {
            // The lock holds the reel from this test to the commit, so its state can't change
            // between the check and the update. When no reel is found, the block is skipped and
            // only the history row is written.
            if (const std::optional<db::Row> reel = ctx.db.findForUpdate(bobijn::tag::code, {row.nr})) {
                // The listed customer code is first brought into the column's form, so that a
                // difference in form alone does not make the reel look as if it had moved to
                // another customer.
                if ((*reel)[bob_datuit].isNull() || (*reel)[bob_klt] != bobijn::bob_klt.fit(row.klt).text()) {
                    passedOver << row.nr;
                    // Leaves only this reel's transaction, before anything is written; the loop
                    // goes on with the next row.
                    return;
                }
                // Clearing the out date is what puts the reel back in the warehouse lists; the
                // customer goes with it, and today becomes its date in.
                ctx.db.update(bobijn::table, bob_nr == row.nr,
                              {assign(bob_datuit, QDate()), assign(bob_datin, ctx.clock.today()),
                               assign(bob_klt, QString()), assign(bob_klnam, QString())});
            }
            ctx.db.insert(historyRow(ctx, row.nr, "I").set(bh_klt, row.klt));
        });
    }
    return passedOver;
}

QStringList bookReturnsToSuppliers(Context& ctx, const std::vector<SupplierReel>& rows)
{
    QStringList passedOver;
    for (const SupplierReel& row : rows) {
        if (!row.retour)
            continue;
        ctx.db.transaction([&] {
            if (const std::optional<db::Row> reel = ctx.db.findForUpdate(bobijn::tag::code, {row.nr})) {
                // The same two conditions as in `emptyReelsInWarehouse`, tested again under the
                // lock; keep them in step.
                if (!(*reel)[bob_lengte].isZero() || !(*reel)[bob_datuit].isNull()) {
                    passedOver << row.nr;
                    return;
                }
                ctx.db.remove(*reel);
            }
            // The reel's own row is gone by now, so the supplier code in this history row is what
            // `reelsReturnedToSuppliers` finds the return by.
            ctx.db.insert(historyRow(ctx, row.nr, "O").set(bh_lev, row.lev));
        });
    }
    return passedOver;
}

std::optional<QString> reelNumberRefusal(Context& ctx, const QString& number)
{
    if (number.trimmed().isEmpty())
        return "Geef een bobijnnummer in!";
    if (isReelNumber(ctx, number))
        return "Dit bobijnnummer bestaat reeds !";
    return std::nullopt;
}

QString nextReelDetail(Context& ctx, const QString& grc, const QString& art)
{
    // Compared as numbers, not as text. An article without reels starts at "000020", and a highest
    // of "000040" gives "000060". A detail that is not a number counts as 0.
    int highest = 0;
    for (const db::Row& reel : ctx.db.rows(db::Query(bobijn::tag::artikel, {grc, art}).select({bob_det})))
        highest = std::max(highest, reel[bob_det].trimmed().toInt());
    return QString::number(highest + 20).rightJustified(bob_det.width, '0');
}

// The refusals follow a fixed order and the first one found is returned, before any transaction is
// opened.
std::optional<QString> registerReel(Context& ctx, const NewReel& reel)
{
    if (reel.klant.trimmed().isEmpty())
        return "Gelieve een klant in te geven!";
    if (reel.leverancier.trimmed().isEmpty())
        return "Gelieve een leverancier in te geven!";
    if (reel.grc.trimmed().isEmpty() || reel.art.trimmed().isEmpty())
        return "Gelieve een artikel in te geven!";
    if (reel.nr.trimmed().isEmpty())
        return "Geef een bobijnnummer in!";

    // Declared outside the transaction because the lambda returns nothing; a refusal found inside
    // reaches the caller through it.
    std::optional<QString> refusal;
    ctx.db.transaction([&] {
        // The number is tested again where it is written, and the key of the table holds it against a colleague
        // who writes the same number at the same moment.
        if (isReelNumber(ctx, reel.nr)) {
            refusal = "Dit bobijnnummer bestaat reeds !";
            return;
        }
        // The article's reels are locked, so that two registrations draw different detail numbers.
        ctx.db.records(
            db::Query(bobijn::tag::artikel, {reel.grc, reel.art}).select({db::rowId(bobijn::table)}).forUpdate());
        // The detail number is drawn while the article's reels are locked, so `nextReelDetail` has
        // to stay between the lock and the insert. The supplier's name is looked up and stored in
        // the reel, and the lists read it from there.
        db::Row row(bobijn::table);
        row.set(bob_nr, reel.nr)
            .set(bob_typenl, reel.typenl)
            .set(bob_typefr, reel.typefr)
            .set(bob_lev, reel.leverancier)
            .set(bob_lvnam, ctx.db.lookup(lvpx::tag::code, {reel.leverancier}, lvpx::lv_nam))
            .set(bob_diamet, reel.diameter)
            .set(bob_prijs, reel.prijs)
            .set(bob_grc, reel.grc)
            .set(bob_art, reel.art)
            .set(bob_det, nextReelDetail(ctx, reel.grc, reel.art))
            .set(bob_datuit, reel.datuit)
            .set(bob_klt, reel.klant)
            .set(bob_klnam, reel.klantnaam);
        try {
            ctx.db.insert(row);
        } catch (const db::Error& error) {
            // Only a duplicate on the reel number itself becomes a refusal. A duplicate on another
            // key, or another database error, is thrown on to the caller.
            if (error.kind() != db::Error::DuplicateKey || !isReelNumber(ctx, reel.nr))
                throw;
            refusal = "Dit bobijnnummer bestaat reeds !";
        }
    });
    return refusal;
}

db::Query reelsInStock(StockReels selection, StockReelOrder order)
{
    // The left join keeps a reel whose article no longer exists.
    db::Query query = db::Query(bobijn::table)
                          .leftJoin(f_arpx::table, f_arpx::ar_grc == bob_grc && f_arpx::ar_cod == bob_art)
                          .where(bob_datuit == QDate());
    if (selection == StockReels::Empty)
        query.where(bob_lengte == 0);
    else if (selection == StockReels::NotEmpty)
        query.where(bob_lengte != 0);
    switch (order) {
    case StockReelOrder::ArticleSupplierReel:
        query.orderBy({bob_grc, bob_art, bob_lev, bob_nr});
        break;
    case StockReelOrder::SupplierArticleReel:
        query.orderBy({bob_lev, bob_grc, bob_art, bob_nr});
        break;
    case StockReelOrder::ReelSupplier:
        query.orderBy({bob_nr, bob_lev});
        break;
    case StockReelOrder::SupplierReel:
        query.orderBy({bob_lev, bob_nr});
        break;
    }
    return query;
}

// Reads the reels and their history in two queries and joins them in memory. A reel with two
// matching history rows on its out day gives two results; one with none gives a single result
// without history, or is left out when no customer was given.
std::vector<RentedReel> rentedReels(Context& ctx, const QString& customer)
{
    const bool anyCustomer = customer.trimmed().isEmpty();
    db::Query reels = db::Query(bobijn::table).where(bob_datuit != QDate()).orderBy({bob_klt, bob_nr});
    if (!anyCustomer)
        reels.where(bob_klt == customer);
    // The history of the reels read, by number; the day is matched here, the same on every engine.
    db::Query history = db::Query(bobhist::table)
                            .where(exists(db::Query(bobijn::table).where(bob_nr == bh_bobnr && bob_datuit != QDate())))
                            .orderBy(bobhist::tag::code);
    if (anyCustomer)
        history.where(bh_bew == "O");
    // Rows with the same reel number keep the order in which they were inserted, so each reel's
    // history stays in the order of the query.
    std::multimap<QString, db::Row> byReel;
    for (db::Row& row : ctx.db.rows(history))
        byReel.emplace(row[bh_bobnr], std::move(row));

    std::vector<RentedReel> rented;
    for (db::Row& reel : ctx.db.rows(reels)) {
        const QDate out = reel[bob_datuit];
        std::vector<db::Row> ofThatDay;
        for (auto [at, end] = byReel.equal_range(reel[bob_nr]); at != end; ++at)
            if (QDateTime(at->second[bh_dat]).date() == out)
                ofThatDay.push_back(at->second);
        if (ofThatDay.empty()) {
            if (!anyCustomer)
                rented.push_back({std::move(reel), std::nullopt});
            continue;
        }
        // The reel is copied, not moved, because each history row of the day needs its own.
        for (db::Row& row : ofThatDay)
            rented.push_back({reel, std::move(row)});
    }
    return rented;
}

db::Query reelsReturnedToSuppliers(const QString& supplier, const QDate& from)
{
    // The first day counts from midnight, so all of it is included. The left join keeps returns
    // whose supplier no longer exists.
    db::Query query = db::Query(bobhist::table)
                          .leftJoin(lvpx::table, lvpx::lv_cod == bh_lev)
                          .where(bh_bew == "O" && bh_dat >= QDateTime(from, QTime(0, 0)))
                          .orderBy({bh_lev, bh_bobnr});
    // Without a supplier the code must still be filled in: "O" is also the movement of reels that
    // went out to customers.
    query.where(supplier.trimmed().isEmpty() ? bh_lev != "" : bh_lev == supplier);
    return query;
}

} // namespace orbelin
