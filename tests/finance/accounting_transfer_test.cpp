/*
 * Tests the transfer of open invoices and credit notes into the accounting kept in the database. A
 * test adds documents through the fixture, changes headers or settings where needed, and runs the
 * transfer for everything or for a range of numbers. It then compares the booking lines in hipx,
 * the journal totals and the history with amounts worked out by hand. A document that cannot be
 * booked must stay open and leave no partial booking, and the reason, where one is given, is read
 * from prompt. Reading the messages also empties them, so a later check sees just the new ones.
 */
#include "schema/dbpx.h"
#include "schema/f_arpx.h"
#include "schema/hfid.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "schema/pepx.h"
#include "transfer_fixture.h"

#include <barrier>
#include <thread>

namespace orbelin::test {
namespace {

using Amounts = std::vector<std::pair<int, Decimal>>;

TEST_F(TransferTest, BookAnInvoiceAndACreditNoteAsMirrorImages)
{
    const std::vector<Line> lines{{.quantity = 1, .price = 100, .vatCode = "3"},
                                  {.quantity = 1, .price = 50, .vatCode = "1", .account = model::programmingAccount}};
    // Both kinds get number 7, so the history, the journals and the open documents must keep them
    // apart by kind.
    addDocument("F", 7, lines);
    addDocument("K", 7, lines);
    EXPECT_EQ(transferAll().booked, QStringList({"F00000007", "K00000007"}));

    // 21 % of 100 is 21 and 6 % of 50 is 3, so the customer owes 174. The customer line is
    // positive, the others negative, and together they are zero.
    const Amounts invoice{{1, 174}, {2, -21}, {3, -3}, {21, -100}, {22, -50}};
    EXPECT_EQ(amounts(model::invoiceJournal, 7), invoice);
    Amounts credit = invoice;
    for (auto& [line, amount] : credit)
        amount = -amount;
    EXPECT_EQ(amounts(model::creditNoteJournal, 7), credit);

    const std::vector<db::Row> rows = booking(model::invoiceJournal, 7);
    EXPECT_EQ(rows[0][hipx::hi_zcf], 150);
    EXPECT_EQ(rows[0][hipx::hi_btw], 24);
    EXPECT_EQ(rows[0][hipx::hi_drk], "K1");
    EXPECT_EQ(rows[0][hipx::hi_vvd], QDate(2026, 7, 10));
    EXPECT_EQ(rows[1][hipx::hi_ark], model::vatOnInvoicesAccount);
    EXPECT_EQ(booking(model::creditNoteJournal, 7)[1][hipx::hi_ark], model::vatOnCreditNotesAccount);
    EXPECT_EQ(rows[4][hipx::hi_ark], model::programmingAccount);
    EXPECT_EQ(journalTotal(model::invoiceJournal, 7), 174);
    EXPECT_EQ(journalTotal(model::creditNoteJournal, 7), -174);

    // Each left the open documents for the history, with its own lines only.
    EXPECT_FALSE(isOpen("F", 7));
    EXPECT_FALSE(isOpen("K", 7));
    // The lines of the open documents must go along with their headers.
    EXPECT_EQ(ctx.db.count(db::Query(f_dfpx::table)), 0);
    for (const QString kind : {"F", "K"}) {
        EXPECT_TRUE(ctx.db.exists(f_fhhpx::tag::code, {kind, "00000007"}));
        EXPECT_EQ(ctx.db.count(db::Query(f_fhpx::tag::code, {kind, "00000007"})), 2);
    }
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"K1"}, klpx::kl_datv), QDate(2026, 6, 10));
}

