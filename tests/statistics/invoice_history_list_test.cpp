/*
 * Stores a handful of customers, articles, headers and lines, asks invoiceHistory for them under
 * different selections, and checks which rows come back, in what order and with which columns. The
 * fixture's document() writes a header and remembers its date and customer for line() to fill in,
 * so a header is stored before its lines. Results become maps keyed by column name, which lets a
 * test read a value without knowing its position. Two tests add lines on top of the common stock
 * and then filter or select around it.
 */
#include "platform/db/database.h"
#include "platform/report/library.h"
#include "platform/report/plan.h"
#include "platform/report/rows.h"
#include "schema/f_arpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/klpx.h"
#include "statistics/invoice_history_list.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_fhpx;

// SetUp stores eight lines: six of group KAB and two of LMP. The counts of 6 in the tests below
// follow from that, so a line added there changes them.
class InvoiceHistoryList : public FirmTest {
protected:
    void SetUp() override
    {
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_nam, "Elektro Peeters"));
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(f_arpx::ar_grc, "KAB")
                          .set(f_arpx::ar_cod, "XVB3G25")
                          .set(f_arpx::ar_fabcode, "NX-325"));
        document("F", "00000010", "000001", QDate(2026, 6, 1), "PJ000001");
        line("F", "00000010", "000040", "000020", "KAB", "XVB3G25");
        // Sections and line codes run in opposite directions here: code 000020 sits in section
        // 000040, code 000040 in section 000020. A sort by section first would put code 000040 on
        // top, so the expected 20, 40, 60 holds only when the line code decides.
        line("F", "00000010", "000020", "000040", "KAB", "XVB3G15");
        line("F", "00000010", "000020", "000060", "LMP", "TL58");
        // Same customer and same day as invoice 00000010. The lower number would put this one
        // first, so its place after the invoice shows that kind is compared before number.
        document("K", "00000003", "000001", QDate(2026, 6, 1));
        line("K", "00000003", "000020", "000020", "KAB", "XVB3G25");
        document("F", "00000011", "000001", QDate(2026, 6, 10));
        line("F", "00000011", "000020", "000020", "LMP", "TL58");
        // Dated before the 2025-06-15 that some cases start from, so it can only appear where a
        // selection gives no start date.
        document("F", "00000004", "000001", QDate(2025, 1, 5));
        line("F", "00000004", "000020", "000020", "KAB", "XVB3G25");
        // A customer that no longer exists, and a line without its header.
        document("F", "00000012", "000009", QDate(2026, 6, 2));
        line("F", "00000012", "000020", "000020", "KAB", "GONE");
        // No header was stored for this number, so the customer and date are passed in; the
        // remembered ones would be empty.
        line("F", "00000099", "000020", "000020", "KAB", "XVB3G25", "000001", QDate(2026, 6, 3));
    }

    void document(const QString& kind, const QString& number, const QString& customer, QDate day,
                  const QString& project = {})
    {
        using namespace f_fhhpx;
        ctx.db.insert(db::Row(f_fhhpx::table)
                          .set(fhh_doc, kind)
                          .set(fhh_nr, number)
                          .set(fhh_klt, customer)
                          .set(fhh_dat, day)
                          .set(fhh_pj, project));
        // The key joins kind and number, as in "F00000010", which keeps an invoice and a credit
        // note with the same number apart.
        m_days[kind + number] = day;
        m_customers[kind + number] = customer;
    }

    // A customer or date left out is taken from the header stored under the same kind and number.
    // For an unknown document the map lookup adds an empty entry, so the line gets an empty
    // customer or an invalid date; the sorting test relies on this to store lines without a date.
    void line(const QString& kind, const QString& number, const QString& section, const QString& code,
              const QString& group, const QString& article, const QString& customer = {}, QDate day = {})
    {
        ctx.db.insert(db::Row(f_fhpx::table)
                          .set(fh_dok, kind)
                          .set(fh_nrf, number)
                          .set(fh_rnr, section)
                          .set(fh_det, code)
                          .set(fh_klt, customer.isEmpty() ? m_customers[kind + number] : customer)
                          .set(fh_dat, day.isValid() ? day : m_days[kind + number])
                          .set(fh_gro, group)
                          .set(fh_art, article)
                          .set(fh_aan, 1));
    }

    /// Kind, number and line code of each row, in the list's order.
    QStringList listed(const InvoiceHistorySelection& selection)
    {
        // Gives texts such as "F00000010/000040", so one comparison of string lists checks both
        // the selection and the order.
        QStringList rows;
        for (const Named& row : namedRows(invoiceHistory(ctx.db, selection)))
            rows << row.at("fh_dok").text() + row.at("fh_nrf").text() + '/' + row.at("fh_det").text();
        return rows;
    }

    using Named = std::map<QString, Value>;
    /// Each row's values by the names of their columns.
    static std::vector<Named> namedRows(const report::Rows& rows)
    {
        std::vector<Named> named;
        report::Values values;
        // The reader keeps its own position and returns false after the last row. It refills the
        // same values object on each call, so the values are copied into the map before the next
        // read.
        for (auto read = rows.read(); read(values);) {
            Named& row = named.emplace_back();
            for (size_t column = 0; column < values.size(); ++column)
                row[rows.columns()[column].name] = values[column];
        }
        return named;
    }

    std::map<QString, QDate> m_days;
    std::map<QString, QString> m_customers;
};

