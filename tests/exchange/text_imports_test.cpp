/*
 * Exercises the intake of customers, articles, delivery notes and invoices from a dossier's Import
 * folder, against a database filled just enough for each case. A typical test puts a file in that
 * folder, runs one import function on the context, and then checks the returned result, the rows
 * in the tables and where the file went. The fixtures stack: the base one seeds settings, periods
 * and a customer, the next adds a VAT account, and the last adds the French settings and an
 * article. Later expectations lean on those seeded values, so changing one shifts results further
 * down. The run time the checks count on is 15 June 2026, 10:30.
 */
#include "exchange/other_dossier.h"
#include "exchange/taken_in_files.h"
#include "exchange/text_imports.h"

#include "core/error_log.h"
#include "core/numbering.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"
#include "schema/btwvk.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_rfpx.h"
#include "schema/f_rlpx.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "schema/klpx.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "schema/pepx.h"
#include "schema/permis.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QFile>

#include <thread>

namespace orbelin {
namespace {

using namespace exchange;

/// The bytes of a literal, NULs and all, without its closing one.
template <std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    // The length is passed explicitly because a constructor given only the pointer would stop at
    // the first NUL inside the text.
    return QByteArray(text, N - 1);
}

// Expected amounts are written as text because a value such as 1.2345 has no exact binary double.
// The text takes a decimal point, while the import files write a decimal comma: 12,5 in a file is
// "12.5" here.
Decimal number(const char* text)
{
    return Decimal::parse(QString(text)).value();
}

// Base fixture: one dossier with an Import folder, its main settings, the twelve periods of 2026
// and customer 000042. The helpers below write files into that folder and look at what is left of
// them.
class TextImportTest : public test::EmptyFirmTest {
protected:
    void SetUp() override
    {
        // The imports get only the context and look for this folder under progdir themselves, so
        // the name and place must match what they expect.
        folder = QDir(ctx.appl.progdir).filePath("Import");
        QDir().mkpath(folder);
        // These three settings come back as defaults in the checks: EUR on a new customer and on
        // an article without a currency, 400000 as the account of a customer booking, and VAT code
        // 3 on a delivery-note record that gives none.
        ctx.ms.ms_munt = "EUR";
        ctx.ms.ms_impklt = "400000";
        ctx.ms.ms_btw = "3";
        // The book year 2026 in twelve months.
        for (int month = 1; month <= 12; ++month) {
            // The end date is the first of the next month less one day, which gives the right
            // month length: 1 February becomes 1 March, then 28 February.
            const QDate first(2026, month, 1);
            ctx.db.insert(db::Row(pepx::table)
                              .set(pepx::pe_bkj, Decimal(2026))
                              .set(pepx::pe_per, Decimal(month))
                              .set(pepx::pe_bda, first)
                              .set(pepx::pe_eda, first.addMonths(1).addDays(-1)));
        }
        // The code is stored as six digits with leading zeros, so "42" in a file or a setting has
        // to find this row. The payment value "30D" is there to be left alone by the customer
        // import, and kind "U" decides a sales account in the French bookings.
        ctx.db.insert(db::Row(klpx::table)
                          .set(klpx::kl_cod, "000042")
                          .set(klpx::kl_nam, "Elektro Noord")
                          .set(klpx::kl_bvw, "30D")
                          .set(klpx::kl_mnt, "EUR")
                          .set(klpx::kl_srt, "U"));
    }

    QString in(const QString& name) const { return QDir(folder).filePath(name); }
    void put(const QString& name, const QByteArray& content) const { writeFile(in(name), content); }
    // The closing line end makes the last line complete, so an end-of-file mark appended after it
    // stands as a remainder of its own.
    static QByteArray lines(const QStringList& list) { return cp1252::encode(list.join("\r\n") + "\r\n"); }
    // Lists files only, sorted by name, so the hist and historiek folders never appear in the
    // listing of the Import folder itself. Without an argument it lists that folder.
    QStringList filesIn(const QString& sub = {}) const
    {
        return QDir(sub.isEmpty() ? folder : QDir(folder).filePath(sub)).entryList(QDir::Files, QDir::Name);
    }
    // Counts the whole table, rows seeded by the fixtures included: one new customer beside 000042
    // makes 2.
    qint64 count(const db::Table& table) { return ctx.db.count(db::Query(table)); }