TEST_F(TransferTest, WriteTheLastSaleOnlyWhereItChangesAndWaitForNoOneWhereItDoesNot)
{
    using namespace std::chrono_literals;
    using namespace f_arpx;
    const QDate day(2026, 6, 10);
    // The article's last sale lies before the invoice date, so the first transfer has a date to
    // write. After it, article and customer both stand at 10 June, and a second sale of that day
    // has nothing left to change.
    ctx.db.insert(db::Row(f_arpx::table).set(ar_grc, "KB").set(ar_cod, "XVB3G25").set(ar_datv, QDate(2026, 1, 2)));
    addDocument("F", 7, {{.quantity = 1, .price = 100}});
    EXPECT_EQ(transferAll().booked, QStringList({"F00000007"}));
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::artikel, {"KB", "XVB3G25"}, ar_datv), day);
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"K1"}, klpx::kl_datv), day);

    if (!onPostgres())
        GTEST_SKIP() << "SQLite has one writer at a time";
    // A colleague moves the article's stock and changes the customer; booking another sale of that day waits for
    // neither of them.
    addDocument("F", 8, {{.quantity = 2, .price = 100}});
    TestUser bob(firm);
    // Two parties: the colleague arrives after changing both rows, and this thread goes on from
    // there, so the transfer is sure to meet rows that are locked.
    std::barrier holding(2);
    std::thread colleague([&] {
        bob.ctx.db.transaction([&] {
            bob.ctx.db.update(f_arpx::table, ar_cod == "XVB3G25", {increase(ar_vor, 1)});
            bob.ctx.db.update(klpx::table, klpx::kl_cod == "K1", {db::assign(klpx::kl_nam, "Elektro Peeters NV")});
            holding.arrive_and_wait();
            // Keeps the transaction open, and so the row locks held, while the other thread books.
            std::this_thread::sleep_for(500ms);
        });
    });
    holding.arrive_and_wait();
    // Taken after the barrier, so the difference covers the transfer and not the preparation.
    const db::Activity before = ctx.db.activity();
    EXPECT_EQ(transferAll().booked, QStringList({"F00000008"}));
    const db::Activity booked = ctx.db.activity() - before;
    // Joining waits for the colleague's commit, which the stock check below depends on.
    colleague.join();
    // Had the transfer written either row again, it would have waited for most of the 500 ms.
    EXPECT_LT(booked.lockWait, 200ms);
    // The 1 comes from the colleague; booking the sale of 2 pieces does not touch this stock.
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::artikel, {"KB", "XVB3G25"}, ar_vor), 1);
}

TEST_F(TransferTest, BookWhatThePrintComputes)
{
    struct Case {
        const char* name;
        std::function<void(db::Row&)> header;
        std::vector<Line> lines;
        Amounts expected;
    };
    const std::vector<Case> cases{
        {"cash discount off the VAT base",
         [&](db::Row& header) {
             // 2 % off 100 leaves 98, and 21 % of that is 20.58. The discount of 2 is booked apart
             // and still charged: 98 + 20.58 + 2 = 120.58.
             ctx.ms.ms_btwber = true;
             header.set(f_hfpx::hf_kkon, 2);
         },
         {{.quantity = 1, .price = 100}},
         {{1, 120.58_d}, {2, -20.58_d}, {21, -98}, {22, -2}}},
        {"global discount also off the levy, none off the postage",
         [&](db::Row& header) {
             // Goods 2 * 50 and levy 2 * 5 lose 10 % and become 90 and 9, while postage stays 10.
             // The VAT is 21 % of 109 = 22.89.
             header.set(f_hfpx::hf_glkort, 10).set(f_hfpx::hf_transkost, true).set(f_hfpx::hf_port, 10);
         },
         {{.quantity = 2, .price = 50, .levy = 5}},
         {{1, 131.89_d}, {2, -22.89_d}, {21, -90}, {22, -10}, {23, -9}}},
        {"the accounts of the lines in their order, then postage, levies and programming",
         [&](db::Row& header) { header.set(f_hfpx::hf_transkost, true).set(f_hfpx::hf_port, 7); },
         {{.quantity = 1, .price = 100, .levy = 3, .programmingUnits = 2, .programmingTariff = 10},
          {.quantity = 1, .price = 50, .account = "701000", .levy = 1}},
         {{1, 219.01_d}, {2, -38.01_d}, {21, -100}, {22, -50}, {23, -7}, {24, -4}, {25, -20}}},
        {"reduction on every line price",
         [&](db::Row& header) { header.set(f_hfpx::hf_vermind, 10); },
         {{.quantity = 1, .price = 100}, {.quantity = 1, .price = 50, .vatCode = "1"}},
         {{1, 156.60_d}, {2, -18.90_d}, {3, -2.70_d}, {21, -90}, {22, -45}}},
        {"two accounts under one code: rounding goes to the last",
         [&](db::Row& header) { header.set(f_hfpx::hf_glkort, 3.33_d); },
         {{.quantity = 1, .price = 10.01_d}, {.quantity = 1, .price = 10.01_d, .account = model::leviesAccount}},
         {{1, 23.41_d}, {2, -4.06_d}, {21, -9.68_d}, {22, -9.67_d}}},
        {"prices that include VAT: the VAT is taken out",
         [&](db::Row&) { ctx.ms.ms_fakinc = true; },
         {{.quantity = 1, .price = 121}, {.quantity = 2, .price = 10.60_d, .vatCode = "1"}},
         {{1, 142.20_d}, {2, -21}, {3, -1.20_d}, {21, -100}, {22, -20}}},
        {"a levy per kilogram, booked apart in the old currency",
         [&](db::Row&) {
             // The levy of 8 comes on top after the VAT: 6.30 is 21 % of the goods of 30 alone,
             // and 30 + 6.30 + 8 = 44.30.
             ctx.ms.ms_vetk = true;
             ctx.ms.ms_vetkper = 2.5_d;
             ctx.ms.ms_impivk = "744000";
         },
         {{.quantity = 3, .price = 10}},
         {{1, 44.30_d}, {2, -6.30_d}, {21, -30}, {22, -8}}},
        {"fiscal representation: each levy opens a row of the summary, its code is booked once",
         [&](db::Row& header) { header.set(f_hfpx::hf_fisk, true).set(f_hfpx::hf_fiskbtw, 21); },
         {{.quantity = 1, .price = 100, .vatCode = "B", .levy = 5},
          {.quantity = 1, .price = 50, .vatCode = "B", .levy = 5}},
         {{1, 193.60_d}, {21, -150}, {22, -10}, {92, -33.60_d}}},
    };
    int number = 0;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // The callbacks change these settings in the shared ctx, so they are put back before each
        // case. ms_vetkper and ms_impivk keep their values, which has no effect while ms_vetk is
        // off.
        ctx.ms.ms_btwber = false;
        ctx.ms.ms_fakinc = false;
        ctx.ms.ms_vetk = false;
        db::Row header = addDocument("F", ++number, item.lines);
        update(header, item.header);
        transferToAccounting(ctx, {header[f_hfpx::hf_nr]});
        EXPECT_EQ(amounts(model::invoiceJournal, number), item.expected);
        // The first expected amount is the customer line, which must equal the journal total.
        EXPECT_EQ(journalTotal(model::invoiceJournal, number), item.expected.front().second);
    }
}

