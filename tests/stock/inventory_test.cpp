/*
 * Checks how an inventory is taken from the article file, extended by hand, deleted and printed.
 * The tests first fill the article table, then take an inventory and keep its ivh_link, the key
 * that the lines carry and by which later calls reach them. Articles must exist before the
 * inventory is taken, because its lines are copied from them at that moment. Results are mainly
 * read back from the line table or through the print query, so that the stored values are
 * compared.
 */
#include "stock/inventory.h"

#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_grpx.h"
#include "schema/f_ivdpx.h"
#include "schema/f_ivhpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_ivdpx;

class Inventories : public EmptyFirmTest {
protected:
    // The group is fixed to KB, so the code alone tells articles apart. The defaults give an
    // article kept in stock without a mean price; stock and stock2 are the two warehouses, and
    // average and mean are the two prices an inventory line can start from.
    void addArticle(const QString& code, const Decimal& stock, const Decimal& stock2, const Decimal& average,
                    const Decimal& mean = 0, bool stockKept = true)
    {
        using namespace f_arpx;
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(ar_grc, "KB")
                          .set(ar_cod, code)
                          .set(ar_omn, "Kabel " + code)
                          .set(ar_merk, "Merk")
                          .set(ar_vor, stock)
                          .set(ar_vor2, stock2)
                          .set(ar_gak, average)
                          .set(ar_akp, mean)
                          .set(ar_voorraad, stockKept));
    }

    /// "article quantity/price quantity/price" of each line, in the stored order.
    QStringList lines(const QString& link)
    {
        QStringList all;
        for (const db::Row& line : ctx.db.rows(db::Query(f_ivdpx::table).where(ivd_link == link)))
            all << QString("%1 %2/%3 %4/%5")
                       .arg(line[ivd_art], line[ivd_aant].toString(), line[ivd_akp].toString(),
                            line[ivd_waant].toString(), line[ivd_wakp].toString());
        return all;
    }
};

TEST_F(Inventories, TakingOneCopiesTheArticlesInStockOverBothWarehousesAndTouchesNoStock)
{
    // The sum of both warehouses decides: C3 has 7 + 0 = 7 and C2 has -2 + 3 = 1, while C1 (5 - 5)
    // and C4 (0 + 0) come to 0 and get no line. C3 goes in first, so its place before C2 shows
    // that the lines are not sorted by code.
    addArticle("C3", 7, 0, 0, 4.5_d);
    addArticle("C1", 5, -5, 2);
    addArticle("C2", -2, 3, 1.25_d);
    addArticle("C4", 0, 0, 3);
    const db::Row header = takeInventory(ctx);
    EXPECT_EQ(header[f_ivhpx::ivh_dat], QDate(2026, 6, 15));
    EXPECT_EQ(header[f_ivhpx::ivh_tijd], "10:30:00");
    EXPECT_TRUE(header[f_ivhpx::ivh_link].startsWith('_'));
    EXPECT_EQ(header[f_ivhpx::ivh_link].size(), 10);
    // At its average price also when that is 0, in the order of the article file.
    EXPECT_EQ(lines(header[f_ivhpx::ivh_link]), (QStringList{"C3 7/0 7/0", "C2 1/1.25 1/1.25"}));
    const db::Row line = ctx.db.findOrBlank(f_ivdpx::tag::link, {header[f_ivhpx::ivh_link], "KB", "C3"});
    EXPECT_EQ(line[ivd_oms], "Kabel C3");
    EXPECT_EQ(line[ivd_mer], "Merk");
    // The movement log stays empty, since taking an inventory records a count and moves nothing.
    EXPECT_EQ(ctx.db.count(db::Query(f_bvpx::table)), 0);
}

TEST_F(Inventories, TwoTakenAtTheSameMomentGetKeysOfTheirOwnAndDeletingOneTakesItsLines)
{
    addArticle("C1", 5, 0, 2);
    const QString first = takeInventory(ctx)[f_ivhpx::ivh_link];
    // A second user on the same firm sees the same clock time, so a key that came from the time
    // alone would collide here.
    TestUser bob(firm);
    const QString second = takeInventory(bob.ctx)[f_ivhpx::ivh_link];
    EXPECT_NE(first, second);
    EXPECT_EQ(lines(second), QStringList{"C1 5/2 5/2"});

    EXPECT_TRUE(deleteInventory(ctx, first));
    // The second call finds nothing left to delete and says so with false.
    EXPECT_FALSE(deleteInventory(ctx, first));
    EXPECT_TRUE(lines(first).isEmpty());
    EXPECT_EQ(lines(second), QStringList{"C1 5/2 5/2"});
}