    QString folder;
};

// Needs no firm, since splitting works on bytes alone. The cases cover both record ends: plain
// lines, and delivery-note records closed by the bytes 4 and 5.
TEST(ImportRecords, SplitsLinesAndDeliveryNoteRecords)
{
    // CR LF, a bare LF and a doubled CR each end one line, and the empty line at the end yields no
    // record.
    EXPECT_EQ(importRecords("a;1\r\nb;2\nc;3\r\r\n\r\n"), QStringList({"a;1", "b;2", "c;3"}));
    // A last line without a line end still counts when it is longer than two bytes; here three are
    // left.
    EXPECT_EQ(importRecords("x;1"), QStringList({"x;1"}));
    // Two bytes or fewer after the last line end are no line: the end-of-file mark of older writers.
    EXPECT_EQ(importRecords("a;1\r\n\x1a"), QStringList({"a;1"}));
    // The rule goes by length and not by content: two ordinary letters are dropped just like an
    // end-of-file mark.
    EXPECT_EQ(importRecords("a;1\r\nab"), QStringList({"a;1"}));
    EXPECT_EQ(importRecords(bytes(";KAB;Y;one;2\x04\x05\x1a"), RecordEnd::DeliveryNote), QStringList({";KAB;Y;one;2"}));
    // A line end directly before the mark is cut off the record, whereas one in the middle of the
    // text is kept, as the next case shows.
    EXPECT_EQ(importRecords(bytes(";KAB;Y;one;2;3;700000;\r\n\x04\x05"), RecordEnd::DeliveryNote),
              QStringList({";KAB;Y;one;2;3;700000;"}));
    // A delivery-note record may hold a line end in its text; a line end after the mark belongs to no record.
    const QByteArray notes = bytes("1;KAB;X;two\r\nlines;1\x04\x05\r\n;KAB;Y;one;2\x04\x05");
    EXPECT_EQ(importRecords(notes, RecordEnd::DeliveryNote), QStringList({"1;KAB;X;two\r\nlines;1", ";KAB;Y;one;2"}));
    // The records come back decoded: the single byte that cp1252 uses for the accented letter
    // becomes one character again.
    EXPECT_EQ(importRecords(cp1252::encode(u"caf\u00e9;1")), QStringList({u"caf\u00e9;1"_qs}));
}

TEST_F(TextImportTest, PeriodsAreSoughtFromTheNextYearDown)
{
    // A book year from July 2024 to June 2025, in its own twelve periods.
    for (int month = 0; month < 12; ++month) {
        // Month 0 is July 2024 and month 7 is February 2025, so the book year crosses into the
        // next calendar year and February becomes its period 8.
        const QDate first = QDate(2024, 7, 1).addMonths(month);
        ctx.db.insert(db::Row(pepx::table)
                          .set(pepx::pe_bkj, Decimal(2024))
                          .set(pepx::pe_per, Decimal(month + 1))
                          .set(pepx::pe_bda, first)
                          .set(pepx::pe_eda, first.addMonths(1).addDays(-1)));
    }
    // An opening period 0 before period 1 does not count among the places.
    ctx.db.insert(db::Row(pepx::table)
                      .set(pepx::pe_bkj, Decimal(2026))
                      .set(pepx::pe_per, Decimal(0))
                      .set(pepx::pe_bda, QDate(2025, 12, 31))
                      .set(pepx::pe_eda, QDate(2025, 12, 31)));
    // A date with the book year and period it must resolve to.
    struct Case {
        QDate date;
        int year, period;
    };
    for (const Case& c :
         std::vector<Case>{{{2026, 3, 14}, 2026, 3}, {{2025, 2, 1}, 2024, 8}, {{2024, 7, 31}, 2024, 1}}) {
        // For 1 February 2025 no book year 2025 exists, so the search has to reach 2024 and finds
        // period 8 there. 31 July 2024 shows that the last day belongs to its period. 14 March
        // 2026 would give 4 instead of 3 if the opening period took a place.
        const std::optional<ImportPeriod> found = importPeriod(ctx, c.date);
        ASSERT_TRUE(found) << c.date.toString().toStdString();
        EXPECT_EQ(found->year, c.year);
        EXPECT_EQ(found->period, c.period);
    }
    // August 2025 lies in the gap between the end of book year 2024 on 30 June and the opening
    // period of 2026; 2019 precedes every period, and the last date is null. Each must give no
    // period, not the nearest one.
    EXPECT_FALSE(importPeriod(ctx, {2025, 8, 1}));
    EXPECT_FALSE(importPeriod(ctx, {2019, 5, 1}));
    EXPECT_FALSE(importPeriod(ctx, {}));
}

// The first record updates the seeded customer, the second creates one. On the way the codes are
// padded to six digits, the quotes around "7" are removed and the spaces before NOORD are trimmed.
TEST_F(TextImportTest, CustomersChangeOnlyTheirListedFields)
{
    // The file closes with an end-of-file mark, which makes no customer.
    put("klanten.txt", lines({"42;  NOORD;Elektro Noord NV;Kaai 1;9000;Gent;BE;BE;0123456789;N;B;09 1;;;info@n.be;;",
                              "\"7\";ZUID;Zuid;Laan 2;2000;Antwerpen;BE;BE;;F;B;;;;;;"}) +
                           "\x1a");
    const TextImportResult result = importCustomers(ctx);
    EXPECT_TRUE(result.ok()) << result.notices.join("; ").toStdString();
    EXPECT_EQ(result.files, 1);
    // The seeded customer and 000007; a record made of the end-of-file mark would bring it to 3.
    EXPECT_EQ(count(klpx::table), 2);

    const db::Row kept = *ctx.db.find(klpx::tag::code, {QString("000042")});
    EXPECT_EQ(kept[klpx::kl_opv], "NOORD");
    EXPECT_EQ(kept[klpx::kl_nam], "Elektro Noord NV");
    EXPECT_EQ(kept[klpx::kl_email], "info@n.be");
    EXPECT_EQ(kept[klpx::kl_srt], "B");
    EXPECT_EQ(kept[klpx::kl_bvw], "30D"); // not listed: stays
    // The status is not in the file's record: the import sets it itself, along with the change
    // date. A new customer gets the run date as its creation date instead, checked below.
    EXPECT_EQ(kept[klpx::kl_klstatus], "G");
    EXPECT_EQ(kept[klpx::kl_datw], QDate(2026, 6, 15));
    const db::Row made = *ctx.db.find(klpx::tag::code, {QString("000007")});
    EXPECT_EQ(made[klpx::kl_wpl], "Antwerpen");
    EXPECT_EQ(made[klpx::kl_t], "F");
    EXPECT_EQ(made[klpx::kl_mnt], "EUR");
    EXPECT_EQ(made[klpx::kl_datc], QDate(2026, 6, 15));

    // The lock file stays behind after a run, so it belongs in the expected listing of an
    // otherwise emptied folder.
    EXPECT_EQ(filesIn(), QStringList({"intake.lock"}));
    // Customers are kept in hist under a fixed name, unlike delivery notes, which go to historiek
    // with a time stamp in front.
    EXPECT_EQ(filesIn("hist"), QStringList({"klanten_copy.txt"}));
}

TEST_F(TextImportTest, TwoUsersNeverTakeInTheSameFile)
{
    put("klanten.txt", lines({"5;VIJF;Vijf"}));
    // A second user on the same dossier, who therefore works on the same Import folder with a
    // context of his own.
    test::TestUser bob(firm, "BOB");
    {
        // While one run holds the folder, another waits a few seconds and then leaves the file alone.
        const std::optional<IntakeFolder> running = IntakeFolder::open(folder);
        // Holding this object is what keeps the folder locked. The braces end its life, and only
        // then can the run after them take the file.
        ASSERT_TRUE(running);
        const TextImportResult waited = importCustomers(bob.ctx);
        EXPECT_EQ(waited.files, 0);
        // Waiting in vain is reported as a notice, so a caller can tell it from a run that found
        // no file, which also returns 0 files.
        EXPECT_EQ(waited.notices.size(), 1);
        EXPECT_TRUE(QFile::exists(in("klanten.txt")));
    }
    EXPECT_EQ(importCustomers(bob.ctx).files, 1);
    // The file was already taken by the other user, so the same import finds nothing left to do.
    EXPECT_EQ(importCustomers(ctx).files, 0);
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {QString("000005")}, klpx::kl_nam), "Vijf");
}