TEST_F(TransferTest, LeaveOpenWhatCannotBeBooked)
{
    // Four documents, each with its own obstacle: no value in hf_afd, a block, a date without a
    // period, and a header already in the history. The first two are passed over in silence; the
    // others give a message.
    db::Row unprinted = addDocument("F", 1, {{.quantity = 1, .price = 10}});
    update(unprinted, [](db::Row& row) { row.set(f_hfpx::hf_afd, ""); });
    db::Row blocked = addDocument("F", 2, {{.quantity = 1, .price = 10}});
    update(blocked, [](db::Row& row) { row.set(f_hfpx::hf_blockeer, true); });
    addDocument("F", 3, {{.quantity = 1, .price = 10}}, QDate(2019, 1, 1));
    addDocument("K", 4, {{.quantity = 1, .price = 10}});
    ctx.db.insert(db::Row(f_fhhpx::table).set(f_fhhpx::fhh_doc, "K").set(f_fhhpx::fhh_nr, "00000004"));

    EXPECT_TRUE(transferAll().booked.isEmpty());
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Periode voor faktuur 00000003 niet gevonden",
                                               "Creditnota 00000004 komt reeds voor in de historiek"}));
    for (const auto& [kind, number] : std::vector<std::pair<QString, int>>{{"F", 1}, {"F", 2}, {"F", 3}, {"K", 4}})
        EXPECT_TRUE(isOpen(kind, number)) << kind.toStdString() << number;
    // Nothing may be left of a booking that failed halfway, neither lines nor journal totals.
    EXPECT_EQ(ctx.db.count(db::Query(hipx::table)), 0);
    EXPECT_EQ(ctx.db.count(db::Query(hvkd::table)), 0);
    EXPECT_EQ(ctx.db.count(db::Query(f_dfpx::table)), 4);

    // A booking already in the accounting is not booked twice.
    ctx.db.remove(f_fhhpx::table, f_fhhpx::fhh_doc == "K");
    ctx.db.insert(db::Row(hipx::table)
                      .set(hipx::hi_bkj, 2026)
                      .set(hipx::hi_afk, model::creditNoteJournal)
                      .set(hipx::hi_bnr, 4)
                      .set(hipx::hi_lnr, 1));
    // The first two values are the range of invoices and the third is the first credit note, so no
    // invoice is tried here.
    transferToAccounting(ctx, {"", "", "00000004"});
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Creditnota 00000004 komt reeds voor in de boekhouding"}));
    EXPECT_TRUE(isOpen("K", 4));
}

