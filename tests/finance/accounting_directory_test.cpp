/*
 * Tests the transfer of sales documents into accounting tables that live in a folder outside the
 * database. The fixture makes four empty tables in a temporary folder and points ctx.ms.ms_dirbh
 * at it; a booking then becomes records in HIWINPX.TAB, and a run also appends customers,
 * suppliers and accounts to the three other tables. The tests add documents, run a transfer,
 * reopen the tables and compare records, history, open documents and the messages collected by
 * prompt. Files take no part in a database transaction, so the two can drift apart when a run is
 * cut off; one test covers that.
 */
#include "platform/files/table_file.h"
#include "schema/agpx.h"
#include "schema/koersen.h"
#include "schema/ldpx.h"
#include "schema/lvpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"
#include "support/data/outside_programs.h"
#include "transfer_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

/// The transfer tables of a separate accounting data set, in a folder of their own.
class DirectoryTest : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        const QDate day(2026, 1, 1);
        // A field is given as name, type letter, width and, for amounts, decimals. The file names
        // mix upper and lower case while the messages speak of rkWinPx, so finding a table cannot
        // depend on the exact case of its file name.
        make("HIWINPX.TAB", {{"hi_cde", 'C', 1},     {"hi_typ", 'C', 1}, {"hi_afk", 'C', 3},  {"hi_ark", 'C', 6},
                             {"hi_drk", 'C', 6},     {"hi_bnr", 'N', 6}, {"hi_lnr", 'N', 3},  {"hi_bda", 'D', 8},
                             {"hi_dat", 'D', 8},     {"hi_stn", 'N', 8}, {"hi_dok", 'C', 1},  {"hi_mnt", 'C', 3},
                             {"hi_bkj", 'C', 4},     {"hi_per", 'N', 2}, {"hi_cbtw", 'C', 3}, {"hi_bbf", 'N', 14, 2},
                             {"hi_bvm", 'N', 14, 2}, {"hi_vvd", 'D', 8}, {"hi_inf", 'C', 15}, {"hi_zcf", 'N', 14, 2},
                             {"hi_btw", 'N', 14, 2}, {"hi_aaz", 'C', 1}});
        // Codes are three characters wide here, whereas the database uses six, such as "000030"
        // for a currency. The transfer therefore has to translate country, agent and currency
        // codes and cannot copy them.
        make("klwinpx.tab", {{"kl_cod", 'C', 6},
                             {"kl_nam", 'C', 30},
                             {"kl_pnr", 'N', 4},
                             {"kl_lnd", 'C', 3},
                             {"kl_typ", 'C', 3},
                             {"kl_bvw", 'C', 3},
                             {"kl_agt", 'C', 3},
                             {"kl_mnt", 'C', 3},
                             {"kl_geblok", 'L', 1},
                             {"kl_datv", 'D', 8},
                             {"kl_kkon", 'N', 5, 2}});
        make("lvwinpx.tab", {{"lv_cod", 'C', 6},
                             {"lv_nam", 'C', 30},
                             {"lv_pnr", 'N', 4},
                             {"lv_lnd", 'C', 3},
                             {"lv_bvw", 'C', 3},
                             {"lv_mnt", 'C', 3},
                             {"lv_are", 'C', 6}});
        make("rkwinpx.tab", {{"rk_cod", 'C', 6}, {"rk_oms", 'C', 30}});
        // With this set, bookings go to the tables and not to hipx. The slash at the end is
        // dropped in messages: the test for a missing table expects the bare folder path.
        ctx.ms.ms_dirbh = folder.path() + '/';

        // Gives currency 000030 the short name USD, which is what fits in the three characters of
        // hi_mnt and kl_mnt.
        ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, "000030").set(mntpx::mt_munt, "USD"));
        ctx.db.insert(db::Row(koersen::table)
                          .set(koersen::ks_munt, "000030")
                          .set(koersen::ks_dat, day)
                          .set(koersen::ks_coef2, 1.10_d));
    }

    // Also used to replace a table that exists: two tests call it again for HIWINPX.TAB to get
    // another layout, and start from an empty table.
    void make(const QString& name, const std::vector<TableField>& fields)
    {
        TableFile::create(folder.filePath(name), fields, QDate(2026, 1, 2));
    }

    // Opens the file again for each check, so a test sees what the transfer left in the file at
    // that moment.
    TableFile table(const QString& name) { return TableFile::open(folder.filePath(name)); }

    /// Each line of hiWinPx as journal, booking number, line number, kind, VAT code, currency and amount.
    using Line = std::tuple<QString, int, int, QString, QString, QString, Decimal>;
    // Keeps the order of the records, so comparing the result with a list also checks the order in
    // which the lines were appended.
    std::vector<Line> bookedLines()
    {
        std::vector<Line> lines;
        table("HIWINPX.TAB").read(0, [&](const TableRecord& record) {
            lines.emplace_back(record.value(u"hi_afk").text(), record.value(u"hi_bnr").number().toInt(),
                               record.value(u"hi_lnr").number().toInt(), record.value(u"hi_cde").text(),
                               record.value(u"hi_cbtw").text(), record.value(u"hi_mnt").text(),
                               record.value(u"hi_bbf").number());
            // True asks for the next record; returning false would end the reading early, as the
            // search for a master record further down does.
            return true;
        });
        return lines;
    }

    // Price 110 at 1.10 dollars to the euro gives round euro amounts: 100 for the goods and 21 of
    // VAT. The header is changed after the document is added, so the returned row carries the new
    // currency and rate.
    db::Row dollarDocument(const QString& kind, int number)
    {
        db::Row header = addDocument(kind, number, {{.quantity = 1, .price = 110}});
        update(header, [](db::Row& row) { row.set(f_hfpx::hf_mnt, "000030").set(f_hfpx::hf_omr, 1.10_d); });
        return header;
    }

    QTemporaryDir folder;
};