TEST_F(TextImportTest, ALinkInTheImportFolderReadsNoFileFromElsewhere)
{
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath("private.txt"), lines({"6;ZES;Zes"}));
    // The target holds a valid customer line, so a count of 0 can only come from the link being
    // passed over and not from bad content.
    ASSERT_TRUE(QFile::link(elsewhere.filePath("private.txt"), in("klanten.txt")));
    EXPECT_EQ(importCustomers(ctx).files, 0);
    EXPECT_FALSE(ctx.db.exists(klpx::tag::code, {QString("000006")}));
    EXPECT_TRUE(QFileInfo(in("klanten.txt")).isSymLink()) << "the link stays as it was";
}

TEST_F(TextImportTest, DeliveryNotesEachMakeANoteWithItsFirstRecordAsFirstLine)
{
    // A record with an empty first field goes to this customer, padded to 000042. The record in
    // the second file names customer 7 itself and gets 000007, although no such customer was
    // seeded.
    ctx.sysvar.kldoorfact = "42";
    put("vznotas_a.txt", bytes(";KAB;XVB3G25;Kabel\r\n3 x 2,5;12,5;1,2345;700000;\x04\x05"
                               ";KAB;XVB3G15;Kabel 1,5;4;0,75;700000;1\x04\x05"));
    put("vznotas_b.txt", bytes("7;SCH;S1;Schakelaar;2;3;700100;;\x04\x05"));
    // The settle time is how long a file must stay unchanged before it is read. It is kept short
    // here because nobody is still writing.
    const TextImportResult result = importDeliveryNotes(ctx, {.settle = std::chrono::milliseconds(50)});
    EXPECT_TRUE(result.ok()) << result.notices.join("; ").toStdString();
    EXPECT_EQ(result.files, 2);

    const std::vector<db::Row> notes = ctx.db.rows(db::Query(f_hlpx::table).orderBy(f_hlpx::tag::code));
    ASSERT_EQ(notes.size(), 2u);
    const db::Row& first = notes[0];
    EXPECT_EQ(first[f_hlpx::hl_klt], "000042");
    EXPECT_EQ(first[f_hlpx::hl_naam], "Elektro Noord");
    EXPECT_EQ(first[f_hlpx::hl_oms], "DOORFACTURATIE");
    EXPECT_EQ(first[f_hlpx::hl_stbtw], "");
    EXPECT_EQ(first[f_hlpx::hl_stimp], "700000");
    EXPECT_EQ(notes[1][f_hlpx::hl_klt], "000007");
    EXPECT_NE(first[f_hlpx::hl_nrl], notes[1][f_hlpx::hl_nrl]);
    // One line per note, not per record: the three records of the two files make two notes, and
    // the further records of a note become details under its line.
    EXPECT_EQ(count(f_rlpx::table), 2);

    const std::vector<db::Row> details =
        ctx.db.rows(db::Query(f_dlpx::tag::code, {first[f_hlpx::hl_nrl]}).orderBy(f_dlpx::tag::code));
    ASSERT_EQ(details.size(), 2u);
    // Detail numbers go up in steps of 20, so the second record gets 000040.
    EXPECT_EQ(details[0][f_dlpx::dl_det], "000020");
    // The line end inside the description survives, because only the closing mark ends a record in
    // these files.
    EXPECT_EQ(details[0][f_dlpx::dl_oms], "Kabel\r\n3 x 2,5");
    EXPECT_EQ(details[0][f_dlpx::dl_aant], number("12.5"));
    EXPECT_EQ(details[0][f_dlpx::dl_vkp], number("1.2345"));
    EXPECT_EQ(details[0][f_dlpx::dl_btw], "3"); // the default VAT code
    EXPECT_EQ(details[1][f_dlpx::dl_det], "000040");
    EXPECT_EQ(details[1][f_dlpx::dl_btw], "1");
    // The key joins the note number, the line number 000020 and the detail number 000040. It must
    // agree with those three parts.
    EXPECT_EQ(details[1][f_dlpx::dl_key], first[f_hlpx::hl_nrl] + "000020000040");

    // The run time stands in front of the old name, with hyphens in place of colons, which Windows
    // does not allow in file names.
    EXPECT_EQ(filesIn("historiek"),
              QStringList({"2026-06-15T10-30-00_vznotas_a.txt", "2026-06-15T10-30-00_vznotas_b.txt"}));
    EXPECT_FALSE(QFile::exists(in("vznotas_a.txt")));
}

