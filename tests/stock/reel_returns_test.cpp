/*
 * Checks how cable reels come back from customers, go back to suppliers, get registered by hand
 * and are listed. Returns work in two steps: a list is read, rows in it are marked, and the marked
 * list is booked. The tests change the reels between those steps, because booking must check each
 * reel again and report the numbers it could not book. Booked returns leave a row in the reel
 * history, which the rental and supplier lists read later.
 */
#include "stock/reel_returns.h"

#include "platform/db/database.h"
#include "schema/bobhist.h"
#include "schema/bobijn.h"
#include "schema/f_arpx.h"
#include "schema/lvpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace bobijn;
using namespace bobhist;

class ReelReturns : public EmptyFirmTest {
protected:
    // With the defaults the reel is in the warehouse: no customer and no date out. A length of 0
    // makes it an empty reel, and a customer with a date puts it out on rent.
    void addReel(const QString& number, const Decimal& length, const QString& customer = {}, const QDate& out = {},
                 const QString& article = "C1", const QString& supplier = "L1")
    {
        ctx.db.insert(db::Row(bobijn::table)
                          .set(bob_nr, number)
                          .set(bob_grc, "KB")
                          .set(bob_art, article)
                          .set(bob_lev, supplier)
                          .set(bob_lvnam, "Kabelfabriek " + supplier)
                          .set(bob_lengte, length)
                          .set(bob_datin, QDate(2026, 5, 1))
                          .set(bob_datuit, out)
                          .set(bob_klt, customer)
                          .set(bob_klnam, customer.isEmpty() ? QString() : "Klant " + customer));
    }

    // Empty when the reel does not exist, which is how the tests see that a reel was deleted or
    // never stored.
    std::optional<db::Row> reel(const QString& number) { return ctx.db.find(bobijn::tag::code, {number}); }

    QStringList history()
    {
        // One entry per history row: number, movement, then customer and supplier code joined
        // together. "R1 I K1" is a reel in from customer K1, "R1 O L1" one out to supplier L1.
        QStringList all;
        for (const db::Row& row : ctx.db.rows(db::Query(bobhist::table).orderBy(bobhist::tag::code)))
            all << row[bh_bobnr].trimmed() + " " + row[bh_bew] + " " + row[bh_klt].trimmed() + row[bh_lev].trimmed();
        return all;
    }

    // A reel with all the fields that registration asks for, so a test can take away just the ones
    // it is about.
    NewReel newReel(const QString& number)
    {
        return {.klant = "K1",
                .klantnaam = "Klant K1",
                .datuit = QDate(2026, 6, 1),
                .nr = number,
                .typenl = "Houten haspel",
                .leverancier = "L1",
                .diameter = Decimal(120),
                .prijs = Decimal(45),
                .grc = "KB",
                .art = "C1"};
    }
};

TEST_F(ReelReturns, ACustomerReturnBooksTheReelsThatAreStillOutAtThatCustomer)
{
    addReel("R1", 0, "K1", QDate(2026, 6, 1));
    addReel("R2", 35, "K1", QDate(2026, 6, 2));
    addReel("R3", 0, "K2", QDate(2026, 6, 3));
    addReel("R4", 0, "K2", QDate(2026, 6, 3));
    addReel("R5", 0);
    std::vector<CustomerReel> list = reelsAtCustomers(ctx);
    // R5 has no date out and is not in the list.
    ASSERT_EQ(list.size(), 4U);
    EXPECT_EQ(list[0].klantnaam, "Klant K1");
    EXPECT_EQ(list[1].datuit, QDate(2026, 6, 2));
    // The stored reel has a date in of 1 May, but the list leaves it empty.
    EXPECT_TRUE(list[0].datin.isNull());
    // R4 stays unmarked, to show that booking leaves such rows alone.
    for (CustomerReel& row : list)
        row.sel = row.nr != "R4";

    // Meanwhile R3 came back and went out to another customer, and R1 was deleted.
    ctx.db.update(bobijn::table, bob_nr == "R3", {assign(bob_klt, QString("K9"))});
    ctx.db.remove(bobijn::table, bob_nr == "R1");

    // R3 is reported because it is now at K9 while the list says K2. R1 no longer exists, yet its
    // return is still written to the history and not reported.
    EXPECT_EQ(bookReturnsFromCustomers(ctx, list), QStringList{"R3"});
    EXPECT_EQ(history(), (QStringList{"R1 I K1", "R2 I K1"}));
    const db::Row back = *reel("R2");
    EXPECT_TRUE(back[bob_datuit].isNull());
    // The date in becomes today's, replacing the old one of 1 May, while the length of 35 stays:
    // the cable came back with the reel.
    EXPECT_EQ(back[bob_datin], QDate(2026, 6, 15));
    EXPECT_EQ(back[bob_klt], "");
    EXPECT_EQ(back[bob_klnam], "");
    EXPECT_EQ(back[bob_lengte], Decimal(35));
    EXPECT_EQ((*reel("R3"))[bob_klt], "K9");
    EXPECT_EQ((*reel("R4"))[bob_klt], "K2");

    // With its cable it is not an empty reel for the supplier; a returned empty one is.
    EXPECT_TRUE(emptyReelsInWarehouse(ctx).size() == 1 && emptyReelsInWarehouse(ctx)[0].nr == "R5");
}