TEST_F(DirectoryTest, BookADocumentInAnotherCurrencyAtItsOwnRateAndACreditNoteAsItsMirror)
{
    dollarDocument("F", 7);
    dollarDocument("K", 3);
    EXPECT_EQ(transferAll().booked, QStringList({"F00000007", "K00000003"}));

    // 110 dollars at 1.10 dollars to the euro are 100 euros, and 23.10 dollars of VAT 21.
    const std::vector<Line> expected{{"VKF", 7, 1, "K", "", "USD", 121},    {"VKF", 7, 2, "A", "3", "BEF", -21},
                                     {"VKF", 7, 21, "A", "3", "BEF", -100}, {"VKN", 3, 1, "K", "", "USD", -121},
                                     {"VKN", 3, 2, "A", "3", "BEF", 21},    {"VKN", 3, 21, "A", "3", "BEF", 100}};
    EXPECT_EQ(bookedLines(), expected);

    // Records lie in the order of writing: 0 is the customer, 1 the VAT and 2 the goods of invoice
    // 7.
    const TableRecord customer = table("HIWINPX.TAB").record(0);
    // This amount stays in dollars, 110 + 23.10, whereas the goods and VAT totals below are in
    // euros.
    EXPECT_EQ(customer.value(u"hi_bvm"), Value(133.10_d));
    EXPECT_EQ(customer.value(u"hi_zcf"), Value(100));
    EXPECT_EQ(customer.value(u"hi_btw"), Value(21));
    EXPECT_EQ(customer.value(u"hi_drk"), Value("K1"));
    EXPECT_EQ(customer.value(u"hi_ark"), Value(QString(model::customersAccount)));
    EXPECT_EQ(customer.value(u"hi_inf"), Value(""));
    EXPECT_EQ(customer.value(u"hi_bkj"), Value("2026"));
    EXPECT_EQ(customer.value(u"hi_vvd"), Value(QDate(2026, 7, 10)));
    EXPECT_EQ(customer.value(u"hi_dok"), Value("F"));
    EXPECT_EQ(customer.value(u"hi_aaz"), Value(""));
    EXPECT_EQ(table("HIWINPX.TAB").record(2).value(u"hi_vvd"), Value(QDate(2026, 7, 10)));
    // The due date stands on the customer and goods lines; the VAT line keeps an empty date.
    EXPECT_EQ(table("HIWINPX.TAB").record(1).value(u"hi_vvd"), Value(QDate()));

    // Into the history and out of the open documents; the dossier's own accounting stays empty.
    EXPECT_FALSE(isOpen("F", 7));
    EXPECT_FALSE(isOpen("K", 3));
    EXPECT_TRUE(ctx.db.exists(f_fhhpx::tag::code, {"F", "00000007"}));
    EXPECT_EQ(ctx.db.count(db::Query(hipx::table)), 0);
    EXPECT_EQ(ctx.db.count(db::Query(hvkd::table)), 0);
}