TEST_F(TextImportTest, ADeliveryNoteStillBeingWrittenStopsTheImport)
{
    put("vznotas_a.txt", bytes(";KAB;X;Kabel;1;1;700000;\x04\x05"));
    // The append comes 100 ms after the start, well inside the settle time of 400 ms below, so the
    // import sees the file change while it waits.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QFile file(in("vznotas_a.txt"));
        file.open(QIODevice::Append);
        file.write(bytes(";KAB;Y;Kabel;1;1;700000;\x04\x05"));
    });
    const TextImportResult result = importDeliveryNotes(ctx, {.settle = std::chrono::milliseconds(400)});
    // The thread must be joined before it goes out of scope, or the program would terminate. It
    // also makes sure the second record is complete before the next run reads the file.
    writer.join();
    EXPECT_EQ(result.files, 0);
    ASSERT_EQ(result.notices.size(), 1);
    // The record that was already complete is not taken either; otherwise the next run would meet
    // half a note already booked.
    EXPECT_EQ(count(f_hlpx::table), 0);
    EXPECT_TRUE(QFile::exists(in("vznotas_a.txt")));

    // The next run reads it whole.
    EXPECT_EQ(importDeliveryNotes(ctx, {.settle = std::chrono::milliseconds(20)}).files, 1);
    // Both records land as details of one note, which shows that the stopped run left nothing
    // behind.
    EXPECT_EQ(count(f_dlpx::table), 2);
}

// Adds VAT code 3 with account 451000. The VAT records in the files carry no account, so their
// booking has to find it through this row.
class InvoiceBookingTest : public TextImportTest {
protected:
    void SetUp() override
    {
        TextImportTest::SetUp();
        ctx.db.insert(db::Row(btwvk::table).set(btwvk::btwv_cod, "3").set(btwvk::btwv_rf1, "451000"));
    }

    // Rows of one journal only, which keeps invoices (VKF) apart from credit notes (VKN) when a
    // file holds both.
    std::vector<db::Row> bookings(const QString& journal)
    {
        return ctx.db.rows(db::Query(hipx::table).where(hipx::hi_afk == journal));
    }
};

// Invoice 1001 has goods of 150 and 50, VAT of 42 and a customer total of 242. Goods and VAT are
// booked negative and the customer positive, so -42 - 150 - 50 + 242 is 0. On credit note 2001 the
// signs turn round: 2.1 + 10 - 12.1 is 0 as well.
TEST_F(InvoiceBookingTest, AnInvoiceAndACreditNoteAreBookedWithTheirTotals)
{
    put("facturen.txt",
        lines({"B;;F;1001;14.03.2026;13.04.2026;42,00;2;3;", "T;000042;F;1001;14.03.2026;13.04.2026;150,00;3;3;700000",
               "T;000042;F;1001;14.03.2026;13.04.2026;50,00;4;3;700100",
               "K;000042;F;1001;14.03.2026;13.04.2026;242,00;1;2;", "B;;K;2001;20.03.2026;19.04.2026;2,10;2;3;",
               "T;000042;K;2001;20.03.2026;19.04.2026;10,00;3;3;700000",
               "K;000042;K;2001;20.03.2026;19.04.2026;12,10;5;2;"}) +
            "\x1a");
    const TextImportResult result = importInvoiceBookings(ctx);
    EXPECT_TRUE(result.ok()) << result.notices.join("; ").toStdString();

    const std::vector<db::Row> invoice = bookings("VKF");
    ASSERT_EQ(invoice.size(), 4u);
    EXPECT_EQ(invoice[0][hipx::hi_ark], "451000");
    EXPECT_EQ(invoice[0][hipx::hi_bbf], number("-42"));
    // A goods record takes its account from its own last field, not from the VAT code.
    EXPECT_EQ(invoice[1][hipx::hi_drk], "700000");
    EXPECT_EQ(invoice[1][hipx::hi_bbf], number("-150"));
    const db::Row& customer = invoice[3];
    EXPECT_EQ(customer[hipx::hi_cde], "K");
    EXPECT_EQ(customer[hipx::hi_ark], "400000");
    EXPECT_EQ(customer[hipx::hi_drk], "000042");
    EXPECT_EQ(customer[hipx::hi_bbf], number("242"));
    EXPECT_EQ(customer[hipx::hi_bvm], number("242"));
    // The customer record carries only the total of 242. Its goods amount is summed from the T
    // records, 150 + 50, and its VAT comes from the B record, so the import has to gather a whole
    // invoice before it can complete this row.
    EXPECT_EQ(customer[hipx::hi_zcf], number("200"));
    EXPECT_EQ(customer[hipx::hi_btw], number("42"));
    // Both customer records have 2 in their ninth field, but the value is kept only on the one
    // with line number 1; the credit note's stays empty.
    EXPECT_EQ(customer[hipx::hi_rvn2], number("2")); // its line number is 1
    EXPECT_EQ(customer[hipx::hi_bkj], Decimal(2026));
    EXPECT_EQ(customer[hipx::hi_per], Decimal(3));
    EXPECT_EQ(customer[hipx::hi_stn], Decimal(1001));
    EXPECT_EQ(customer[hipx::hi_vvd], QDate(2026, 4, 13));

    const std::vector<db::Row> credit = bookings("VKN");
    ASSERT_EQ(credit.size(), 3u);
    EXPECT_EQ(credit[0][hipx::hi_bbf], number("2.1"));
    EXPECT_EQ(credit[1][hipx::hi_bbf], number("10"));
    EXPECT_EQ(credit[2][hipx::hi_bbf], number("-12.1"));
    EXPECT_EQ(credit[2][hipx::hi_zcf], number("-10"));
    EXPECT_EQ(credit[2][hipx::hi_btw], number("-2.1"));
    EXPECT_EQ(credit[2][hipx::hi_rvn2], Decimal()); // its line number is 5

    const std::vector<db::Row> journal = ctx.db.rows(db::Query(hvkd::table).orderBy(hvkd::tag::code));
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0][hvkd::hv_afk], "VKF");
    // The journal stores the invoice number as six digits with leading zeros, while the booking
    // holds it as a number.
    EXPECT_EQ(journal[0][hvkd::hv_nr], "001001");
    EXPECT_EQ(journal[0][hvkd::hv_naam], "Elektro Noord");
    EXPECT_EQ(journal[0][hvkd::hv_totaal], number("242"));
    EXPECT_EQ(journal[1][hvkd::hv_totaal], number("-12.1"));
    // The credit note's total is negative in hv_totaal but positive in hv_fakw, so the two cannot
    // stand in for each other.
    EXPECT_EQ(journal[1][hvkd::hv_fakw], number("12.1"));
    EXPECT_EQ(filesIn("hist"), QStringList({"facturen.txt"}));
}