TEST_F(ReelReturns, ASupplierReturnDeletesOnlyReelsThatAreStillEmptyInTheWarehouse)
{
    addReel("R1", 0);
    addReel("R2", 0);
    addReel("R3", 0);
    addReel("R4", 0);
    addReel("R5", 10);
    std::vector<SupplierReel> list = emptyReelsInWarehouse(ctx);
    // R5 still has a length of 10, so it is not offered for return.
    ASSERT_EQ(list.size(), 4U);
    EXPECT_EQ(list[0].levnaam, "Kabelfabriek L1");
    EXPECT_EQ(list[0].datin, QDate(2026, 5, 1));
    for (SupplierReel& row : list)
        row.retour = true;

    // After the list was read R2 got cable, R3 went out to a customer and R4 was deleted.
    ctx.db.update(bobijn::table, bob_nr == "R2", {assign(bob_lengte, Decimal(200))});
    ctx.db.update(bobijn::table, bob_nr == "R3", {assign(bob_datuit, QDate(2026, 6, 14))});
    ctx.db.remove(bobijn::table, bob_nr == "R4");

    // R2 and R3 are reported and kept, since one is no longer empty and the other no longer in the
    // warehouse. R4 was already deleted, which is the outcome wanted, so it gets its history row
    // like R1.
    EXPECT_EQ(bookReturnsToSuppliers(ctx, list), (QStringList{"R2", "R3"}));
    EXPECT_FALSE(reel("R1"));
    EXPECT_TRUE(reel("R2"));
    EXPECT_TRUE(reel("R3"));
    EXPECT_EQ(history(), (QStringList{"R1 O L1", "R4 O L1"}));
}

