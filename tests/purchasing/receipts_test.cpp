/*
 * Checks how goods received on purchase orders, or entered by hand, change stock, quantity on
 * order, average price, last purchase price, order line and log. The fixture creates one offer at
 * 100 less 10 %, so most receipts are valued at 90, and order() writes complete orders to receive
 * against. A test reads a line, passes that row with an entry to receiveOrderLine, and then reads
 * the records again. The row passed in must still match the stored one, so a line is fetched anew
 * before each further receipt. After the bookings, expectOnOrderAgrees compares the article's
 * quantity on order with the sum derived from the order lines.
 */
#include "purchasing/receipts.h"

#include "platform/db/database.h"
#include "purchasing/purchase_orders.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_larpx.h"
#include "support/firm/firm.h"

#include <thread>

namespace orbelin::test {
namespace {

using namespace f_bsdpx;

// Shared ground for the receipt tests: two articles, one supplier offer, and helpers that read
// from the database at each call, so a check after a booking sees stored values and not an old
// copy.
class Receipts : public FirmTest {
protected:
    Receipts()
    {
        using namespace f_arpx;
        // The switch belongs to one user's settings, so the tests that bring in a second user set
        // it on that user too.
        ctx.sysvar.updvoor = true;
        for (const char* code : {"LAMP", "KABEL"})
            ctx.db.insert(
                db::Row(f_arpx::table).set(ar_grc, "EL").set(ar_cod, code).set(ar_omn, "Lamp").set(ar_bwp, 25));
        using namespace f_larpx;
        // The offer exists for LAMP and supplier 000100 alone. Its net price is 100 - 10 % = 90,
        // the figure that comes back as average and last price in the tests. Another supplier
        // finds no price.
        ctx.db.insert(db::Row(f_larpx::table)
                          .set(lar_grc, "EL")
                          .set(lar_cod, "LAMP")
                          .set(lar_det, "000020")
                          .set(lar_lev, "000100")
                          .set(lar_btp, 100)
                          .set(lar_kor, 10));
    }

    /// An order of the supplier with one line per quantity, on "LAMP" at 100.00 less 10 %, each already received
    /// as far as the second figure says.
    QString order(const std::vector<std::pair<Decimal, Decimal>>& lines, bool updatePrice = true)
    {
        // Number, header and lines are written in one transaction, so a failure halfway leaves no
        // partial order behind.
        return ctx.db.transaction([&] {
            const QString number = drawPurchaseOrderNumber(ctx);
            db::Row header = purchaseOrderHeader(ctx, number, std::nullopt);
            header.set(f_bshpx::bh_lev, "000100").set(f_bshpx::bh_pj, "PJ1");
            ctx.db.insert(header);
            // Lines are numbered 000020, 000040 and so on, padded to six digits because line()
            // looks them up by that exact text.
            int det = 20;
            for (const auto& [ordered, received] : lines) {
                db::Row line(table);
                line.set(bd_nr, number)
                    .set(bd_det, QString::number(det).rightJustified(6, '0'))
                    .set(bd_lev, "000100")
                    .set(bd_grc, "EL")
                    .set(bd_art, "LAMP")
                    .set(bd_aant, ordered)
                    .set(bd_gelev, received)
                    .set(bd_ake, "st")
                    .set(bd_prijs, 100)
                    .set(bd_kort, 10)
                    .set(bd_updprijs, updatePrice);
                // The lines go in through the purchasing function and not through a plain insert,
                // since the article's quantity on order has to rise with them: a line of 10 with 6
                // received adds 4.
                insertPurchaseOrderLine(ctx, line);
                det += 20;
            }
            return number;
        });
    }

