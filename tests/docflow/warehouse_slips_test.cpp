/*
 * Follows ordered quantities through the database: order lines are put on warehouse slips, the
 * confirmed quantities become a delivery note, and whatever does not go out returns to the order's
 * balance. The slip tests prepare one slip, overwrite what the warehouses confirmed and then
 * deliver it, while the balance tests let makeSlips create the slips from the order lines. Answers
 * to prompts are queued before the call that asks. Expected values are read back from the database
 * after each call, because a row fetched earlier is only a copy. Slip numbers count up, so the
 * order in which slips are made decides the expected numbers.
 */
#include "docflow/warehouse_slips.h"

#include "docflow/order_conversions.h"
#include "flow_fixture.h"
#include "schema/bobhist.h"
#include "schema/bobijn.h"
#include "schema/f_magpx.h"

namespace orbelin::test {
namespace {

using namespace f_dopx;
using namespace f_hopx;

class WarehouseSlips : public FlowTest {
protected:
    /// An order whose lines are on the slip "00000001", as the order form puts them there.
    void addSlip(const QString& order, const std::vector<std::pair<Decimal, Decimal>>& lines, bool direct = false)
    {
        // Each pair in lines holds the balance of a line and the quantity to deliver now: {10, 3}
        // leaves 7 open if all 3 go out.
        addCustomer("000001");
        addOrder(order, "000001", lines);
        prompt.willAnswer(Answer::Yes);
        // A mismatch here ends addSlip only; the calling test body still runs on.
        ASSERT_EQ(OrderMag(ctx, order), "00000001");
        if (direct) {
            db::Row slip = *ctx.db.find(f_magpx::tag::code, {"00000001"});
            slip.set(f_magpx::mg_direct, true);
            ctx.db.save(slip);
        }
    }

    void confirm(const QString& order, int at, const Decimal& first, const Decimal& second = 0)
    {
        db::Row line = orderLine(order, at);
        // The quantities of the first and second warehouse replace what the slip filled in. They
        // are not held against the balance, so a test can confirm too much.
        line.set(do_leveren, first).set(do_leveren2, second);
        ctx.db.save(line);
    }

    void reserve(const QString& code, const Decimal& quantity)
    {
        db::Row row = article(code);
        // The second warehouse gets a stock of 50 as well, so that what it delivers can be seen in
        // ar_vor2.
        row.set(f_arpx::ar_ibo, quantity).set(f_arpx::ar_vor2, 50);
        ctx.db.save(row);
    }

    std::optional<QStringList> deliver(const SlipDelivery& options = {})
    {
        prompt.willAnswer(Answer::Yes);
        // No value means the delivery was refused; an empty list means it went through without
        // producing a note.
        return MaakLvb(ctx, "00000001", options);
    }