TEST_F(ReelReturns, ARegisteredReelIsCheckedInOrderAndNumberedAfterTheArticlesHighest)
{
    ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "L1").set(lvpx::lv_nam, "Kabelfabriek"));
    // The first three cases spoil two checks at once, and the message shows which one comes first:
    // customer, then supplier, then article, then reel number. A missing group and a missing
    // article code give the same message.
    const struct {
        void (*spoil)(NewReel&);
        const char* refusal;
    } checks[] = {
        {[](NewReel& reel) { reel.klant = "", reel.leverancier = ""; }, "Gelieve een klant in te geven!"},
        {[](NewReel& reel) { reel.leverancier = "", reel.art = ""; }, "Gelieve een leverancier in te geven!"},
        {[](NewReel& reel) { reel.grc = "", reel.nr = ""; }, "Gelieve een artikel in te geven!"},
        {[](NewReel& reel) { reel.art = ""; }, "Gelieve een artikel in te geven!"},
        {[](NewReel& reel) { reel.nr = ""; }, "Geef een bobijnnummer in!"},
    };
    for (const auto& check : checks) {
        NewReel reel = newReel("R9");
        check.spoil(reel);
        EXPECT_EQ(registerReel(ctx, reel), QString(check.refusal));
    }
    EXPECT_FALSE(reel("R9"));

    // Without any reel of this article the numbering starts at 000020.
    EXPECT_EQ(nextReelDetail(ctx, "KB", "C1"), "000020");
    addReel("R10", 0);
    ctx.db.update(bobijn::table, bob_nr == "R10", {assign(bob_det, QString("000060"))});
    // Added after R10 but with a lower number, so the highest one counts and not the latest. R12
    // has 000300 but belongs to article C2 and must not count.
    addReel("R11", 0);
    ctx.db.update(bobijn::table, bob_nr == "R11", {assign(bob_det, QString("000020"))});
    addReel("R12", 0, {}, {}, "C2");
    ctx.db.update(bobijn::table, bob_nr == "R12", {assign(bob_det, QString("000300"))});

    EXPECT_EQ(reelNumberRefusal(ctx, "R1"), std::nullopt);
    EXPECT_EQ(reelNumberRefusal(ctx, "R10"), QString("Dit bobijnnummer bestaat reeds !"));
    // A number of blanks alone is treated as no number.
    EXPECT_EQ(reelNumberRefusal(ctx, " "), QString("Geef een bobijnnummer in!"));

    EXPECT_EQ(registerReel(ctx, newReel("R1")), std::nullopt);
    EXPECT_EQ(registerReel(ctx, newReel("R10")), QString("Dit bobijnnummer bestaat reeds !"));
    // The same reel was accepted two lines earlier, so registering it a second time must fail on
    // its number.
    EXPECT_EQ(registerReel(ctx, newReel("R1")), QString("Dit bobijnnummer bestaat reeds !"));
    const db::Row stored = *reel("R1");
    // The highest number of C1 is 000060, and the next lies 20 further: 000080.
    EXPECT_EQ(stored[bob_det], "000080");
    EXPECT_EQ(stored[bob_klt], "K1");
    EXPECT_EQ(stored[bob_klnam], "Klant K1");
    // The name comes from the supplier record, as the new reel carries the supplier's code and no
    // name.
    EXPECT_EQ(stored[bob_lvnam], "Kabelfabriek");
    EXPECT_EQ(stored[bob_datuit], QDate(2026, 6, 1));
    EXPECT_EQ(stored[bob_prijs], Decimal(45));
    EXPECT_TRUE(stored[bob_lengte].isZero());
    // The reel was never in the warehouse, so it has no date in, and registering it writes no
    // history either.
    EXPECT_TRUE(stored[bob_datin].isNull());
    EXPECT_TRUE(history().isEmpty());

    // Back from the customer, the registered reel is an empty reel for its supplier.
    std::vector<CustomerReel> out = reelsAtCustomers(ctx);
    // R10, R11 and R12 have no date out, so the registered reel is the only one at a customer.
    ASSERT_EQ(out.size(), 1U);
    out[0].sel = true;
    EXPECT_TRUE(bookReturnsFromCustomers(ctx, out).isEmpty());
    QStringList empty;
    for (const SupplierReel& row : emptyReelsInWarehouse(ctx))
        empty << row.nr.trimmed();
    // The other reels of this test are empty and in the warehouse too, so R1 is looked for among
    // them instead of being expected alone.
    EXPECT_TRUE(empty.contains("R1"));
}