TEST_F(DirectoryTest, MultiplyByTheRateInADossierKeptInFrancs)
{
    // There the rate of a currency is in francs for one unit.
    ctx.sysvar.eurodos = false;
    // The rate on file and the rate on the document both become 40, so the result does not depend
    // on which of them is used.
    ctx.db.update(koersen::table, koersen::ks_munt == "000030", {db::assign(koersen::ks_coef, 40)});
    db::Row header = addDocument("F", 7, {{.quantity = 1, .price = 110}});
    update(header, [](db::Row& row) { row.set(f_hfpx::hf_mnt, "000030").set(f_hfpx::hf_omr, 40); });
    EXPECT_EQ(transferAll().booked, QStringList({"F00000007"}));
    // 110 * 40 = 4400 for the goods and 23.10 * 40 = 924 of VAT, together 5324. Dividing, as a
    // dossier in euros does, would give 2.75 for the goods.
    const std::vector<Line> expected{{"VKF", 7, 1, "K", "", "USD", 5324},
                                     {"VKF", 7, 2, "A", "3", "BEF", -924},
                                     {"VKF", 7, 21, "A", "3", "BEF", -4400}};
    EXPECT_EQ(bookedLines(), expected);
}

TEST_F(DirectoryTest, BookTheGoodsWithoutTheChargesThatTheOtherAccountingDoesNotTake)
{
    struct Case {
        const char* name;
        std::function<void(db::Row&)> header;
        std::vector<std::pair<int, Decimal>> amounts;
        QStringList codes;
    };
    using TransferLine = TransferTest::Line;
    const std::vector<Case> cases{
        {"levy, programming and postage are left out; the reduction is taken off",
         [](db::Row& row) { row.set(f_hfpx::hf_vermind, 10).set(f_hfpx::hf_transkost, true).set(f_hfpx::hf_port, 7); },
         {{1, 108.90_d}, {2, -18.90_d}, {21, -90}},
         {"", "3", "3"}},
        {"export and empties take the codes of that accounting",
         [](db::Row&) {},
         {{1, 150}, {21, -100}, {22, -50}},
         {"", "U", "V"}},
        {"the VAT of fiscal representation",
         [](db::Row& row) { row.set(f_hfpx::hf_fisk, true).set(f_hfpx::hf_fiskbtw, 21); },
         {{1, 121}, {92, -21}, {21, -100}},
         {"", "V", "B"}},
        {"a cash discount that is not off the base leaves each account its own goods",
         [this](db::Row& row) {
             // VAT is taken on the full 200, which gives 42, and both accounts keep their 100. The
             // discount leaves no trace in the booking.
             ctx.ms.ms_btwber = false;
             row.set(f_hfpx::hf_kkon, 2);
         },
         {{1, 242}, {2, -42}, {21, -100}, {22, -100}},
         {"", "3", "3", "3"}},
        {"a cash discount off the base comes off each account and is booked apart",
         [this](db::Row& row) {
             ctx.ms.ms_btwber = true;
             row.set(f_hfpx::hf_kkon, 2);
         },
         {{1, 241.16_d}, {2, -41.16_d}, {21, -98}, {22, -98}, {23, -4}},
         {"", "3", "3", "3", "V"}},
    };
    // Paired with the cases by index: a case added or moved above needs the same change here.
    const std::vector<std::vector<TransferLine>> lines{
        {{.quantity = 1, .price = 100, .levy = 5, .programmingUnits = 2, .programmingTariff = 10}},
        {{.quantity = 1, .price = 100, .vatCode = "E"}, {.quantity = 1, .price = 50, .vatCode = "L"}},
        {{.quantity = 1, .price = 100, .vatCode = "B"}},
        {{.quantity = 1, .price = 100}, {.quantity = 1, .price = 100, .account = "700100"}},
        {{.quantity = 1, .price = 100}, {.quantity = 1, .price = 100, .account = "700100"}}};
    for (size_t at = 0; at < cases.size(); ++at) {
        const Case& item = cases[at];
        SCOPED_TRACE(item.name);
        // Every case needs its own number, because the bookings of earlier cases stay in the
        // table.
        const int number = int(at) + 1;
        db::Row header = addDocument("F", number, lines[at]);
        // Runs the case's callback, which may also change ctx.ms, so it has to come before the
        // transfer.
        update(header, item.header);
        const qint64 before = table("HIWINPX.TAB").size();
        // A lone first number selects just that invoice.
        EXPECT_EQ(transferToAccounting(ctx, {header[f_hfpx::hf_nr]}).booked.size(), 1);

        std::vector<std::pair<int, Decimal>> amounts;
        QStringList codes;
        Decimal sum;
        for (const auto& [journal, booking, line, kind, code, currency, amount] : bookedLines()) {
            // Skips the lines that earlier cases left in the table.
            if (booking != number)
                continue;
            amounts.emplace_back(line, amount);
            codes << code;
            sum += amount;
        }
        EXPECT_EQ(amounts, item.amounts);
        EXPECT_EQ(codes, item.codes);
        // A booking has to balance: the customer line equals the other lines with the opposite
        // sign.
        EXPECT_EQ(sum, 0);
        // The growth of the whole table also catches lines written under another booking number.
        EXPECT_EQ(table("HIWINPX.TAB").size(), before + qint64(item.amounts.size()));
    }
}