// Invoice 1001 is in order and only 1002 has a date outside the periods. Still no row of either
// may remain: a file is booked whole or not at all.
TEST_F(InvoiceBookingTest, ADateOutsideEveryPeriodRefusesTheWholeFile)
{
    const QByteArray content = lines({"T;000042;F;1001;14.03.2026;13.04.2026;150,00;3;3;700000",
                                      "K;000042;F;1001;14.03.2026;13.04.2026;150,00;1;0;",
                                      "T;000042;F;1002;14.03.2019;13.04.2019;10,00;3;3;700000"});
    put("facturen.txt", content);
    const TextImportResult result = importInvoiceBookings(ctx);
    EXPECT_EQ(result.files, 0);
    ASSERT_EQ(result.notices.size(), 1);
    EXPECT_THAT(result.notices[0].toStdString(), testing::HasSubstr("facturen.txt"));
    EXPECT_THAT(result.notices[0].toStdString(), testing::HasSubstr("14.03.2019"));
    EXPECT_EQ(count(hipx::table), 0);
    EXPECT_EQ(count(hvkd::table), 0);
    // Refusing also restores the file under its own name with its bytes unchanged, so it can be
    // corrected and offered again.
    EXPECT_EQ(readFile(in("facturen.txt")), content);
    // Run by itself, unattended, the refusal is in the error log as well.
    EXPECT_THAT(cp1252::decode(readFile(errorLogPath(ctx))).toStdString(), testing::HasSubstr("14.03.2019"));
}

TEST_F(InvoiceBookingTest, AFileIsReadOnceWhateverBrokeOffBefore)
{
    // The due date is empty in both records, which the import accepts.
    const QByteArray content =
        lines({"T;000042;F;1001;14.03.2026;;150,00;3;3;700000", "K;000042;F;1001;14.03.2026;;150,00;1;0;"});
    // A run that died before its commit left its claim: the next run reads it.
    put("facturen.txt.claimed.20260615090000000", content);
    // A claim is the file's name followed by ".claimed." and a stamp. Nothing records this one as
    // booked, so its content is still to be read.
    EXPECT_EQ(importInvoiceBookings(ctx).files, 1);
    EXPECT_EQ(count(hipx::table), 2);
    EXPECT_EQ(filesIn(), QStringList({"intake.lock"}));

    // One that died after its commit left a claim that is recorded: it is only finished.
    put("facturen.txt.claimed.20260615090000000", content);
    // Now the same claim is known as booked, so the run only clears it away: no file counted, no
    // notice and no extra rows.
    const TextImportResult again = importInvoiceBookings(ctx);
    EXPECT_EQ(again.files, 0);
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(count(hipx::table), 2);
    EXPECT_EQ(filesIn(), QStringList({"intake.lock"}));

    // The same invoices sent again as a new file are refused by their journal, whose numbers they take again.
    put("facturen.txt", content);
    // The content alone does not mark a file as done. Under its plain name it is treated as new,
    // and it is the invoice number already in the journal that stops it, with a notice and the
    // file left in place.
    const TextImportResult twice = importInvoiceBookings(ctx);
    EXPECT_EQ(twice.files, 0);
    ASSERT_EQ(twice.notices.size(), 1);
    EXPECT_EQ(count(hipx::table), 2);
    EXPECT_TRUE(QFile::exists(in("facturen.txt")));
}