TEST_F(ReelReturns, TheListsSelectAndOrderTheirReels)
{
    ctx.db.insert(
        db::Row(f_arpx::table).set(f_arpx::ar_grc, "KB").set(f_arpx::ar_cod, "C1").set(f_arpx::ar_omn, "Kabel"));
    addReel("R3", 0, {}, {}, "C2", "L1");
    addReel("R1", 50, {}, {}, "C1", "L2");
    addReel("R2", 0, {}, {}, "C1", "L1");
    // This reel is out at a customer and may not appear in any of the stock lists below.
    addReel("R9", 0, "K1", QDate(2026, 6, 10));
    const auto numbers = [](const std::vector<db::Record>& records) {
        QStringList all;
        for (const db::Record& record : records)
            all << record[bob_nr].trimmed();
        return all;
    };
    // By article: R2 (C1, L1), R1 (C1, L2), R3 (C2). R3 is listed although article C2 is not in
    // the catalogue.
    EXPECT_EQ(numbers(ctx.db.records(reelsInStock(StockReels::All, StockReelOrder::ArticleSupplierReel))),
              (QStringList{"R2", "R1", "R3"}));
    // With the supplier first, R3 (L1, C2) moves ahead of R1 (L2, C1).
    EXPECT_EQ(numbers(ctx.db.records(reelsInStock(StockReels::All, StockReelOrder::SupplierArticleReel))),
              (QStringList{"R2", "R3", "R1"}));
    EXPECT_EQ(numbers(ctx.db.records(reelsInStock(StockReels::Empty, StockReelOrder::ReelSupplier))),
              (QStringList{"R2", "R3"}));
    EXPECT_EQ(numbers(ctx.db.records(reelsInStock(StockReels::NotEmpty, StockReelOrder::SupplierReel))),
              QStringList{"R1"});
    const std::vector<db::Record> withArticle =
        ctx.db.records(reelsInStock(StockReels::NotEmpty, StockReelOrder::SupplierReel));
    EXPECT_EQ(withArticle[0][f_arpx::ar_omn], "Kabel");

    // R5 went out on the 10th, came back and went out again that day; R6 went out earlier and was registered at
    // the customer; R7 was registered directly.
    addReel("R5", 0, "K1", QDate(2026, 6, 10));
    addReel("R7", 0, "K2", QDate(2026, 6, 12));
    // The supplier is filled in only for reels whose number starts with S and that go out; the
    // other rows are movements to or from customer K1.
    const auto log = [&](const QString& number, const QString& movement, const QDateTime& at) {
        ctx.db.insert(db::Row(bobhist::table)
                          .set(bh_bobnr, number)
                          .set(bh_bew, movement)
                          .set(bh_dat, at)
                          .set(bh_klt, "K1")
                          .set(bh_lev, movement == "O" && number.startsWith("S") ? "L1" : ""));
    };
    log("R5", "O", QDateTime(QDate(2026, 6, 10), QTime(8, 0)));
    log("R5", "I", QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
    log("R5", "O", QDateTime(QDate(2026, 6, 10), QTime(23, 59)));
    log("R5", "O", QDateTime(QDate(2026, 6, 9), QTime(12, 0)));
    // Midnight already belongs to the 11th, one day after R9's date out, so this row must not be
    // matched to its rental.
    log("R9", "O", QDateTime(QDate(2026, 6, 11), QTime(0, 0)));
    const auto rented = [&](const QString& customer) {
        QStringList all;
        for (const RentedReel& row : rentedReels(ctx, customer))
            all << row.reel[bob_nr].trimmed() + (row.history ? " " + (*row.history)[bh_bew] : QString());
        return all;
    };
    // Without a customer the list holds only the rows that went out on the reel's date out: R5 at
    // 8:00 and at 23:59. R9 and R7 have no such row and are absent, and so is R5's row of the 9th.
    EXPECT_EQ(rented(""), (QStringList{"R5 O", "R5 O"}));
    // For one customer each reel at that customer appears, with all history of its date out, the
    // return at 9:00 included. R9 has none on that day and comes once, without history.
    EXPECT_EQ(rented("K1"), (QStringList{"R5 O", "R5 I", "R5 O", "R9"}));
    EXPECT_EQ(rented("K2"), QStringList{"R7"});

    // Returns to the supplier from a day include those of any time of that day.
    log("S1", "O", QDateTime(QDate(2026, 6, 14), QTime(0, 0)));
    log("S2", "O", QDateTime(QDate(2026, 6, 13), QTime(23, 59)));
    ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "L1").set(lvpx::lv_nam, "Kabelfabriek"));
    // An empty supplier code selects all suppliers. The list is built from the history, since S1
    // has no reel record here, and S2 falls out by one minute.
    const std::vector<db::Record> returned = ctx.db.records(reelsReturnedToSuppliers("", QDate(2026, 6, 14)));
    ASSERT_EQ(returned.size(), 1U);
    EXPECT_EQ(returned[0][bh_bobnr], "S1");
    EXPECT_EQ(returned[0][lvpx::lv_nam], "Kabelfabriek");
    // One day earlier S2 is included as well, and both belong to L1.
    EXPECT_EQ(ctx.db.records(reelsReturnedToSuppliers("L1", QDate(2026, 6, 13))).size(), 2U);
    EXPECT_TRUE(ctx.db.records(reelsReturnedToSuppliers("L2", QDate(2026, 6, 13))).empty());
}

} // namespace
} // namespace orbelin::test