TEST_F(Inventories, AnArticleComesInOnceWhetherTypedOrPickedAndLinesWithoutArticleMayRepeat)
{
    addArticle("C1", 5, 0, 2);
    // C10 and C20 have no stock, so the inventory starts with C1 alone and the other two are free
    // to be added by hand.
    addArticle("C10", 0, 0, 0, 3.5_d);
    addArticle("C20", 0, 0, 3, 3.5_d, false);
    const QString link = takeInventory(ctx)[f_ivhpx::ivh_link];
    EXPECT_TRUE(inventoryHasArticle(ctx, link, "KB", "C1"));
    EXPECT_FALSE(inventoryHasArticle(ctx, link, "KB", "C10"));
    // An empty code does not count as present, even though lines without article can exist.
    EXPECT_FALSE(inventoryHasArticle(ctx, link, "KB", ""));

    // A stock article without average proposes its mean price; one that is not kept in stock too.
    const InventoryArticle proposed = inventoryArticle(ctx, "KB", "C10");
    EXPECT_EQ(proposed.description, "Kabel C10");
    EXPECT_EQ(proposed.price, 3.5_d);
    // C20 has an average of 3, but because it is not kept in stock its mean price of 3.5 is
    // proposed.
    EXPECT_EQ(inventoryArticle(ctx, "KB", "C20").price, 3.5_d);
    EXPECT_EQ(inventoryArticle(ctx, "KB", "C1").price, Decimal(2));
    EXPECT_EQ(inventoryArticle(ctx, "KB", "XX").description, "");

    // A refused line is not merged either: C1 keeps its quantity of 5 in the list below, not 9.
    EXPECT_FALSE(addInventoryLine(ctx, link, {.grc = "KB", .art = "C1", .quantity = 9}));
    EXPECT_TRUE(addInventoryLine(ctx, link, {.grc = "KB", .art = "C10", .quantity = 4, .price = 3.5_d}));
    EXPECT_TRUE(addInventoryLine(ctx, link, {.grc = "KB", .description = "Losse kabel", .quantity = 1}));
    EXPECT_TRUE(addInventoryLine(ctx, link, {.grc = "KB", .description = "Losse kabel", .quantity = 2}));
    // A line added by hand gets the same quantity and price in both sets. The leading space in the
    // last two comes from their empty article code.
    EXPECT_EQ(lines(link), (QStringList{"C1 5/2 5/2", "C10 4/3.5 4/3.5", " 1/0 1/0", " 2/0 2/0"}));
}

TEST_F(Inventories, ThePrintLeavesOutLinesWithoutSetBQuantityWhenAskedAndSortsAsChosen)
{
    // Only KB gets a group record, so the line in group AA shows that a line without a known group
    // is still printed, with an empty group name.
    ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "KB").set(f_grpx::gr_oms, "Kabels"));
    addArticle("C1", 5, 0, 2);
    const QString link = takeInventory(ctx)[f_ivhpx::ivh_link];
    ASSERT_TRUE(addInventoryLine(ctx, link, {.grc = "KB", .art = "A9", .description = "zwart"}));
    ASSERT_TRUE(addInventoryLine(ctx, link, {.grc = "AA", .art = "Z1", .description = "Wit", .quantity = 1}));
    // Set W alone does not keep a line that set B counts as 0.
    ctx.db.update(f_ivdpx::table, ivd_art == "A9", {db::assign(ivd_waant, Decimal(3))});

    const auto printed = [&](InventoryPrintOrder order, bool withoutZero) {
        QStringList all;
        // The first column of the query is the description in capitals, which makes "zwart" and
        // "Wit" sort without regard to case.
        ctx.db.each(inventoryPrintQuery(link, order, withoutZero), [&](const db::Record& record) {
            all << record.at(0).text() + '/' + record[ivd_art] + '/' + record[f_grpx::gr_oms];
        });
        return all;
    };
    EXPECT_EQ(printed(InventoryPrintOrder::Article, false),
              (QStringList{"WIT/Z1/", "ZWART/A9/Kabels", "KABEL C1/C1/Kabels"}));
    // Both orders sort by group first, so Z1 of group AA stays on top. Within KB, A9 comes before
    // C1 by article, and KABEL before ZWART by description.
    EXPECT_EQ(printed(InventoryPrintOrder::Description, false),
              (QStringList{"WIT/Z1/", "KABEL C1/C1/Kabels", "ZWART/A9/Kabels"}));
    EXPECT_EQ(printed(InventoryPrintOrder::Article, true), (QStringList{"WIT/Z1/", "KABEL C1/C1/Kabels"}));
}

} // namespace
} // namespace orbelin::test