TEST_F(TransferTest, TakeOnlyTheRangesAndTellWhyNothingWent)
{
    for (int number = 1; number <= 4; ++number)
        addDocument("F", number, {{.quantity = 1, .price = 10}});
    EXPECT_EQ(transferToAccounting(ctx, {"00000003"}).booked, QStringList({"F00000003"}));
    // An end that lies before the start counts as no end: just invoice 2 goes.
    EXPECT_EQ(transferToAccounting(ctx, {"00000002", "00000001"}).booked, QStringList({"F00000002"}));
    // Without a number nothing is taken, although invoices 1 and 4 are still open.
    EXPECT_TRUE(transferToAccounting(ctx, {}).booked.isEmpty());

    ctx.ms.ms_muntbh = "ZZZ";
    EXPECT_TRUE(transferAll().booked.isEmpty());
    EXPECT_EQ(prompt.takeTexts(), QStringList({"De munt van de boekhouding is onbekend; er werd niets overgedragen"}));
    // The currency is put back first, so that the message that follows can come from the missing
    // folder alone.
    ctx.ms.ms_muntbh = model::euro;
    ctx.ms.ms_dirbh = "/boekhouding";
    EXPECT_TRUE(transferAll().booked.isEmpty());
    EXPECT_EQ(prompt.takeTexts().size(), 1);
    EXPECT_TRUE(isOpen("F", 1));
}

TEST_F(TransferTest, CopyProgrammingIntoTheHistoryAsARowOfItsOwn)
{
    addDocument("F", 5, {{.quantity = 2, .price = 30, .programmingUnits = 3, .programmingTariff = 1.50_d}});
    transferAll();
    using namespace f_fhpx;
    const std::vector<db::Row> rows = ctx.db.rows(db::Query(f_fhpx::tag::code, {"F", "00000005"}));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][fh_det], "000021");
    EXPECT_EQ(rows[1][fh_gro], "900");
    EXPECT_EQ(rows[1][fh_oms], "Programmatie");
    // 2 pieces with 3 units each; the amount stored beside it is the tariff of one unit.
    EXPECT_EQ(rows[1][fh_aan], 6);
    EXPECT_EQ(rows[1][fh_bedbf], 1.50_d);
    EXPECT_EQ(rows[1][fh_btw], "3");
    // 60 goods and 9 programming at 21 %.
    EXPECT_EQ(amounts(model::invoiceJournal, 5), Amounts({{1, 83.49_d}, {2, -14.49_d}, {21, -60}, {22, -9}}));
}

TEST_F(TransferTest, KeepAHistoryLineThatIsAlreadyThere)
{
    // A line of an earlier copy, left without its header: the history keeps it as it is.
    using namespace f_fhpx;
    // It has the key that the first line of invoice 9 will get, so copying that line meets a row
    // that exists.
    ctx.db.insert(db::Row(f_fhpx::table)
                      .set(fh_dok, "F")
                      .set(fh_nrf, "00000009")
                      .set(fh_rnr, "000020")
                      .set(fh_det, "000020")
                      .set(fh_oms, "Eerder"));
    addDocument("F", 9, {{.quantity = 1, .price = 10}, {.quantity = 2, .price = 10}});
    addDocument("K", 9, {{.quantity = 1, .price = 10}});
    EXPECT_EQ(transferAll().booked, QStringList({"F00000009", "K00000009"}));

    const std::vector<db::Row> rows = ctx.db.rows(db::Query(f_fhpx::tag::code, {"F", "00000009"}));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][fh_oms], "Eerder");
    // The second line is still copied: a clash on one line does not stop the rest.
    EXPECT_EQ(rows[1][fh_det], "000040");
    EXPECT_EQ(rows[1][fh_aan], 2);
    EXPECT_EQ(ctx.db.count(db::Query(f_fhpx::tag::code, {"K", "00000009"})), 1) << "only its own kind";
    // The booking is that of both lines all the same.
    EXPECT_EQ(journalTotal(model::invoiceJournal, 9), 36.30_d);
}