// The second record has an invoice number of twelve digits, too long for its field. The first
// record is valid but must not stay booked without the rest.
TEST_F(InvoiceBookingTest, AValueThatNoFieldHoldsRefusesTheFile)
{
    const QByteArray content =
        lines({"T;000042;F;1001;14.03.2026;;150,00;3;3;700000", "K;000042;F;123456789012;14.03.2026;;150,00;1;0;"});
    put("facturen.txt", content);
    const TextImportResult result = importInvoiceBookings(ctx);
    EXPECT_EQ(result.files, 0);
    ASSERT_EQ(result.notices.size(), 1);
    EXPECT_THAT(result.notices[0].toStdString(), testing::HasSubstr("facturen.txt"));
    EXPECT_EQ(count(hipx::table), 0);
    EXPECT_EQ(readFile(in("facturen.txt")), content);
}

// Adds the customer, the journals and the surcharge of 10 percent for the French invoices, plus
// one article for the goods file to find. Journal FFR goes on the invoice made from goods, VFR on
// the ready-made accounting lines.
class FrenchInvoiceTest : public InvoiceBookingTest {
protected:
    void SetUp() override
    {
        InvoiceBookingTest::SetUp();
        ctx.sysvar.kldoorfact_frankrijk = "42";
        ctx.sysvar.doorfact_db_vkf_frankrijk1 = "FFR";
        ctx.sysvar.doorfact_db_vkf_frankrijk2 = "VFR";
        ctx.sysvar.doorfact_db_vkn_frankrijk2 = "NFR";
        ctx.sysvar.perdoorfact_fr = number("10");
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(f_arpx::ar_grc, "KAB")
                          .set(f_arpx::ar_cod, "XVB3G25")
                          .set(f_arpx::ar_omn, "Kabel XVB 3G2,5")
                          .set(f_arpx::ar_nve, "M")
                          .set(f_arpx::ar_akp, number("1.2345")));
    }
};

TEST_F(FrenchInvoiceTest, GoodsBecomeOneInvoiceAndMissingArticlesAreReported)
{
    put("facturen_france1.txt", lines({"L;;KAB;XVB3G25;;100", "K;;KAB;XVB3G25;;3", "L;;KAB;NOSUCH;;5"}));
    const TextImportResult result = importFrenchInvoices(ctx);
    // A notice does not mean a refusal here: the missing article is reported while the other two
    // records still become an invoice and the file is taken.
    ASSERT_EQ(result.notices.size(), 1);
    EXPECT_THAT(result.notices[0].toStdString(), testing::HasSubstr("NOSUCH"));

    const db::Row header = ctx.db.rows(db::Query(f_hfpx::table)).at(0);
    EXPECT_EQ(header[f_hfpx::hf_klt], "000042");
    EXPECT_EQ(header[f_hfpx::hf_oms], "DOORFACTURATIE FRANKRIJK");
    EXPECT_EQ(header[f_hfpx::hf_dagboek], "FFR");
    EXPECT_EQ(header[f_hfpx::hf_stbtw], "E");
    EXPECT_EQ(header[f_hfpx::hf_nr], "00000001");
    EXPECT_TRUE(ctx.db.exists(f_rfpx::tag::code, {QString("F"), header[f_hfpx::hf_nr], QString("000020")}));
    // From here on this variable hides the fixture's helper of the same name, so a further file in
    // this test would have to be built above it.
    const std::vector<db::Row> lines = ctx.db.rows(db::Query(f_dfpx::table).orderBy(f_dfpx::tag::code));
    ASSERT_EQ(lines.size(), 2u);
    // 1.2345 x 1.10 is 1.35795, rounded to 1.36.
    EXPECT_EQ(lines[0][f_dfpx::df_vkp], number("1.36")); // 1.2345 + 10 %, to two decimals
    EXPECT_EQ(lines[0][f_dfpx::df_aant], number("100"));
    // The K record counts as goods returned: its 3 becomes -3 on the same invoice, not a separate
    // credit note.
    EXPECT_EQ(lines[1][f_dfpx::df_aant], number("-3"));
    EXPECT_EQ(lines[1][f_dfpx::df_det], "000040");
    EXPECT_EQ(lines[1][f_dfpx::df_vke], "M");
    EXPECT_EQ(lines[1][f_dfpx::df_imp], "700468");
    // The goods that were not invoiced stay at hand.
    EXPECT_EQ(filesIn("hist"), QStringList({"2026-06-15T10-30-00_facturen_france1.txt"}));
    EXPECT_FALSE(QFile::exists(in("facturen_france1.txt")));
}

TEST_F(FrenchInvoiceTest, WithoutItsCustomerNothingIsWrittenAndTheFileStays)
{
    put("facturen_france1.txt", lines({"L;;KAB;XVB3G25;;100"}));
    // A customer that does not exist, and none at all, each named as it is.
    for (const auto& [setting, told] : {std::pair{"999", "000999"}, std::pair{"", "kldoorfact_frankrijk"}}) {
        // "999" is padded to 000999 and reported as a customer that is not there; with the setting
        // empty, the notice names the setting instead. The file is written once, so the second
        // round also proves that the first one left it in place.
        ctx.sysvar.kldoorfact_frankrijk = setting;
        const TextImportResult result = importFrenchInvoices(ctx);
        ASSERT_EQ(result.notices.size(), 1);
        EXPECT_THAT(result.notices[0].toStdString(), testing::HasSubstr(told));
        EXPECT_EQ(count(f_hfpx::table), 0);
        EXPECT_EQ(count(f_dfpx::table), 0);
        EXPECT_TRUE(QFile::exists(in("facturen_france1.txt")));
    }
}