    db::Row article() { return ctx.db.findOrBlank(f_arpx::tag::arcod, {"EL", "LAMP"}); }
    db::Row line(const QString& number, const QString& det = "000020")
    {
        // Order number and line number together form the key.
        return ctx.db.findOrBlank(tag::bstnr, {number, det});
    }
    // Sorting by row id gives the log a fixed sequence, which the tests need when they look at
    // rows[0].
    std::vector<db::Row> log() { return ctx.db.rows(db::Query(f_bvpx::table).orderBy({db::rowId(f_bvpx::table)})); }
    void setStock(const Decimal& stock, const Decimal& average)
    {
        // The article is read first and saved with three fields changed, so its quantity on order
        // survives. The second warehouse is emptied, which makes the stock given here the total.
        db::Row lamp = article();
        ctx.db.save(lamp.set(f_arpx::ar_vor, stock).set(f_arpx::ar_vor2, 0).set(f_arpx::ar_gak, average));
    }
    /// The rule that holds after every commit.
    void expectOnOrderAgrees() { EXPECT_EQ(article()[f_arpx::ar_ilb], onOrderFromLines(ctx, "EL", "LAMP")); }
};

TEST_F(Receipts, TheAverageIsWeightedAndNoDivisorHidesAReceipt)
{
    struct Case {
        Decimal stock, average, received, price, result;
    };
    // The plain case is (4 x 10 + 6 x 20) / 10 = 16. Where stock and receipt add up to 0 there is
    // no divisor: a real receipt then takes its own price, and an empty one keeps the old average.
    // The last two rows fix the rounding to cents: 30.005 / 3 gives 10.00 and 30.02 / 3 gives
    // 10.01.
    for (const Case& c : std::vector<Case>{{0, 0, 6, 90, 90},
                                           {4, 10, 6, 20, 16},
                                           {0, 50, 0, 90, 50},  // "AN" alone keeps the price
                                           {-5, 70, 5, 80, 80}, // onto stock -5: the price itself
                                           {3, 10, 0, 90, 10},
                                           {2, 10, 1, 10.005_d, 10},
                                           {1, 10, 2, 10.01_d, 10.01_d}})
        EXPECT_EQ(averagePurchasePrice(c.stock, c.average, c.received, c.price), c.result)
            << c.stock << " " << c.average << " " << c.received << " " << c.price;
}

TEST_F(Receipts, AReceiptBooksStockOrderAverageLastPriceAndLineTogether)
{
    const QString number = order({{10, 0}});
    EXPECT_EQ(article()[f_arpx::ar_ilb], 10);

    std::vector<ReceiptLine> listed = receiptLines(ctx, {.lev = "000100"});
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].saldo(), 10);
    // Six of the ten come in, so stock becomes 6 and 4 stay on order. With no stock beforehand the
    // average is simply the net price of 90.
    EXPECT_EQ(receiveOrderLine(ctx, listed[0].line, {.mag1 = 6}).kind, ReceiptOutcome::Booked);

    db::Row lamp = article();
    EXPECT_EQ(lamp[f_arpx::ar_vor], 6);
    EXPECT_EQ(lamp[f_arpx::ar_ilb], 4);
    EXPECT_EQ(lamp[f_arpx::ar_gak], 90);
    const db::Row offer = ctx.db.findOrBlank(f_larpx::tag::larlevart, {"000100", "EL", "LAMP"});
    EXPECT_EQ(offer[f_larpx::lar_ltakp], 90);
    EXPECT_EQ(offer[f_larpx::lar_akdat], firm.clock.today());
    // The order header is marked as well, already at the first partial receipt.
    EXPECT_TRUE(ctx.db.findOrBlank(f_bshpx::tag::bhnr, {number})[f_bshpx::bh_afboek]);
    db::Row booked = line(number);
    EXPECT_EQ(booked[bd_gelev], 6);
    EXPECT_FALSE(booked[bd_annul]);
    EXPECT_EQ(booked[bd_temp], 0);
    expectOnOrderAgrees();

    const std::vector<db::Row> rows = log();
    // One warehouse received goods, so there is one log row. It takes the project from the order
    // header and the net price from the line.
    ASSERT_EQ(rows.size(), 1u);
    using namespace f_bvpx;
    EXPECT_EQ(QStringList({rows[0][bv_dok], rows[0][bv_bew], rows[0][bv_nrd], rows[0][bv_pj], rows[0][bv_lev],
                           rows[0][bv_ehc], rows[0][bv_aant].toString(), rows[0][bv_akp].toString()}),
              QStringList({"A", "I", number, "PJ1", "000100", "st", "6", "90"}));

    // The rest comes in: the line closes and leaves the list.
    listed = receiptLines(ctx, {.lev = "000100"});
    ASSERT_EQ(listed.size(), 1u);
    // The list was read again because the earlier row still shows 0 received and would be refused
    // as changed. Its balance of 4 brings the line to 10 of 10, which closes it.
    EXPECT_EQ(receiveOrderLine(ctx, listed[0].line, {.mag1 = listed[0].saldo()}).kind, ReceiptOutcome::Booked);
    EXPECT_TRUE(line(number)[bd_annul]);
    EXPECT_TRUE(receiptLines(ctx, {.lev = "000100"}).empty());
    EXPECT_EQ(article()[f_arpx::ar_vor], 10);
    EXPECT_EQ(article()[f_arpx::ar_ilb], 0);
}

