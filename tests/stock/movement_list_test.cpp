/*
 * Checks which logged stock movements the list shows for an article, a group or a supplier, and
 * how its columns are filled. The fixture stores one article, one supplier and one customer; each
 * test logs movements against known and unknown codes and compares the list as text. CrBewVoor
 * returns either a title with a query or nothing when it refuses the selection, and the query is
 * run here by the test itself.
 */
#include "stock/movement_list.h"

#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_bvpx;

class MovementListTest : public FirmTest {
protected:
    // Stock is 7 in one warehouse and 3 in the other. The lists below expect 7, so the stock
    // column shows ar_vor alone and not the sum of 10.
    MovementListTest()
    {
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(f_arpx::ar_grc, "EL")
                          .set(f_arpx::ar_cod, "LAMP")
                          .set(f_arpx::ar_omn, "Lamp")
                          .set(f_arpx::ar_vor, 7)
                          .set(f_arpx::ar_vor2, 3));
        ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "000100").set(lvpx::lv_nam, "Lampenfabriek"));
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000200").set(klpx::kl_nam, "Installateur"));
    }

    // A negative daysAgo gives a date in the future: -1 is tomorrow. Each row carries "ANN" in
    // bv_inf, which the list shows as partner when the row has neither supplier nor customer.
    void logged(int daysAgo, const QString& art, const QString& type, const QString& direction, const Decimal& aant,
                const QString& lev = {}, const QString& klt = {}, const QString& grc = "EL")
    {
        ctx.db.insert(db::Row(table)
                          .set(bv_dat, firm.clock.today().addDays(-daysAgo))
                          .set(bv_grc, grc)
                          .set(bv_art, art)
                          .set(bv_dok, type)
                          .set(bv_bew, direction)
                          .set(bv_aant, aant)
                          .set(bv_akp, 12.345_d)
                          .set(bv_nrd, "00000001")
                          .set(bv_lev, lev)
                          .set(bv_klt, klt)
                          .set(bv_inf, "ANN"));
    }

    /// Each row as date offset|article|type|direction|quantity|partner|description|stock.
    QStringList listed(const MovementListSelection& selection, QString* title = nullptr)
    {
        const std::optional<MovementList> list = CrBewVoor(ctx, selection);
        if (!list)
            return {"refused"};
        if (title)
            *title = list->title;
        QStringList rows;
        for (const db::Record& record : ctx.db.records(list->query)) {
            const auto& row = record.values();
            // The fields below are read by position, so the row must match the column definitions
            // in number.
            EXPECT_EQ(row.size(), size_t(movementListColumns().size()));
            // The days are counted from the movement to today, so 5 means five days ago.
            rows << QStringList{QString::number(row[0].date().daysTo(firm.clock.today())),
                                row[4].text(),
                                row[9].text(),
                                row[11].text(),
                                row[5].number().toString(),
                                row[12].text(),
                                row[13].text(),
                                row[14].number().toString()}
                        .join('|');
        }
        return rows;
    }
};

TEST_F(MovementListTest, ListsAnArticleOrAGroupFromTheStartDateUpToToday)
{
    logged(0, "LAMP", "L", "O", -2, {}, "000200");
    logged(5, "LAMP", "A", "I", 6, "000100");
    logged(5, "LAMP", "KL", "K", 1);
    logged(5, "LAMP", "A", "I", 3, "999999");
    // Falls one day before the start date of 100 days ago, and the next row falls one day after
    // today; neither may appear.
    logged(101, "LAMP", "A", "I", 9, "000100");
    logged(-1, "LAMP", "L", "O", -1, {}, "000200");
    logged(2, "WEG", "A", "I", 4, "000100");
    logged(2, "LAMP", "A", "I", 4, "000100", {}, "KB");
    const QDate from = firm.clock.today().addDays(-100);

    // The oldest day comes first, and within a day the order is not that of insertion: the KL row
    // was logged between the two A rows but follows them, shown as type K. Supplier 999999 has no
    // record, so its partner stays empty.
    const QStringList lamp{"5|LAMP|A|I|6|Lampenfabriek|Lamp|7", "5|LAMP|A|I|3||Lamp|7", "5|LAMP|K|K|1|ANN|Lamp|7",
                           "0|LAMP|L|O|-2|Installateur|Lamp|7"};
    EXPECT_EQ(listed({.from = from, .grc = "EL", .art = "LAMP"}), lamp);
    // Article goes before date in the order, as WEG of two days ago comes after LAMP of today.
    EXPECT_EQ(listed({.from = from, .grc = "EL"}), lamp + QStringList{"2|WEG|A|I|4|Lampenfabriek||0"})
        << "an article that left the catalogue has no description and no stock";
    // The log does hold a row for tomorrow, but the list ends at today whatever the start date.
    EXPECT_TRUE(listed({.from = firm.clock.today().addDays(1), .grc = "EL"}).isEmpty());

    EXPECT_EQ(listed({.from = from}), QStringList{"refused"});
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Gelieve een groepscode in te geven!"});
}

TEST_F(MovementListTest, ListsASupplierWithItsNameAsTitle)
{
    logged(5, "LAMP", "A", "I", 6, "000100");
    logged(4, "LAMP", "A", "I", 2, "000300");
    // The supplier list does not filter on group, so this KB row belongs in it. LAMP exists in
    // group EL only, hence the empty description and stock 0 for this row.
    logged(3, "LAMP", "A", "I", 4, "000100", {}, "KB");
    QString title;
    EXPECT_EQ(
        listed({.list = MovementListSelection::PerSupplier, .from = firm.clock.today().addDays(-100), .lev = "000100"},
               &title),
        (QStringList{"5|LAMP|A|I|6|Lampenfabriek|Lamp|7", "3|LAMP|A|I|4|Lampenfabriek||0"}));
    EXPECT_EQ(title, "Lampenfabriek");
    // Supplier 000300 has movements but no record of its own. The title still holds the earlier
    // name here, so the empty result shows that it was really overwritten.
    listed({.list = MovementListSelection::PerSupplier, .from = firm.clock.today(), .lev = "000300"}, &title);
    EXPECT_EQ(title, "");
}

} // namespace
} // namespace orbelin::test