TEST_F(DirectoryTest, AppendADocumentOnceAlsoAfterARunThatWasCutOff)
{
    dollarDocument("F", 7);
    addDocument("F", 8, {{.quantity = 1, .price = 10}});
    // The lines reached the table, then the run died before the document left the open invoices.
    ctx.db.attempt([&] {
        // Returning false makes attempt undo the changes to the database, but the records already
        // appended to the file stay. That is the state a run leaves when it dies halfway.
        transferToAccounting(ctx, {"00000007"});
        return false;
    });
    // Without both conditions, an open document and three lines in the table, the next run would
    // not meet a half-finished transfer.
    ASSERT_TRUE(isOpen("F", 7));
    ASSERT_EQ(bookedLines().size(), 3u);

    EXPECT_EQ(transferAll().booked, QStringList({"F00000007", "F00000008"}));
    std::map<int, int> linesOf;
    for (const Line& line : bookedLines())
        ++linesOf[std::get<1>(line)];
    // Invoice 7 has three lines and not six: the second run completes the document in the database
    // without leaving a second copy in the table.
    EXPECT_EQ(linesOf, (std::map<int, int>{{7, 3}, {8, 3}}));
    EXPECT_FALSE(isOpen("F", 7));
    EXPECT_TRUE(ctx.db.exists(f_fhhpx::tag::code, {"F", "00000007"}));
    EXPECT_EQ(ctx.db.count(db::Query(f_fhpx::tag::code, {"F", "00000007"})), 1);

    // Booked twice by hand into the dossier: the history refuses it, the table is not touched.
    dollarDocument("F", 7);
    transferAll();
    EXPECT_EQ(prompt.takeTexts().back(), "Faktuur 00000007 komt reeds voor in de historiek");
    // Still the three lines of invoice 7 and the three of invoice 8.
    EXPECT_EQ(bookedLines().size(), 6u);
}