TEST_F(TransferTest, BookADocumentInAnotherCurrencyAtTheRateOfItsDate)
{
    ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, "000030").set(mntpx::mt_munt, "USD"));
    for (const auto& [day, rate] : std::vector<std::pair<QDate, Decimal>>{
             {QDate(2026, 1, 1), 1.10_d}, {QDate(2026, 7, 1), 1.25_d}}) // the second comes after the invoice
        ctx.db.insert(db::Row(koersen::table)
                          .set(koersen::ks_munt, "000030")
                          .set(koersen::ks_dat, day)
                          .set(koersen::ks_coef2, rate));
    // No rate is set on the document itself, so it has to come from the rates on file: 1.10, the
    // latest one not after 10 June 2026.
    db::Row dollars = addDocument("F", 11, {{.quantity = 1, .price = 110}});
    update(dollars, [](db::Row& row) { row.set(f_hfpx::hf_mnt, "000030"); });
    db::Row noRate = addDocument("F", 12, {{.quantity = 1, .price = 110}});
    update(noRate, [](db::Row& row) { row.set(f_hfpx::hf_mnt, "000040"); });
    EXPECT_EQ(transferAll().booked, QStringList({"F00000011"}));
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Geen koers voor munt 000040 bij Faktuur 00000012"}));
    EXPECT_TRUE(isOpen("F", 12));

    // 110 dollars and 23.10 VAT are 100 and 21 euros; the customer owes 133.10 dollars.
    EXPECT_EQ(amounts(model::invoiceJournal, 11), Amounts({{1, 121}, {2, -21}, {21, -100}}));
    const db::Row customer = booking(model::invoiceJournal, 11).front();
    EXPECT_EQ(customer[hipx::hi_bvm], 133.10_d);
    EXPECT_EQ(customer[hipx::hi_mnt], "000030");
    EXPECT_EQ(journalTotal(model::invoiceJournal, 11), 133.10_d);
    // The history stores the price in euros, 110 / 1.10, not the dollars of the document.
    EXPECT_EQ(ctx.db.lookup(f_fhpx::tag::code, {"F", "00000011"}, f_fhpx::fh_bedbf), 100);
}

TEST_F(TransferTest, BookADocumentPaidInCashAsPaid)
{
    ctx.sysvar.autboek = true;
    // Takes the journal row if it exists and a blank one otherwise, so save works for both. The
    // last number used is 41 and the balance is 500.
    db::Row cash = ctx.db.findOrBlank(dbpx::tag::code, {"F", model::cashJournal});
    cash.set(dbpx::db_typ, "F")
        .set(dbpx::db_afk, model::cashJournal)
        .set(dbpx::db_lnr, 41)
        .set(dbpx::db_sal, 500)
        .set(dbpx::db_mnt, model::euro)
        .set(dbpx::db_ark, model::cashAccount);
    ctx.db.save(cash);
    db::Row paid = addDocument("F", 8, {{.quantity = 1, .price = 100}});
    update(paid, [](db::Row& row) { row.set(f_hfpx::hf_voldaan, true); });
    transferAll();

    const std::vector<db::Row> sale = booking(model::invoiceJournal, 8);
    EXPECT_EQ(sale[0][hipx::hi_aaz], "1");
    // This number ties the sale to its payment: both bookings must carry the same one.
    const QString matching = sale[0][hipx::hi_afp];
    EXPECT_EQ(matching.size(), 7);
    // The payment takes the next number, 42, and its two lines cancel out: 121 into cash and 121
    // off the customer.
    EXPECT_EQ(amounts(model::cashJournal, 42), Amounts({{1, 121}, {10, -121}}));
    EXPECT_EQ(booking(model::cashJournal, 42)[1][hipx::hi_afp], matching);
    const db::Row journal = ctx.db.findOrBlank(dbpx::tag::code, {"F", model::cashJournal});
    EXPECT_EQ(journal[dbpx::db_lnr], 42);
    // The balance grows by the payment, 500 + 121, and the statement of number 42 must end on the
    // same amount.
    EXPECT_EQ(journal[dbpx::db_sal], 621);
    EXPECT_EQ(ctx.db.lookup(hfid::tag::code, {Decimal(2026), model::cashJournal, "000042"}, hfid::hfi_einsal), 621);
}

} // namespace
} // namespace orbelin::test