TEST_F(InvoiceHistoryList, ListTheLinesThatPassTheSelectionNewestFirstPerCustomer)
{
    struct Case {
        const char* name;
        InvoiceHistorySelection selection;
        QStringList expected;
    };
    const QDate from(2025, 6, 15);
    // Fields that a case does not name keep the defaults of the selection. Comparing whole lists
    // means that an extra row fails a case just as a missing or misplaced one does.
    const std::vector<Case> cases{
        {"the last year of one customer: by date, newest first, then kind, number and line code across sections",
         {.from = from, .customer = "000001"},
         {"F00000011/000020", "F00000099/000020", "F00000010/000020", "F00000010/000040", "F00000010/000060",
          "K00000003/000020"}},
        {"an emptied date lets every line through",
         {.customer = "000001", .kinds = HistoryKinds::CreditNotes},
         {"K00000003/000020"}},
        {"a group without an article takes the whole group",
         {.from = from, .customer = "000001", .group = "LMP"},
         {"F00000011/000020", "F00000010/000060"}},
        {"an article takes exactly that group and article",
         {.group = "KAB", .article = "XVB3G25"},
         {"F00000099/000020", "F00000010/000020", "K00000003/000020", "F00000004/000020"}},
        {"one document", {.kind = "K", .number = "00000003"}, {"K00000003/000020"}},
        {"a credit note's number with only invoices gives nothing",
         {.kind = "K", .number = "00000003", .kinds = HistoryKinds::Invoices},
         {}},
        {"a project drops the lines without a header",
         {.project = "PJ000001"},
         {"F00000010/000020", "F00000010/000040", "F00000010/000060"}},
        {"a customer that is gone still lists", {.customer = "000009"}, {"F00000012/000020"}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(listed(item.selection), item.expected);
    }
}

TEST_F(InvoiceHistoryList, EachLineCarriesItsCustomerArticleAndProject)
{
    // The six KAB lines include one without a customer record and one without a header, so the
    // count also shows that a failed lookup does not drop a row.
    const std::vector<Named> rows = namedRows(invoiceHistory(ctx.db, {.group = "KAB"}));
    ASSERT_EQ(rows.size(), 6u);
    // Kind is not compared, which works because no two documents in this stock share a number. The
    // pair asked for has to be among the rows, since the found position is dereferenced directly.
    const auto of = [&](const QString& number, const QString& article) {
        return *std::ranges::find_if(
            rows, [&](const Named& row) { return row.at("fh_nrf") == number && row.at("fh_art") == article; });
    };
    EXPECT_EQ(of("00000010", "XVB3G25").at("kl_nam"), "Elektro Peeters");
    EXPECT_EQ(of("00000010", "XVB3G25").at("ar_fabcode"), "NX-325");
    EXPECT_EQ(of("00000010", "XVB3G25").at("fhh_pj"), "PJ000001");
    EXPECT_EQ(of("00000010", "XVB3G25").at("fh_aan"), Value(1));
    EXPECT_EQ(of("00000010", "XVB3G25").at("fh_dat"), QDate(2026, 6, 1));
    // Customer 000009 and article GONE have no record of their own: the line stays in the list and
    // the looked-up columns are empty texts.
    EXPECT_EQ(of("00000012", "GONE").at("kl_nam"), "");
    EXPECT_EQ(of("00000012", "GONE").at("ar_fabcode"), "");
    EXPECT_EQ(of("00000099", "XVB3G25").at("fhh_pj"), "");
}

// The engine no longer sorts the lines, so the list's own order must be the one it gave: texts by code point (not
// by a language's rules), the empty date after every other under "newest first", and lines alike in every key (a
// programming row beside the line it programs) as they were stored.
TEST_F(InvoiceHistoryList, SortsAsTheEngineDid)
{
    // By code point Z is 90, a is 97 and É is 201, giving Z1, a1, É1. Language rules would put Z
    // last. The escape takes exactly four hexadecimal digits, so the final 1 is a separate
    // character.
    for (const char* customer : {"a1", "\u00c91", "Z1"}) {
        document("F", QString("2000") + customer, customer, QDate(2026, 1, 1));
        line("F", QString("2000") + customer, "000020", "000020", "KAB", "XVB3G25");
    }
    // These three lines agree in customer, date, kind, number and line code; the date is empty
    // because no header 20001111 exists. THIRD has the lowest section and still comes last, so the
    // section plays no part and the stored order decides.
    line("F", "20001111", "000020", "000020", "KAB", "FIRST", "a1", {});
    line("F", "20001111", "000020", "000020", "KAB", "SECOND", "a1", {});
    line("F", "20001111", "000010", "000020", "KAB", "THIRD", "a1", {});
    QStringList order;
    // Only two columns are requested, and date, kind and number are not among them, yet the rows
    // must still be sorted by those. The condition below leaves out the customers stored by SetUp.
    for (const Named& row : namedRows(invoiceHistory(ctx.db, {.group = "KAB"}, {"fh_klt", "fh_art"})))
        if (row.at("fh_klt").text() != "000001" && row.at("fh_klt").text() != "000009")
            order << row.at("fh_klt").text() + ' ' + row.at("fh_art").text();
    EXPECT_EQ(order, QStringList({"Z1 XVB3G25", "a1 XVB3G25", "a1 FIRST", "a1 SECOND", "a1 THIRD",
                                  QString::fromUtf8("\u00c91 XVB3G25")}));
}

// A long list reads every article once rather than through the engine for each line: each line still finds its own.
TEST_F(InvoiceHistoryList, ALongListFindsTheArticleOfEachLine)
{
    std::vector<db::Row> lines;
    // Makes 201 invoices of 100 lines, numbered 00050000 to 00050200, with line codes 000000 to
    // 000099. One line in three names an article that has no record.
    for (int at = 0; at < 20'100; ++at)
        lines.push_back(db::Row(f_fhpx::table)
                            .set(fh_dok, "F")
                            .set(fh_nrf, QString("%1").arg(at / 100 + 50'000, 8, 10, QChar('0')))
                            .set(fh_det, QString("%1").arg(at % 100, 6, 10, QChar('0')))
                            .set(fh_klt, "000005")
                            .set(fh_dat, QDate(2026, 5, 1))
                            .set(fh_gro, "KAB")
                            .set(fh_art, at % 3 == 0 ? "GONE" : "XVB3G25"));
    ctx.db.insertAll(lines);
    const std::vector<Named> rows = namedRows(invoiceHistory(ctx.db, {.customer = "000005"}, {"fh_art", "ar_fabcode"}));
    ASSERT_EQ(rows.size(), lines.size());
    qsizetype found = 0;
    for (const Named& row : rows) {
        const bool gone = row.at("fh_art") == "GONE";
        // An assertion that stops at the first wrong row keeps one mistake from printing thousands
        // of failures.
        ASSERT_EQ(row.at("ar_fabcode"), gone ? "" : "NX-325") << row.at("fh_art").text().toStdString();
        found += !gone;
    }
    // Of 20,100 lines, 6,700 have an index divisible by 3 and name GONE, which leaves 13,400. The
    // count guards against a result in which one sort of line is missing.
    EXPECT_EQ(found, 13'400);
}

TEST_F(InvoiceHistoryList, ItsLayoutGetsTheFieldsItNamesWithTheirValues)
{
    const report::Rows all = invoiceHistory(ctx.db, {.group = "KAB"});
    // The plan collects the field names that the layout uses, and those names then limit the
    // columns of the second list.
    const QSet<QString> names = report::Plan(report::Library().load("histor"), nullptr, {}).names;
    const report::Rows some = invoiceHistory(ctx.db, {.group = "KAB"}, names);
    ASSERT_LT(some.columns().size(), 20u);
    QStringList named;
    for (const report::Column& column : some.columns())
        named << column.name;
    for (const char* name : {"fh_klt", "kl_nam", "fh_dat", "fh_nrf", "fh_bedbf", "fh_ehc", "fh_kor", "ar_fabcode"})
        EXPECT_TRUE(named.contains(name)) << name;

    // Each value stays what the whole row holds under its name, in the same order of rows.
    report::Values whole, narrow;
    // Both lists are read in step, one row from each per turn, so a difference in order shows up
    // as differing values.
    auto readAll = all.read();
    auto readSome = some.read();
    int rows = 0;
    while (readSome(narrow)) {
        ASSERT_TRUE(readAll(whole));
        for (size_t column = 0; column < some.columns().size(); ++column) {
            // A column's position differs between the narrow and the whole list, so its index in
            // the whole row is looked up by name.
            const auto in = std::ranges::find(all.columns(), some.columns()[column].name, &report::Column::name);
            EXPECT_EQ(narrow[column], whole[size_t(in - all.columns().begin())])
                << some.columns()[column].name.toStdString();
        }
        ++rows;
    }
    // The narrow list has ended here; the whole one must end at the same point, or the narrow one
    // has lost rows.
    EXPECT_FALSE(readAll(whole));
    EXPECT_EQ(rows, 6);

    // A name that qualifies its table, and a layout that may read any name.
    EXPECT_EQ(invoiceHistory(ctx.db, {.group = "KAB"}, {"klpx.kl_nam"}).columns().size(), 1u);
    // The star brings in the whole set of columns, even beside a name that would narrow it.
    EXPECT_EQ(invoiceHistory(ctx.db, {.group = "KAB"}, {"fh_nrf", "*"}).columns().size(), all.columns().size());
}

} // namespace
} // namespace orbelin::test