    void addReel(const QString& number, const Decimal& length, const Decimal& price = 0)
    {
        using namespace bobijn;
        // The reserved length starts equal to the full length, so a cut has to lower both.
        ctx.db.insert(db::Row(bobijn::table)
                          .set(bob_nr, number)
                          .set(bob_grc, "KB")
                          .set(bob_art, "X1")
                          .set(bob_lengte, length)
                          .set(bob_reserv, length)
                          .set(bob_prijs, price));
    }
};

TEST_F(WarehouseSlips, DeliverWhatBothWarehousesConfirmedAndReleaseAtMostTheBalance)
{
    addSlip("00000003", {{12, 12}, {5, 5}});
    confirm("00000003", 1, 6, 4);
    confirm("00000003", 2, 0, 0);
    reserve("X1", 20);
    reserve("X2", 5);
    QStringList printed;
    const auto notes = deliver({.print = [&](const QString& number) { printed << number; }});
    ASSERT_TRUE(notes);
    ASSERT_EQ(*notes, QStringList{"00000001"});
    EXPECT_EQ(printed, *notes);
    // The last two figures are the quantity delivered and the balance left: 6 + 4 = 10 of 12
    // leaves 2, and the unconfirmed line shows 0 and 5.
    EXPECT_EQ(noteLinesOf("00000001"), (QStringList{"000020 Order Nr: 3", "000040 Kabel 10 2", "000060 Kabel 0 5"}));
    const auto lines = ctx.db.rows(db::Query(f_dlpx::tag::code, {"00000001"}).orderBy(f_dlpx::tag::code));
    // Index 0 is the order heading, so the articles start at 1. Only the first has a share from
    // the second warehouse.
    EXPECT_TRUE(lines[1][f_dlpx::dl_mag2]);
    EXPECT_FALSE(lines[2][f_dlpx::dl_mag2]);
    EXPECT_EQ(lines[1][f_dlpx::dl_magnr], "00000001");
    // Each warehouse loses its own part, 100 - 6 = 94 and 50 - 4 = 46, while the reservation drops
    // by the sum, 20 - 10 = 10.
    EXPECT_EQ(article("X1")[f_arpx::ar_vor], 94);
    EXPECT_EQ(article("X1")[f_arpx::ar_vor2], 46);
    EXPECT_EQ(article("X1")[f_arpx::ar_ibo], 10);
    EXPECT_EQ(stockOf("X2"), "100/5");
    EXPECT_EQ(orderLine("00000003", 1)[do_aant], 2);
    EXPECT_EQ(orderLine("00000003", 1)[do_gelev], 10);
    EXPECT_EQ(orderLine("00000003", 1)[do_magnr], "");
    EXPECT_EQ(orderLine("00000003", 2)[do_aant], 5);
    EXPECT_FALSE(ctx.db.exists(f_magpx::tag::code, {"00000001"}));
    const db::Row order = *ctx.db.find(f_hopx::tag::code, {"00000003"});
    EXPECT_EQ(order[ho_magnr], "");
    EXPECT_EQ(note("00000001")->value("hl_oms").text(), "LEVERINGSBON VAN ORDER 3");
}

TEST_F(WarehouseSlips, ADeliveryAboveTheBalanceReleasesOnlyTheBalance)
{
    addSlip("00000003", {{5, 5}});
    confirm("00000003", 1, 4, 4);
    reserve("X1", 9);
    deliver();
    // 4 + 4 = 8 was confirmed against a balance of 5, so 9 - 5 = 4 stays reserved; releasing all 8
    // would leave 1.
    EXPECT_EQ(article("X1")[f_arpx::ar_ibo], 4);
    EXPECT_EQ(orderLine("00000003", 1)[do_afboekcode], "J");
}

TEST_F(WarehouseSlips, ASlipWithNothingConfirmedGivesItsLinesBack)
{
    // The second line has no balance left, so it is closed even though nothing goes out, whereas
    // the first stays open without a quantity or slip.
    addSlip("00000003", {{5, 5}, {0, 2}});
    confirm("00000003", 1, 0);
    confirm("00000003", 2, 0);
    const auto notes = deliver();
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->isEmpty());
    EXPECT_EQ(orderLine("00000003", 1)[do_nulev], 0);
    EXPECT_EQ(orderLine("00000003", 1)[do_magnr], "");
    EXPECT_EQ(orderLine("00000003", 2)[do_afboekcode], "J");
    EXPECT_EQ(ctx.db.count(db::Query(f_hlpx::table)), 0);
    EXPECT_FALSE(ctx.db.exists(f_magpx::tag::code, {"00000001"}));
}

TEST_F(WarehouseSlips, AReelGoesOutOnceWithTheCableAndTheSourceReelIsShortened)
{
    addSlip("00000003", {{30, 30}, {5, 5}});
    addReel("R5", 100);
    addReel("R7", 0, 12);
    db::Row line = orderLine("00000003", 1);
    // Only the cable line is set to 0. The second line keeps the 5 its slip filled in, so a note
    // is still made.
    line.set(do_vanbob, "R5").set(do_opbob, "R7").set(do_leveren, 0);
    ctx.db.save(line);
    // Nothing of the cable goes yet: no reel either.
    deliver();
    EXPECT_EQ(noteLinesOf("00000001"), (QStringList{"000020 Order Nr: 3", "000040 Kabel 0 30", "000060 Kabel 5 0"}));
    EXPECT_EQ(ctx.db.count(db::Query(bobhist::table)), 0);

    line = orderLine("00000003", 1);
    // The line needs a quantity to deliver again before OrderMag can put it on a new slip.
    line.set(do_nulev, 30);
    ctx.db.save(line);
    prompt.willAnswer(Answer::Yes);
    ASSERT_EQ(OrderMag(ctx, "00000003"), "00000002");
    prompt.willAnswer(Answer::Yes);
    MaakLvb(ctx, "00000002");
    EXPECT_EQ(noteLinesOf("00000002"),
              (QStringList{"000020 Order Nr: 3", "000040 Kabel 30 0", "000060 Op bobijn: R7 1 0"}));
    const db::Row out = *ctx.db.find(bobijn::tag::code, {"R7"});
    EXPECT_EQ(out[bobijn::bob_klt], "000001");
    EXPECT_EQ(out[bobijn::bob_datuit], firm.clock.today());
    const db::Row source = *ctx.db.find(bobijn::tag::code, {"R5"});
    // The 30 delivered come off both figures of the source reel: 100 - 30 = 70.
    EXPECT_EQ(source[bobijn::bob_lengte], 70);
    EXPECT_EQ(source[bobijn::bob_reserv], 70);
    EXPECT_EQ(ctx.db.count(db::Query(bobhist::table)), 1);
    // The reel is billed once: the line no longer names it.
    EXPECT_EQ(orderLine("00000003", 1)[do_opbob], "");
    const auto lines = ctx.db.rows(db::Query(f_dlpx::tag::code, {"00000002"}).orderBy(f_dlpx::tag::code));
    // Index 2 is the reel's own line, priced from the 12 given to addReel.
    EXPECT_EQ(lines[2][f_dlpx::dl_vkp], 12);
}

TEST_F(WarehouseSlips, AreRefusedWhileSomeoneEditsTheSlipOrItsOrderButNotUnderTheSlipFormsOwnLock)
{
    addSlip("00000003", {{5, 5}});
    TestUser bob(firm);
    {
        // The inner block ends the other user's lock, so the second delivery meets only the slip
        // form's lock.
        const db::EditLock editing = bob.ctx.db.tryLock(*bob.ctx.db.find(f_hopx::tag::code, {"00000003"}));
        EXPECT_FALSE(deliver());
        EXPECT_EQ(prompt.lastText(), "Record wordt gewijzigd door een andere gebruiker !");
    }
    const db::EditLock slipForm = ctx.db.tryLock(*ctx.db.find(f_magpx::tag::code, {"00000001"}));
    ASSERT_TRUE(slipForm);
    EXPECT_TRUE(deliver({.slipLockedByCaller = true}));
    EXPECT_EQ(orderLine("00000003", 1)[do_afboekcode], "J");
}

TEST_F(WarehouseSlips, DeletingADirectDeliveryAsksAndGivesTheLinesBack)
{
    addSlip("00000003", {{5, 5}}, true);
    const db::Row slip = *ctx.db.find(f_magpx::tag::code, {"00000001"});
    prompt.willAnswer(Answer::No);
    EXPECT_FALSE(confirmSlipDelete(ctx, slip));
    EXPECT_EQ(prompt.lastText(), "Dit is een directe levering, bent u zeker?");
    // Giving the lines back is a separate call that does not depend on the answer above.
    giveSlipLinesBack(ctx, "00000001");
    EXPECT_EQ(orderLine("00000003", 1)[do_magnr], "");
    EXPECT_EQ(orderLine("00000003", 1)[do_nulev], 0);
    EXPECT_EQ(ctx.db.lookup(f_hopx::tag::code, {"00000003"}, ho_magnr), "");
}

class BalanceLists : public FlowTest {};

TEST_F(BalanceLists, MakeASlipPerOrderAndWriteTicketLinesOffWithTheirReservation)
{
    addCustomer("000001");
    addOrder("00000007", "000001", {{10, 5}, {10, 3}});
    addOrder("00000009", "000001", {{10, 2}});
    addOrder("00000011", "000001", {{10, 0}, {10, 4}});
    // Both lines are ticked, but only the second has a quantity, so the first closes without a
    // slip.
    for (const auto& [order, at] : std::vector<std::pair<QString, int>>{{"00000011", 1}, {"00000011", 2}}) {
        db::Row line = orderLine(order, at);
        line.set(do_afboek, true);
        ctx.db.save(line);
    }
    db::Row reserved = article("X1");
    reserved.set(f_arpx::ar_ibo, 30);
    ctx.db.save(reserved);
    reserved = article("X2");
    reserved.set(f_arpx::ar_ibo, 20);
    ctx.db.save(reserved);

    QStringList printed;
    const QStringList slips = makeSlips(ctx, "000001", [&](const QString& slip) { printed << slip; });
    EXPECT_EQ(slips, (QStringList{"00000001", "00000002", "00000003"}));
    EXPECT_EQ(printed, slips);
    EXPECT_EQ(orderLine("00000007", 2)[do_magnr], "00000001");
    EXPECT_EQ(orderLine("00000007", 2)[do_leveren], 3);
    EXPECT_EQ(orderLine("00000009", 1)[do_magnr], "00000002");
    EXPECT_EQ(orderLine("00000011", 1)[do_magnr], "");
    EXPECT_EQ(orderLine("00000011", 1)[do_afboekcode], "J");
    EXPECT_EQ(orderLine("00000011", 2)[do_magnr], "00000003");
    // Both closed lines released their balance of 10; the slip still delivers 4.
    EXPECT_EQ(article("X1")[f_arpx::ar_ibo], 20);
    EXPECT_EQ(article("X2")[f_arpx::ar_ibo], 10);
    db::Row confirmed = orderLine("00000011", 2);
    confirmed.set(do_leveren, 4);
    ctx.db.save(confirmed);
    prompt.willAnswer(Answer::Yes);
    MaakLvb(ctx, "00000003");
    // makeSlips already released this line's 10, so delivering lowers the stock to 100 - 4 = 96
    // and leaves the reservation alone; a second release of 4 would give 6.
    EXPECT_EQ(article("X2")[f_arpx::ar_ibo], 10);
    EXPECT_EQ(article("X2")[f_arpx::ar_vor], 96);
    // The remaining lines are already on a slip or closed, so a second run finds nothing.
    EXPECT_TRUE(makeSlips(ctx, "000001").isEmpty());
}

// The closed line gets no slip of its own. If it still counted as the start of order 8, the next
// line would land on order 7's slip "00000001".
TEST_F(BalanceLists, AClosedLineOfAnotherOrderDoesNotLetTheNextLineOntoTheOpenSlip)
{
    addCustomer("000001");
    addOrder("00000007", "000001", {{10, 5}});
    addOrder("00000008", "000001", {{10, 0}, {10, 2}});
    db::Row closed = orderLine("00000008", 1);
    closed.set(do_afboek, true);
    ctx.db.save(closed);
    EXPECT_EQ(makeSlips(ctx, {}), (QStringList{"00000001", "00000002"}));
    EXPECT_EQ(orderLine("00000008", 2)[do_magnr], "00000002");
}

TEST_F(BalanceLists, CancellingAsksHowMuchOfWhomItClearsAndClearsEveryCustomersInputOnlyOnYes)
{
    addCustomer("000001");
    addCustomer("000002");
    addOrder("00000001", "000001", {{10, 5}, {4, 4}});
    addOrder("00000002", "000002", {{10, 3}});
    addOrder("00000003", "000002", {{10, 0}});
    db::Row ticked = orderLine("00000003", 1);
    ticked.set(do_afboek, true);
    ctx.db.save(ticked);
    prompt.willAnswer(Answer::No);
    EXPECT_FALSE(clearPendingDeliveries(ctx));
    // The ticked line counts although its quantity is 0: two lines of the first customer plus two
    // of the second make 4.
    EXPECT_EQ(prompt.takeTexts(),
              QStringList{"Wenst u \"Leveren\" en \"AN\" van 4 lijnen van 2 klanten te wissen\u00a0?"});
    EXPECT_EQ(orderLine("00000001", 2)[do_nulev], 4);

    prompt.willAnswer(Answer::Yes);
    EXPECT_TRUE(clearPendingDeliveries(ctx));
    EXPECT_EQ(orderLine("00000001", 1)[do_nulev], 0);
    EXPECT_FALSE(orderLine("00000003", 1)[do_afboek]);
    EXPECT_TRUE(makeSlips(ctx, {}).isEmpty());
    // Empties the recorded texts, so the last check sees only what the final call asks.
    prompt.takeTexts();
    EXPECT_FALSE(clearPendingDeliveries(ctx)) << "nothing left to clear, nothing to ask";
    EXPECT_TRUE(prompt.takeTexts().isEmpty());
}

} // namespace
} // namespace orbelin::test
