/*
 * Copies orders and quotes and purges old ones in a test firm, then compares the rows that are
 * left. A copy takes its content from the source but gets its own number, keys and user, and drops
 * what belongs to the handling of the source. The purge tests set up one order or quote for each
 * reason to stay or to go, and run the purge once with a date limit.
 */
#include "docflow/copies_and_purges.h"

#include "flow_fixture.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_ofrpx.h"
#include "schema/f_ropx.h"
#include "schema/promstat.h"

namespace orbelin::test {
namespace {

using namespace f_dopx;
using namespace f_hopx;

class Copies : public FlowTest {};

TEST_F(Copies, AnOrderCopyOrdersTheWholeQuantityAgainWithNothingDeliveredOrPicked)
{
    // The line starts with 6 to deliver; further down 4 are marked as delivered, so the quantity
    // first ordered was 10.
    db::Row order = addOrder("00000004", "000001", {{6, 6}});
    order.set(ho_ref, "PO-1").set(ho_bonnr, "00000002").set(ho_magnr, "00000003");
    ctx.db.save(order);
    // Three sections, all of which the copy must have under its own number.
    for (const QString section : {"000020", "000040", "000060"})
        ctx.db.insert(db::Row(f_ropx::table).set(f_ropx::ro_nr, "00000004").set(f_ropx::ro_rnr, section));
    db::Row line = orderLine("00000004", 1);
    // These fields record delivery, picking and writing off. The copy must empty them all, while
    // the points in do_punten belong to the line and stay 3.
    line.set(do_gelev, 4)
        .set(do_magnr, "00000003")
        .set(do_leveren, 6)
        .set(do_leveren2, 2)
        .set(do_afboek, true)
        .set(do_afboekcode, "J")
        .set(do_opbob, "R1")
        .set(do_punten, 3);
    ctx.db.save(line);

    const QString copy = copyOrder(ctx, "00000004");
    // The new number does not follow from the source's 00000004: it is the first one of the
    // numbering.
    ASSERT_EQ(copy, "00000001");
    const db::Row header = *ctx.db.find(f_hopx::tag::code, {copy});
    EXPECT_EQ(header[ho_ref], "PO-1");
    EXPECT_EQ(header[ho_bonnr], "00000002");
    // The reference and ho_bonnr go along, but ho_magnr is emptied, as in the line.
    EXPECT_EQ(header[ho_magnr], "");
    EXPECT_EQ(header[ho_dat], firm.clock.today());
    EXPECT_EQ(header[ho_opmaak], "ANN");
    EXPECT_EQ(ctx.db.count(db::Query(f_ropx::tag::code, {copy})), 3);
    const db::Row copied = orderLine(copy, 1);
    // 6 still open plus 4 delivered makes 10, and the copy has all 10 open again.
    EXPECT_EQ(copied[do_aant], 10);
    EXPECT_EQ(copied[do_nulev], 10);
    EXPECT_EQ(copied[do_gelev], 0);
    EXPECT_EQ(copied[do_magnr], "");
    EXPECT_EQ(copied[do_afboekcode], "");
    EXPECT_EQ(copied[do_opbob], "");
    EXPECT_EQ(copied[do_leveren], 0);
    EXPECT_EQ(copied[do_leveren2], 0);
    EXPECT_FALSE(copied[do_afboek]);
    EXPECT_EQ(copied[do_punten], 3);
    // The key is made of order, section and line number, so it has to be built anew with the
    // copy's number.
    EXPECT_EQ(copied[do_key], copy + "000020000020");
    EXPECT_EQ(stockOf("X1"), "100/10");
}

TEST_F(Copies, AQuoteCopyHasTheSectionsAndLinesButNoLetters)
{
    using namespace f_ofhpx;
    ctx.db.insert(db::Row(f_ofhpx::table)
                      .set(oh_nr, "00000009")
                      .set(oh_klt, "000001")
                      .set(oh_begin, "Geachte")
                      .set(oh_slot, "Groeten")
                      .set(oh_dat, QDate(2026, 1, 2)));
    ctx.db.insert(db::Row(f_ofrpx::table).set(f_ofrpx::or_nr, "00000009").set(f_ofrpx::or_rnr, "000020"));
    ctx.db.insert(db::Row(f_ofdpx::table)
                      .set(f_ofdpx::od_nr, "00000009")
                      .set(f_ofdpx::od_rnr, "000020")
                      .set(f_ofdpx::od_lnr, "000020")
                      .set(f_ofdpx::od_aant, 3));
    const QString copy = copyQuote(ctx, "00000009");
    const db::Row header = *ctx.db.find(f_ofhpx::tag::ofcod, {copy});
    // The opening and closing texts are dropped, while the customer is kept and the current user
    // becomes the manager.
    EXPECT_EQ(header[oh_begin], "");
    EXPECT_EQ(header[oh_slot], "");
    EXPECT_EQ(header[oh_klt], "000001");
    EXPECT_EQ(header[oh_beheer], "ANN");
    EXPECT_EQ(ctx.db.count(db::Query(f_ofrpx::tag::ofrcod, {copy})), 1);
    EXPECT_EQ(ctx.db.lookup(f_ofdpx::tag::ofdetcod, {copy}, f_ofdpx::od_key), copy + "000020000020");
    EXPECT_EQ(stockOf("X1"), "0/0");
}

class Purges : public FlowTest {};

TEST_F(Purges, RemoveClosedLinesAndOrdersWithoutOpenLinesButKeepPickedGoods)
{
    const QDate upTo(2026, 6, 1);
    // Order 1 has two closed lines and one open, 2 and 3 have one closed line, 4 has no lines, and
    // 5 is dated a day past the limit.
    addOrder("00000001", "000001", {{0, 0}, {0, 0}, {5, 5}});
    addOrder("00000002", "000001", {{0, 0}});
    addOrder("00000003", "000001", {{0, 0}});
    addOrder("00000004", "000001", {});
    db::Row later = addOrder("00000005", "000001", {{0, 0}});
    later.set(ho_dat, upTo.addDays(1));
    ctx.db.save(later);
    for (const QString order : {"00000001", "00000002", "00000003", "00000005"})
        for (db::Row& line : ctx.db.rows(db::Query(f_dopx::tag::code, {order})))
            if (line[do_aant].isZero()) {
                line.set(do_afboekcode, "J").set(do_punten, order == "00000001" && line[do_det] == "000020" ? 6 : 0);
                if (order == "00000003")
                    line.set(do_magnr, "00000008"); // written off, but picked
                ctx.db.save(line);
            }

    ASSERT_TRUE(purgeOrders(ctx, upTo));
    // The two closed lines are gone; the open line of 5 remains and keeps the header.
    EXPECT_EQ(ctx.db.count(db::Query(f_dopx::tag::code, {"00000001"})), 1);
    EXPECT_TRUE(ctx.db.exists(f_hopx::tag::code, {"00000001"}));
    EXPECT_FALSE(ctx.db.exists(f_hopx::tag::code, {"00000002"}));
    // The picked line stays though it is written off, and its order stays with it.
    EXPECT_TRUE(ctx.db.exists(f_hopx::tag::code, {"00000003"}));
    EXPECT_EQ(ctx.db.count(db::Query(f_dopx::tag::code, {"00000003"})), 1);
    EXPECT_FALSE(ctx.db.exists(f_hopx::tag::code, {"00000004"}));
    EXPECT_TRUE(ctx.db.exists(f_hopx::tag::code, {"00000005"}));
    const auto points = ctx.db.rows(db::Query(promstat::table));
    // Points of a removed line move to promstat with their order number; the removed lines with 0
    // points leave no row.
    ASSERT_EQ(points.size(), 1U);
    EXPECT_EQ(points.front()[promstat::pt_punten], 6);
    EXPECT_EQ(points.front()[promstat::pt_order], "00000001");
}

TEST_F(Purges, TheOrderPurgeWaitsUntilNobodyElseWorks)
{
    // An order without lines, which the purge would remove if it ran.
    addOrder("00000001", "000001", {});
    {
        // A second user in the same firm is enough to stop the purge. It returns false, tells why
        // and removes nothing.
        TestUser bob(firm);
        EXPECT_FALSE(purgeOrders(ctx, QDate(2026, 6, 30)));
        EXPECT_EQ(prompt.lastText(), "Orders staan nog open, gelieve dit eerst te sluiten!");
        EXPECT_TRUE(ctx.db.exists(f_hopx::tag::code, {"00000001"}));
    }
}

TEST_F(Purges, TheQuotePurgeRemovesQuotesUpToTheDate)
{
    using namespace f_ofhpx;
    // One quote on the limit and one a day later: the limit itself is included.
    ctx.db.insert(db::Row(f_ofhpx::table).set(oh_nr, "00000001").set(oh_dat, QDate(2026, 4, 1)));
    ctx.db.insert(db::Row(f_ofhpx::table).set(oh_nr, "00000002").set(oh_dat, QDate(2026, 4, 2)));
    purgeQuotes(ctx, QDate(2026, 4, 1));
    EXPECT_FALSE(ctx.db.exists(f_ofhpx::tag::ofcod, {"00000001"}));
    EXPECT_TRUE(ctx.db.exists(f_ofhpx::tag::ofcod, {"00000002"}));
}

} // namespace
} // namespace orbelin::test