TEST_F(DirectoryTest, TransferNothingWithoutTheFolderAndItsFourTables)
{
    dollarDocument("F", 7);
    // Copied because the messages need the bare path, and the last case points ms_dirbh at another
    // folder.
    const QString folderPath = folder.path();
    struct Case {
        const char* name;
        std::function<void()> spoil;
        QString message;
    };
    // The cases build on each other and must run in this order: the second puts back the table
    // that the first took away, otherwise its own message would not be reached.
    const std::vector<Case> cases{
        {"no table of accounts",
         [&] { QFile::rename(folder.filePath("rkwinpx.tab"), folder.filePath("oud_rkwinpx.tab")); },
         "De map van de boekhouding " + folderPath + " bevat geen tabel rkWinPx; er werd niets overgedragen"},
        {"a booking table without due dates",
         [&] {
             QFile::rename(folder.filePath("oud_rkwinpx.tab"), folder.filePath("rkwinpx.tab"));
             // A table with nothing but hi_cde lacks the other fields as well; the message names
             // one of them, HI_TYP, the next in the normal layout.
             make("HIWINPX.TAB", {{"hi_cde", 'C', 1}});
         },
         "De tabel " + folder.filePath("HIWINPX.TAB") + " heeft geen veld HI_TYP; er werd niets overgedragen"},
        {"no folder", [&] { ctx.ms.ms_dirbh = folderPath + "/weg"; },
         "De map van de boekhouding " + folderPath + "/weg bestaat niet; er werd niets overgedragen"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        item.spoil();
        EXPECT_TRUE(transferAll().booked.isEmpty());
        EXPECT_EQ(prompt.takeTexts(), QStringList({item.message}));
        EXPECT_TRUE(isOpen("F", 7));
        // The check comes before any writing, so a faulty folder does not receive the master data
        // either. The table is opened through the fixture's folder, which still exists when
        // ms_dirbh points elsewhere.
        EXPECT_EQ(table("klwinpx.tab").size(), 0);
    }
}

TEST_F(DirectoryTest, AppendEveryCustomerSupplierAndAccountAfterEachRun)
{
    using namespace klpx;
    // ld_oud and ag_oud hold the short codes that the exported country and agent fields must show.
    ctx.db.update(ldpx::table, ldpx::ld_cod == model::belgium, {db::assign(ldpx::ld_oud, "BE")});
    ctx.db.update(agpx::table, agpx::ag_cod == model::agent, {db::assign(agpx::ag_oud, "A1")});
    ctx.db.update(klpx::table, kl_cod == "K1",
                  {db::assign(kl_pnr, "2000"), db::assign(kl_agt, model::agent), db::assign(kl_mnt, "000030"),
                   db::assign(kl_geblok, true), db::assign(kl_kkon, 2)});
    // A customer whose country, agent and currency codes exist nowhere and whose postcode is not a
    // number. Such a record must still be handed over, with fallback values.
    ctx.db.insert(db::Row(klpx::table)
                      .set(kl_cod, "K2")
                      .set(kl_nam, "Zonder codes")
                      .set(kl_pnr, "NL-12")
                      .set(kl_lnd, "999999")
                      .set(kl_agt, "999999")
                      .set(kl_mnt, "999999"));
    ctx.db.insert(db::Row(lvpx::table)
                      .set(lvpx::lv_cod, "L1")
                      .set(lvpx::lv_nam, "Kabelfabriek")
                      .set(lvpx::lv_lnd, model::belgium)
                      .set(lvpx::lv_imp1, model::purchasesAccount));

    // A run without documents still hands over the master data, and each run does so again.
    transferToAccounting(ctx, {});
    // Counted in the database and not written out as numbers, because the fixture has master
    // records of its own.
    const qint64 customers = ctx.db.count(db::Query(klpx::table));
    const qint64 suppliers = ctx.db.count(db::Query(lvpx::table));
    const qint64 accounts = ctx.db.count(db::Query(rkpx::table));
    EXPECT_EQ(table("klwinpx.tab").size(), customers);
    EXPECT_EQ(table("lvwinpx.tab").size(), suppliers);
    EXPECT_EQ(table("rkwinpx.tab").size(), accounts);
    EXPECT_GT(accounts, 0);

    // Looks up one record by its code. The match is copied into found, since the table object is
    // gone when the reading ends.
    const auto exported = [&](const QString& name, const QString& key, const QString& code) {
        std::optional<TableRecord> found;
        table(name).read(0, [&](const TableRecord& record) {
            if (record.value(key).text() == code)
                found = record;
            // Stops at the first match, so after several runs this would return the oldest copy.
            return !found;
        });
        return found;
    };
    const std::optional<TableRecord> peeters = exported("klwinpx.tab", "kl_cod", "K1");
    ASSERT_TRUE(peeters);
    EXPECT_EQ(peeters->value(u"kl_nam"), Value("Elektro Peeters"));
    // The text "2000" becomes a number, because kl_pnr is numeric in the table.
    EXPECT_EQ(peeters->value(u"kl_pnr"), Value(2000));
    EXPECT_EQ(peeters->value(u"kl_lnd"), Value("BE"));
    EXPECT_EQ(peeters->value(u"kl_agt"), Value("A1"));
    EXPECT_EQ(peeters->value(u"kl_mnt"), Value("USD"));
    EXPECT_EQ(peeters->value(u"kl_geblok"), Value(true));
    EXPECT_EQ(peeters->value(u"kl_kkon"), Value(2));
    const std::optional<TableRecord> without = exported("klwinpx.tab", "kl_cod", "K2");
    ASSERT_TRUE(without);
    // Unknown country and agent codes become empty, just like the two fields that were not filled
    // in at all.
    for (const char* field : {"kl_lnd", "kl_typ", "kl_bvw", "kl_agt"})
        EXPECT_EQ(without->value(QString(field)), Value("")) << field;
    // An unknown currency falls back to BEF, and so does the supplier further down, who has no
    // currency at all.
    EXPECT_EQ(without->value(u"kl_mnt"), Value("BEF"));
    // "NL-12" does not read as a number, so the numeric field gets 0 and the record is kept.
    EXPECT_EQ(without->value(u"kl_pnr"), Value(0));
    const std::optional<TableRecord> supplier = exported("lvwinpx.tab", "lv_cod", "L1");
    ASSERT_TRUE(supplier);
    // The supplier's account comes from lv_imp1.
    EXPECT_EQ(supplier->value(u"lv_are"), Value(QString(model::purchasesAccount)));
    EXPECT_EQ(supplier->value(u"lv_lnd"), Value("BE"));
    EXPECT_EQ(supplier->value(u"lv_mnt"), Value("BEF"));

    transferToAccounting(ctx, {});
    // The tables are appended to and not emptied first, so a second run doubles the customers and
    // accounts.
    EXPECT_EQ(table("klwinpx.tab").size(), 2 * customers);
    EXPECT_EQ(table("rkwinpx.tab").size(), 2 * accounts);
}

TEST_F(DirectoryTest, AValueTooWideForItsFieldLeavesOutItsRecordAndSaysWhichRecordAndWhichField)
{
    // The other accounting keeps amounts of at most 99.99 here, and postcodes of four figures.
    make("HIWINPX.TAB", {{"hi_cde", 'C', 1},     {"hi_typ", 'C', 1}, {"hi_afk", 'C', 3},  {"hi_ark", 'C', 6},
                         {"hi_drk", 'C', 6},     {"hi_bnr", 'N', 6}, {"hi_lnr", 'N', 3},  {"hi_bda", 'D', 8},
                         {"hi_dat", 'D', 8},     {"hi_stn", 'N', 8}, {"hi_dok", 'C', 1},  {"hi_mnt", 'C', 3},
                         {"hi_bkj", 'C', 4},     {"hi_per", 'N', 2}, {"hi_cbtw", 'C', 3}, {"hi_bbf", 'N', 5, 2},
                         {"hi_bvm", 'N', 14, 2}, {"hi_vvd", 'D', 8}, {"hi_inf", 'C', 15}, {"hi_zcf", 'N', 14, 2},
                         {"hi_btw", 'N', 14, 2}});
    // The customer line of 121.00 needs six positions and hi_bbf has five.
    dollarDocument("F", 7);
    // L2 stands between two suppliers that do fit: 75001 has five figures and lv_pnr holds four.
    // This shows that a record left out does not stop the ones after it.
    for (const auto& [code, postcode] : {std::pair{"L1", "2000"}, std::pair{"L2", "75001"}, std::pair{"L3", "9000"}})
        ctx.db.insert(
            db::Row(lvpx::table).set(lvpx::lv_cod, code).set(lvpx::lv_nam, "Kabelfabriek").set(lvpx::lv_pnr, postcode));

    TransferResult result;
    // A value that is too wide must end in a message; an exception would also keep the suppliers
    // from being handed over.
    ASSERT_NO_THROW(result = transferAll());
    EXPECT_TRUE(result.booked.isEmpty());
    EXPECT_TRUE(isOpen("F", 7)) << "the document waits for the next run";
    // No part of the booking is written, which would leave accounts that do not balance.
    EXPECT_EQ(table("HIWINPX.TAB").size(), 0);
    const QString told = prompt.takeTexts().join('\n');
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("Faktuur 00000007 werd niet overgedragen"));
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("HI_BBF"));
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("Leverancier L2 werd niet overgedragen"));
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("75001"));
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("LV_PNR"));

    // The suppliers before and after it are handed over, as another reader of table files sees them.
    if (!pythonHas("dbfread"))
        GTEST_SKIP() << "python3-dbfread is not installed: the table is not read by another reader";
    // An independent reader checks the file format itself, which reading back through TableFile
    // could not do.
    const QJsonArray read = pythonJson(R"(
import json, sys
from dbfread import DBF
print(json.dumps([[r["LV_COD"], r["LV_PNR"]] for r in DBF(sys.argv[1], encoding="cp1252")]))
)",
                                       {folder.filePath("lvwinpx.tab")})
                                .array();
    // One fewer than in the database: just L2 is missing.
    EXPECT_EQ(read.size(), ctx.db.count(db::Query(lvpx::table)) - 1);
    EXPECT_TRUE(read.contains(QJsonArray{"L1", 2000}));
    EXPECT_TRUE(read.contains(QJsonArray{"L3", 9000}));
    EXPECT_FALSE(std::ranges::any_of(read, [](const QJsonValue& row) { return row.toArray()[0] == "L2"; }));
}

} // namespace
} // namespace orbelin::test