TEST_F(FrenchInvoiceTest, TheAccountingLinesTakeTheFrenchAccounts)
{
    // The goods records end without an account and all but the customer record share line number
    // 9. Accounts and line numbers must therefore come from the import.
    put("facturen_france2.txt",
        lines({"B;;F;501;10.06.2026;;21,00;9;3;", "T;000042;F;501;10.06.2026;;60,00;9;3;",
               "T;000042;F;501;10.06.2026;;40,00;9;3;", "K;000042;F;501;10.06.2026;;121,00;1;2;"}));
    EXPECT_TRUE(importFrenchInvoices(ctx).ok());
    const std::vector<db::Row> rows = bookings("VFR");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][hipx::hi_ark], "498008");
    EXPECT_EQ(rows[0][hipx::hi_lnr], Decimal(2));
    EXPECT_EQ(rows[0][hipx::hi_cbtw], "G");
    EXPECT_EQ(rows[1][hipx::hi_ark], "700009"); // the customer's VAT kind is "U"
    EXPECT_EQ(rows[1][hipx::hi_lnr], Decimal(21));
    EXPECT_EQ(rows[2][hipx::hi_lnr], Decimal(22));
    EXPECT_EQ(rows[2][hipx::hi_cbtw], "E");
    // The sum of the two goods records, 60 + 40.
    EXPECT_EQ(rows[3][hipx::hi_zcf], number("100"));
    EXPECT_EQ(rows[3][hipx::hi_btw], number("21"));
    // Empty although the customer record has line number 1 and a 2 in its ninth field, which an
    // ordinary invoice booking would keep.
    EXPECT_EQ(rows[3][hipx::hi_rvn2], Decimal());
    EXPECT_FALSE(QFile::exists(in("facturen_france2.txt")));
}

TEST_F(TextImportTest, ArticlesTakeTheFilePricesButNotTheRunningFigures)
{
    // Supplier, stock figure and reservation are filled in beforehand to see which of them survive
    // the import.
    ctx.db.insert(db::Row(f_arpx::table)
                      .set(f_arpx::ar_grc, "KAB")
                      .set(f_arpx::ar_cod, "OLD")
                      .set(f_arpx::ar_omn, "Oud")
                      .set(f_arpx::ar_lev, "000009")
                      .set(f_arpx::ar_vor, number("5"))
                      .set(f_arpx::ar_ibo, number("2")));
    {
        // Each column has a name, a type, a width and, for numbers, the decimals. The enclosing
        // braces close the table before the import opens it.
        TableFile file = TableFile::create(in("artikels.dbf"),
                                           {{"AR_GRC", 'C', 3},
                                            {"AR_COD", 'C', 25},
                                            {"AR_OMN", 'C', 42},
                                            {"AR_AKPVV", 'N', 14, 4},
                                            {"AR_KORT", 'N', 5, 2},
                                            {"AR_AVKP1", 'N', 14, 4},
                                            {"AR_VOR", 'N', 13, 3},
                                            {"AR_IBO", 'N', 13, 3},
                                            {"AR_DVKTYPE", 'N', 1},
                                            {"AR_DVK1AKP", 'N', 5, 2},
                                            {"AR_RICHTPR", 'N', 14, 4}},
                                           QDate(2026, 6, 1));
        TableFile::Append append = file.append(QDate(2026, 6, 1));
        append.add(file.blank()
                       .set(u"ar_grc", "KAB")
                       .set(u"ar_cod", "OLD")
                       .set(u"ar_omn", "Nieuw")
                       .set(u"ar_akpvv", Decimal(100))
                       .set(u"ar_kort", Decimal(10))
                       .set(u"ar_avkp1", Decimal(150))
                       .set(u"ar_vor", Decimal(99))
                       .set(u"ar_ibo", Decimal(99))
                       .set(u"ar_dvktype", Decimal(1))
                       .set(u"ar_dvk1akp", Decimal(20))
                       .set(u"ar_richtpr", Decimal(199)));
        append.add(file.blank().set(u"ar_grc", "KAB").set(u"ar_cod", "NEW").set(u"ar_omn", "Nieuw artikel"));
        // The added rows are written to the table as one batch here, before the file goes out of
        // scope.
        append.commit();
    }
    const TextImportResult result = importArticles(ctx);
    EXPECT_TRUE(result.ok()) << result.notices.join("; ").toStdString();
    const db::Row old = *ctx.db.find(f_arpx::tag::arcod, {QString("KAB"), QString("OLD")});
    EXPECT_EQ(old[f_arpx::ar_omn], "Nieuw");
    // 100 less the discount of 10 percent is 90, and 20 percent on top makes 108. The discount is
    // then already in the price, so its own field ends empty.
    EXPECT_EQ(old[f_arpx::ar_akp], number("108"));
    EXPECT_EQ(old[f_arpx::ar_akpvv], number("108"));
    EXPECT_EQ(old[f_arpx::ar_kort], Decimal());
    EXPECT_EQ(old[f_arpx::ar_munt], "EUR");
    // The file calls this column ar_richtpr, as dBASE field names hold at most ten characters; the
    // import has to map it to the longer name.
    EXPECT_EQ(old[f_arpx::ar_richtprijs], number("199"));
    // Categories without a price of their own take that of category 1.
    EXPECT_EQ(old[f_arpx::ar_avkp5], number("150"));
    // What the file does not hold, and this dossier's running figures, stay.
    EXPECT_EQ(old[f_arpx::ar_lev], "000009");
    // The file offers 99 for both this and the next field, so 5 and 2 prove that these columns are
    // passed over on purpose.
    EXPECT_EQ(old[f_arpx::ar_vor], number("5"));
    EXPECT_EQ(old[f_arpx::ar_ibo], number("2"));
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::arcod, {QString("KAB"), QString("NEW")}, f_arpx::ar_omn), "Nieuw artikel");
    EXPECT_FALSE(QFile::exists(in("artikels.dbf")));
}