TEST_F(Receipts, WhatComesOffTheOrderIsAtMostWhatIsOutstanding)
{
    // ordered and received describe the line before the receipt. stock is the expected total over
    // both warehouses, onOrder what the line still has open afterwards, and logged the number of
    // new log rows.
    struct Case {
        const char* name;
        Decimal ordered, received;
        ReceiptEntry entry;
        Decimal stock, onOrder;
        bool closed;
        size_t logged;
    };
    // The stock takes what really arrived, while the order gives up no more than its open part. In
    // the last case 3 + 1 = 4 go into stock although 2 were open, so the quantity on order drops
    // by 2. Each warehouse that receives something logs its own row, and a cancellation alone logs
    // none.
    const std::vector<Case> cases{
        {"7 more onto 6 of 10", 10, 6, {.mag1 = 7}, 7, 0, true, 1},
        {"part of the rest", 10, 6, {.mag1 = 3}, 3, 1, false, 1},
        {"the rest cancelled alone", 10, 6, {.cancelRest = true}, 0, 0, true, 0},
        {"2 and the rest cancelled", 10, 6, {.mag1 = 2, .cancelRest = true}, 2, 0, true, 1},
        {"more than open, cancelled", 10, 6, {.mag1 = 7, .cancelRest = true}, 7, 0, true, 1},
        {"both warehouses", 10, 0, {.mag1 = 5, .mag2 = 3}, 8, 2, false, 2},
        {"the second alone, cancelled", 10, 0, {.mag2 = 3, .cancelRest = true}, 3, 0, true, 1},
        {"the second alone, more than open", 10, 6, {.mag2 = 5}, 5, 0, true, 1},
        {"the first over the open part with the second", 10, 8, {.mag1 = 3, .mag2 = 1}, 4, 0, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty stock at an average of 50, a value that differs from the 90
        // of the order, so the check below can tell whether the average was recalculated.
        setStock(0, 50);
        // The log keeps growing over the cases, so only the difference from this count is
        // compared.
        const size_t logged = log().size();
        const QString number = order({{c.ordered, c.received}});
        // Read after the order is written, so it already includes the new line's open quantity.
        const Decimal before = article()[f_arpx::ar_ilb];
        EXPECT_EQ(receiveOrderLine(ctx, line(number), c.entry).kind, ReceiptOutcome::Booked);
        const db::Row lamp = article();
        EXPECT_EQ(lamp[f_arpx::ar_vor] + lamp[f_arpx::ar_vor2], c.stock);
        EXPECT_EQ(lamp[f_arpx::ar_vor2], c.entry.mag2);
        // For 3 received of the 4 open, the drop is 10 - 6 - 1 = 3. For 7 received it is 10 - 6 -
        // 0 = 4.
        EXPECT_EQ(before - lamp[f_arpx::ar_ilb], c.ordered - c.received - c.onOrder);
        EXPECT_EQ(line(number)[bd_annul], c.closed);
        EXPECT_EQ(log().size() - logged, c.logged);
        // The header mark is expected in every case, also when the rest is cancelled without any
        // goods.
        EXPECT_TRUE(ctx.db.findOrBlank(f_bshpx::tag::bhnr, {number})[f_bshpx::bh_afboek]);
        if (c.stock.isZero())
            EXPECT_EQ(lamp[f_arpx::ar_gak], 50) << "nothing received keeps the average";
        else
            EXPECT_EQ(lamp[f_arpx::ar_gak], 90) << "one average over both warehouses";
        expectOnOrderAgrees();
        // Close what is left, so that the next case starts from nothing on order.
        if (!c.closed)
            receiveOrderLine(ctx, line(number), {.cancelRest = true});
    }
}

TEST_F(Receipts, AverageOnNegativeStockAndALineThatKeepsItsPrice)
{
    // Receiving 5 onto -5 gives a total of 0, where a weighted average cannot be calculated.
    setStock(-5, 70);
    const QString number = order({{10, 0}, {10, 0}});
    db::Row first = line(number);
    // The price is changed in the database before the receipt, and the line is read again below so
    // that the row passed in matches the stored one.
    ctx.db.save(first.set(bd_prijs, 80).set(bd_kort, 0));
    EXPECT_EQ(receiveOrderLine(ctx, line(number), {.mag1 = 5}).kind, ReceiptOutcome::Booked);
    EXPECT_EQ(article()[f_arpx::ar_gak], 80);

    db::Row second = line(number, "000040");
    // Stock is back at 0 here, so with the price update on, 5 pieces at 90 would move the average
    // to 90. With it off the average has to stay at 80.
    ctx.db.save(second.set(bd_updprijs, false));
    EXPECT_EQ(receiveOrderLine(ctx, line(number, "000040"), {.mag1 = 5}).kind, ReceiptOutcome::Booked);
    EXPECT_EQ(article()[f_arpx::ar_gak], 80);
    EXPECT_EQ(ctx.db.findOrBlank(f_larpx::tag::larlevart, {"000100", "EL", "LAMP"})[f_larpx::lar_ltakp], 90)
        << "the last price is written all the same";
}

TEST_F(Receipts, ALineChangedClosedOrBeingEditedIsNamedAndLeftAsItIs)
{
    // A second user with a separate database connection and settings, standing in for another
    // program on the same data.
    TestUser bob(firm);
    bob.sysvar.updvoor = true;
    const QString number = order({{10, 0}});
    // Both users read the line before either books it, so Bob's copy becomes outdated as soon as
    // Ann's receipt is stored.
    const std::vector<ReceiptLine> annSees = receiptLines(ctx, {});
    const std::vector<ReceiptLine> bobSees = receiptLines(bob.ctx, {});
    ASSERT_EQ(bobSees.size(), 1u);

    EXPECT_EQ(receiveOrderLine(ctx, annSees[0].line, {.mag1 = 6}).kind, ReceiptOutcome::Booked);
    // Bob's row still says 0 received while the database says 6. Booking it anyway would bring the
    // stock to 12 and exceed the order.
    const ReceiptOutcome late = receiveOrderLine(bob.ctx, bobSees[0].line, {.mag1 = 6});
    EXPECT_EQ(late.kind, ReceiptOutcome::Changed);
    EXPECT_EQ(late.message,
              "Bestelbon " + number + " lijn 000020 (EL / LAMP): werd intussen gewijzigd, niet afgeboekt");
    EXPECT_EQ(article()[f_arpx::ar_vor], 6);
    EXPECT_EQ(log().size(), 1u);

    // While the order is open in its form, nothing is booked on it.
    const db::EditLock editing = bob.database->tryLock(ctx.db.findOrBlank(f_bshpx::tag::bhnr, {number}));
    ASSERT_TRUE(editing);
    // The line is fetched fresh, so the lock on the order header is the one remaining reason to
    // refuse. The lock lasts as long as the local variable holding it.
    const ReceiptOutcome refused = receiveOrderLine(ctx, line(number), {.mag1 = 4});
    EXPECT_EQ(refused.kind, ReceiptOutcome::OrderInUse);
    EXPECT_EQ(refused.message,
              "Bestelbon " + number + " lijn 000020 (EL / LAMP): de bestelbon is in gebruik, niet afgeboekt");
    EXPECT_EQ(article()[f_arpx::ar_vor], 6);
    EXPECT_EQ(line(number)[bd_gelev], 6);
    expectOnOrderAgrees();
}

TEST_F(Receipts, TwoProgramsBookingOneLineAtOnceBookItOnce)
{
    TestUser bob(firm);
    bob.sysvar.updvoor = true;
    // Which thread wins depends on timing, so the race is repeated and the checks accept either
    // winner.
    for (int round = 0; round < 5; ++round) {
        const QString number = order({{10, 0}});
        // Both threads get the same row, read before either starts, so the second booking must be
        // recognised as outdated or find the order in use.
        const db::Row seen = line(number);
        // Stock carries over from one round to the next, so each round compares with its own
        // starting value.
        const Decimal stock = article()[f_arpx::ar_vor];
        ReceiptOutcome ann, other;
        std::thread first([&] { ann = receiveOrderLine(ctx, seen, {.mag1 = 6}); });
        std::thread second([&] { other = receiveOrderLine(bob.ctx, seen, {.mag1 = 6}); });
        // Both threads must have ended before their outcomes are read, because each writes to a
        // local variable of this test.
        first.join();
        second.join();
        EXPECT_EQ((ann.kind == ReceiptOutcome::Booked) + (other.kind == ReceiptOutcome::Booked), 1);
        // The loser may be refused for either reason, so the test asks for a message without
        // fixing its text.
        EXPECT_FALSE((ann.kind == ReceiptOutcome::Booked ? other : ann).message.isEmpty());
        EXPECT_EQ(article()[f_arpx::ar_vor], stock + 6);
        EXPECT_EQ(line(number)[bd_gelev], 6);
        expectOnOrderAgrees();
    }
    // Five rounds of 6 give 30 in the log and 30 in stock. A double booking that reached one of
    // them alone would show here.
    Decimal logged;
    for (const db::Row& row : log())
        logged += row[f_bvpx::bv_aant];
    EXPECT_EQ(logged, article()[f_arpx::ar_vor]) << "the log and the stock agree";
}

TEST_F(Receipts, AReceiptThatDiesBeforeItsLineLeavesNothing)
{
    const QString number = order({{10, 0}});
    // The receipt itself succeeds and the exception comes after it, inside the surrounding
    // transaction. The receipt must therefore take part in that transaction and not commit by
    // itself.
    EXPECT_THROW(ctx.db.transaction([&] {
        receiveOrderLine(ctx, line(number), {.mag1 = 6});
        throw std::runtime_error("killed");
    }),
                 std::runtime_error);
    EXPECT_EQ(article()[f_arpx::ar_vor], 0);
    EXPECT_EQ(article()[f_arpx::ar_gak], 0);
    // The order was committed earlier, so its 10 pieces are still outstanding after the rollback.
    EXPECT_EQ(article()[f_arpx::ar_ilb], 10);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(line(number)[bd_gelev], 0);
    EXPECT_FALSE(ctx.db.findOrBlank(f_bshpx::tag::bhnr, {number})[f_bshpx::bh_afboek]);
    EXPECT_TRUE(ctx.db.findOrBlank(f_larpx::tag::larlevart, {"000100", "EL", "LAMP"})[f_larpx::lar_akdat].isNull());
}

TEST_F(Receipts, TheBulkReceiptBooksRowByRowAndCancelKeepsTheMarks)
{
    // Together the lines put 10 + 4 + 0 + 3 = 17 on order. The line for 0 is listed too, which
    // gives four rows.
    const QString first = order({{10, 0}, {4, 0}, {0, 0}});
    const QString second = order({{3, 0}});
    std::vector<ReceiptLine> listed = receiptLines(ctx, {.lev = "000100", .grc = "EL", .art = "LAMP"});
    ASSERT_EQ(listed.size(), 4u);
    // Joining three fields checks the sequence in one go: by order number, then by line number.
    EXPECT_EQ(listed[0].line[bd_nr] + listed[1].line[bd_det] + listed[3].line[bd_nr], first + "000040" + second);
    EXPECT_EQ(receiptLines(ctx, {.bst = second}).size(), 1u);
    EXPECT_TRUE(receiptLines(ctx, {.lev = "000200"}).empty());

    // "Annuleren" stores only the marks, and the next "OK" cancels their rest.
    keepCancelMarks(ctx, listed, {{.mag1 = 5}, {.cancelRest = true}, {}, {}});
    // Entries are matched to the listed rows by position. The 5 typed on the first row is dropped,
    // while the mark on the second is found in bd_afboek.
    listed = receiptLines(ctx, {});
    EXPECT_EQ(listed[0].line[bd_gelev], 0);
    EXPECT_TRUE(listed[1].line[bd_afboek]);

    // The second order is open in its form: its line is named, the others are booked.
    const db::EditLock editing = ctx.db.tryLock(ctx.db.findOrBlank(f_bshpx::tag::bhnr, {second}));
    // Ann's connection holds the lock, so the receipt is booked through Bob's.
    TestUser bob(firm);
    bob.sysvar.updvoor = true;
    // The stored mark becomes the cancelRest of the second entry. The third holds 1 and -1, which
    // cancel out, and the fourth meets the locked order; its refusal must not undo the rows booked
    // before it.
    const QStringList refused = receiveOrderLines(
        bob.ctx, listed,
        {{.mag1 = 5}, {.cancelRest = listed[1].line[bd_afboek]}, {.mag1 = 1, .mag2 = -1}, {.mag1 = 3}});
    EXPECT_EQ(refused, QStringList{"Bestelbon " + second +
                                   " lijn 000020 (EL / LAMP): de bestelbon is in gebruik, niet afgeboekt"});
    EXPECT_EQ(line(first)[bd_gelev], 5);
    EXPECT_TRUE(line(first, "000040")[bd_annul]);
    EXPECT_FALSE(line(first, "000060")[bd_annul]) << "a row whose quantities add up to 0 is skipped";
    EXPECT_EQ(line(second)[bd_gelev], 0);
    // Of the 17 on order, 5 were received and 4 cancelled, which leaves 5 on the first line and 3
    // on the refused one.
    EXPECT_EQ(article()[f_arpx::ar_ilb], 5 + 3);
    expectOnOrderAgrees();
}

TEST_F(Receipts, TheManualReceiptComparesNetPricesInWholeUnits)
{
    const ManualReceiptStart start = manualReceiptStart(ctx, "000100", "EL", "LAMP");
    const PriceComparison now = currentSupplierPrice(start);
    EXPECT_EQ(QStringList({now.gross.toString(), now.discount.toString(), now.net.toString()}),
              QStringList({"100", "10", "90"}));
    // The net price is rounded after the discount, halves going up: 10.60 less 5 % is 10.07 and
    // becomes 10, while 10.50 becomes 11. A discount of 100 % gives 0.
    const struct {
        Decimal price, discount, net;
    } cases[] = {{10.60_d, 5, 10}, {10.50_d, 0, 11}, {0.49_d, 0, 0}, {200, 100, 0}};
    for (const auto& [price, discount, net] : cases) {
        const PriceComparison typed = receiptPrice(ctx, ctx.ms.ms_munt, price, discount);
        EXPECT_EQ(typed.gross, price) << "the standard currency is not converted";
        EXPECT_EQ(typed.net, net) << price.toString().toStdString() << " less " << discount.toString().toStdString();
    }
}

TEST_F(Receipts, AManualReceiptRaisesTheStockAndLeavesTheOrders)
{
    // An open order for the same article has to be there, so that the test can show it stays
    // untouched.
    order({{10, 0}});
    const ManualReceiptStart start = manualReceiptStart(ctx, "000100", "EL", "LAMP");
    EXPECT_EQ(start.description, "Lamp");
    EXPECT_EQ(start.price, 100);
    EXPECT_EQ(start.discount, 10);
    // 90 x 1.25 = 112.50, which rounds up to 113. The 25 is the ar_bwp that the fixture sets on
    // the article.
    EXPECT_EQ(start.sellingPrice, Decimal(113)) << "90 plus 25 %, in whole units";
    // An unknown article gets a standard description, and a supplier without an offer a price of
    // 0; neither is an error.
    EXPECT_EQ(manualReceiptStart(ctx, "000100", "EL", "GEEN").description, "Manuele lijn");
    EXPECT_EQ(manualReceiptStart(ctx, "000200", "EL", "LAMP").price, 0);

    EXPECT_TRUE(receiveManually(ctx, {.lev = "000100",
                                      .grc = "EL",
                                      .art = "LAMP",
                                      .quantity = 10,
                                      .sellingPrice = start.sellingPrice,
                                      .pj = "PJ2"}));
    const db::Row lamp = article();
    EXPECT_EQ(lamp[f_arpx::ar_vor], 10);
    // The 10 on order are those of the open order, which a manual receipt does not reduce. No
    // purchase price is passed in, and the average stays at 0.
    EXPECT_EQ(lamp[f_arpx::ar_ilb], 10);
    EXPECT_EQ(lamp[f_arpx::ar_gak], 0);
    const std::vector<db::Row> rows = log();
    ASSERT_EQ(rows.size(), 1u);
    using namespace f_bvpx;
    // The log row has no order number, and its project is the PJ2 typed with the receipt, not the
    // PJ1 of the open order.
    EXPECT_EQ(QStringList({rows[0][bv_dok], rows[0][bv_nrd], rows[0][bv_lev], rows[0][bv_klt], rows[0][bv_pj],
                           rows[0][bv_akp].toString(), rows[0][bv_vkp].toString(), rows[0][bv_aant].toString()}),
              QStringList({"A", "", "000100", "", "PJ2", "0", "113", "10"}));
    expectOnOrderAgrees();
}

} // namespace
} // namespace orbelin::test
