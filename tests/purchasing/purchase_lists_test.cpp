/*
 * Checks the two queries behind the purchase lists: goods received in a period, and order lines
 * with what is still to come. Articles are inserted once by the fixture, and each test adds its
 * own movements or order lines around the limits of the selection. The rows are read through the
 * query itself, so their order and column positions are tested as well.
 */
#include "purchasing/purchase_lists.h"

#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_bvpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_bvpx;

class PurchaseLists : public FirmTest {
protected:
    // The two places are chosen so that sorting by place differs from sorting by date in the first
    // test. No other article exists.
    PurchaseLists()
    {
        for (const auto& [code, place] : {std::pair{"VOB2.5", "A-12"}, std::pair{"XVB3G", "B-01"}})
            ctx.db.insert(db::Row(f_arpx::table)
                              .set(f_arpx::ar_grc, "KB")
                              .set(f_arpx::ar_cod, code)
                              .set(f_arpx::ar_omn, QString("Kabel ") + code)
                              .set(f_arpx::ar_magazijn, place));
    }

    // The defaults describe a receipt, so a test passes type and direction only for a movement
    // that must be left out.
    void movement(const QDate& day, const QString& art, const Decimal& quantity, const QString& supplier,
                  const QString& order, const QString& type = "A", const QString& direction = "I")
    {
        ctx.db.insert(db::Row(f_bvpx::table)
                          .set(bv_dat, day)
                          .set(bv_grc, "KB")
                          .set(bv_art, art)
                          .set(bv_aant, quantity)
                          .set(bv_bew, direction)
                          .set(bv_dok, type)
                          .set(bv_lev, supplier)
                          .set(bv_nrd, order)
                          .set(bv_akp, 12)
                          .set(bv_ehc, "M"));
    }

    std::vector<QString> received(const ReceivedGoodsSelection& selection)
    {
        std::vector<QString> rows;
        const db::Query query = receivedGoods(selection);
        ctx.db.each(query, [&](const db::Record& row) {
            // Makes "group/article order quantity" from columns 0, 2 and 4. An empty order number
            // leaves two spaces in a row.
            rows.push_back(row.at(0).text() + " " + row.at(2).text() + " " + row.at(4).number().toString(0));
        });
        return rows;
    }
};

TEST_F(PurchaseLists, ReceivedGoodsAreTheReceiptsOfThePeriodByPlaceOrderAndArticle)
{
    const QDate first(2026, 6, 1);
    const QDate last(2026, 6, 30);
    // Receipts on the first and last day both count; those one day outside the period, further
    // down, do not.
    movement(first, "XVB3G", 5, "000001", "00000002");
    movement(last, "VOB2.5", 5, "000001", "00000001"); // warehouse 1
    movement(last, "VOB2.5", 3, "000001", "00000001"); // and warehouse 2 of the same line
    movement(last, "VOB2.5", 4, "000002", "");         // a receipt without order
    // A movement of quantity 0 is not listed.
    movement(last, "VOB2.5", 0, "000001", "00000001");
    movement(last.addDays(1), "VOB2.5", 9, "000001", "00000003");
    movement(first.addDays(-1), "VOB2.5", 9, "000001", "00000003");
    // This one falls in the period but is type L in direction O, so it is no receipt.
    movement(last, "VOB2.5", 7, "000001", "00000001", "L", "O");
    movement(last, "WEG", 6, "000001", "00000001"); // an article that no longer exists

    // Place A-12 comes before B-01 although the goods for B-01 came in earlier. Within a place the
    // empty order number sorts first. The 5 and 3 of one order line stay separate rows, and WEG
    // drops out because it has no article row.
    EXPECT_EQ(received({first, last, ""}), (std::vector<QString>{"KB/VOB2.5  4", "KB/VOB2.5 00000001 5",
                                                                 "KB/VOB2.5 00000001 3", "KB/XVB3G 00000002 5"}));
    EXPECT_EQ(received({first, last, "000002"}), std::vector<QString>{"KB/VOB2.5  4"});
    // A period that ends before it starts gives an empty list, not an error.
    EXPECT_TRUE(received({last, first, ""}).empty());
}

TEST_F(PurchaseLists, SelectedOrderLinesCarryTheirRestAndTheArticlesFigures)
{
    ctx.db.insert(db::Row(f_bshpx::table).set(f_bshpx::bh_nr, "00000001").set(f_bshpx::bh_lev, "000001"));
    // Both lines have 4 delivered. The first has 10 - 4 = 6 to come, the second was ordered for 0
    // and has nothing left.
    for (const auto& [det, ordered, art] : {std::tuple{"000020", 10, "VOB2.5"}, std::tuple{"000040", 0, "XVB3G"}})
        ctx.db.insert(db::Row(f_bsdpx::table)
                          .set(f_bsdpx::bd_nr, "00000001")
                          .set(f_bsdpx::bd_det, det)
                          .set(f_bsdpx::bd_grc, "KB")
                          .set(f_bsdpx::bd_art, art)
                          .set(f_bsdpx::bd_aant, ordered)
                          .set(f_bsdpx::bd_gelev, 4));
    const db::Query query = selectedOrderLines({});
    const std::vector<db::Record> rows = ctx.db.records(query);
    // Stops the test here if the count is wrong, so rows[0] below is never read from an empty
    // vector.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][f_bsdpx::bd_art], "VOB2.5");
    EXPECT_EQ(rows[0].at(10).number(), 6);
    // A condition only narrows the selection: asking for XVB3G by name does not bring back a line
    // with nothing to come.
    EXPECT_TRUE(ctx.db.records(selectedOrderLines({.condition = f_bsdpx::bd_art == "XVB3G"})).empty());
}

} // namespace
} // namespace orbelin::test