TEST_F(TextImportTest, APriceInACurrencyWithoutRateRefusesTheArticles)
{
    ctx.ms.ms_muntafk = "EUR";
    // The currency itself is known; only its rate is missing, and that is what the first run must
    // stumble on.
    ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, "000030").set(mntpx::mt_munt, "USD"));
    {
        TableFile file = TableFile::create(in("artikels.dbf"),
                                           {{"AR_GRC", 'C', 3},
                                            {"AR_COD", 'C', 25},
                                            {"AR_MUNT", 'C', 6},
                                            {"AR_AKPVV", 'N', 14, 4},
                                            {"AR_DVKTYPE", 'N', 1}},
                                           QDate(2026, 6, 1));
        TableFile::Append append = file.append(QDate(2026, 6, 1));
        append.add(file.blank()
                       .set(u"ar_grc", "KAB")
                       .set(u"ar_cod", "USD1")
                       .set(u"ar_munt", "000030")
                       .set(u"ar_akpvv", Decimal(110))
                       .set(u"ar_dvktype", Decimal(1)));
        append.commit();
    }
    // Taken as euros the price would be wrong: the file waits for the rate.
    const TextImportResult refused = importArticles(ctx);
    ASSERT_EQ(refused.notices.size(), 1);
    EXPECT_THAT(refused.notices[0].toStdString(), testing::HasSubstr("wisselkoers"));
    EXPECT_EQ(count(f_arpx::table), 0);
    EXPECT_TRUE(QFile::exists(in("artikels.dbf")));

    // The rate is dated two weeks before the run, so the import has to accept an earlier rate and
    // not only one of the day itself.
    ctx.db.insert(db::Row(koersen::table)
                      .set(koersen::ks_munt, "000030")
                      .set(koersen::ks_dat, QDate(2026, 6, 1))
                      .set(koersen::ks_coef2, number("1.1")));
    const TextImportResult taken = importArticles(ctx);
    EXPECT_TRUE(taken.ok()) << taken.notices.join("; ").toStdString();
    // The file's price is divided by the rate: 110 / 1.1 is 100 euros. The same file is used as in
    // the refused run.
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::arcod, {QString("KAB"), QString("USD1")}, f_arpx::ar_akp), number("100"));
}

TEST_F(TextImportTest, AnotherDossierOpensOnlyByNameAndForWhomMayCommandThere)
{
    // A second dossier beside the first, with its own data; the customer entered there is how the
    // test recognises it later.
    test::TestFirm other(firm, "B.DOS");
    {
        test::TestUser there(other, "ANN");
        there.ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000100").set(klpx::kl_nam, "In B"));
    }
    EXPECT_FALSE(OtherDossier::open(ctx, "B.DOS").dossier); // no right there
    // A path, an unknown dossier and an empty name must all be refused, so a name can never lead
    // out of the installation's own list.
    for (const char* name : {"../B.DOS", "NOSUCH.DOS", ""})
        EXPECT_FALSE(OtherDossier::open(ctx, name).dossier) << name;
    // With this flag set the user may command in the other dossier too, so the same call now
    // succeeds.
    ctx.appl.kiv = true;
    // The short name "b" is enough: case does not matter and the extension is added, giving B.DOS.
    OtherDossier::Opened opened = OtherDossier::open(ctx, "b");
    ASSERT_TRUE(opened.dossier) << opened.message.toStdString();
    // The context belongs to the opened dossier, so this reference is valid only as long as that
    // object lives.
    Context& b = opened.dossier->context();
    EXPECT_EQ(b.appl.dossier, "B.DOS");
    EXPECT_EQ(b.db.lookup(klpx::tag::code, {QString("000100")}, klpx::kl_nam), "In B");
    EXPECT_FALSE(b.db.exists(klpx::tag::code, {QString("000042")}));

    // The imports then run on that dossier's own folder.
    QDir().mkpath(QDir(b.appl.progdir).filePath("Import"));
    writeFile(QDir(b.appl.progdir).filePath("Import/klanten.txt"), "5;VIJF;Vijf\r\n");
    EXPECT_EQ(importAll(b, {.settle = std::chrono::milliseconds(10)}).files, 1);
    EXPECT_TRUE(b.db.exists(klpx::tag::code, {QString("000005")}));
    // The customer must not turn up in the caller's own dossier, which would mean the import had
    // used the wrong context.
    EXPECT_FALSE(ctx.db.exists(klpx::tag::code, {QString("000005")}));

    // A server that its folder names and the installation does not is refused, naming the file.
    test::TestFirm third(firm, "C.DOS");
    const QString named = third.dossier().dataFolder() + "/halvon.postgres";
    writeFile(named, "host=relay.example dbname=firma user=orbelin\nroles=firma\n");
    const OtherDossier::Opened refused = OtherDossier::open(ctx, "C.DOS");
    EXPECT_FALSE(refused.dossier);
    // The path is compared with the platform's own separators, the form in which the message shows
    // it.
    EXPECT_TRUE(refused.message.contains(QDir::toNativeSeparators(named))) << refused.message.toStdString();
}

} // namespace
} // namespace orbelin
