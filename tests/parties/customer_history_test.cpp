/*
 * Tests a customer's five-year turnover table and the search through his invoice history. The
 * fixture writes journal lines, and history lines with their document header, straight into the
 * database; the tests then call the read functions and compare with sums worked out by hand. Both
 * tests mix in rows of another customer, and the turnover test also a purchase journal line and
 * one with another party code, which the results must leave out. Two counters number successive
 * rows.
 */
#include "parties/customer_history.h"

#include "core/keyed_rows.h"
#include "parties/party_figures.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/hipx.h"
#include "schema/pepx.h"
#include "support/firm/firm.h"

namespace orbelin::test {

namespace {

class CustomerHistoryTest : public FirmTest {
protected:
    /// A customer line of the sales journal, or of another journal type.
    void book(const QString& kind, Decimal amount, QDate date, const QString& party = "000042",
              const QString& type = "V", const QString& code = "K")
    {
        using namespace hipx;
        // The book year follows the date, while the period is 1 whatever the month. The turnover
        // test relies on that: its currency row covers period 1 of 2022 and so reaches the
        // bookings of February and March.
        db::Row line = rowWithKey(tag::kaljaar, {code, party, date});
        line.set(hi_bkj, date.year()).set(hi_per, 1).set(hi_bnr, ++m_booking).set(hi_typ, type).set(hi_dok, kind);
        ctx.db.insert(line.set(hi_bbf, amount).set(hi_zcf, amount));
    }

    /// A line of the invoice history: quantity, price and discount.
    void invoiced(const QString& document, QDate date, const QString& article, const QString& description,
                  Decimal quantity, Decimal price, Decimal discount = 0, const QString& customer = "000042")
    {
        using namespace f_fhpx;
        // F00000011 splits into F and 00000011. The line number runs on over all documents, padded
        // to six digits (000001, 000002), so lines keep the order of the calls.
        db::Row line = rowWithKey(
            tag::code, {document.left(1), document.mid(1), "000020", QString::number(++m_line).rightJustified(6, '0')});
        line.set(fh_klt, customer).set(fh_dat, date).set(fh_art, article).set(fh_oms, description);
        ctx.db.insert(line.set(fh_aan, quantity).set(fh_ehc, "ST").set(fh_bedbf, price).set(fh_kor, discount));
        // The first line of a document also makes its header, with that line's customer and date;
        // later lines find it and must not insert the same key again.
        if (ctx.db.find(f_fhhpx::tag::code, {document.left(1), document.mid(1)}))
            return;
        ctx.db.insert(rowWithKey(f_fhhpx::tag::code, {document.left(1), document.mid(1)})
                          .set(f_fhhpx::fhh_klt, customer)
                          .set(f_fhhpx::fhh_dat, date));
    }

    // Gives number/article for each line in the order found. The document letter is left out, so
    // K00000003 shows as 00000003.
    static QStringList numbers(const SalesHistory& history)
    {
        QStringList shown;
        for (const db::Row& line : history.lines)
            shown << line[f_fhpx::fh_nrf].trimmed() + '/' + line[f_fhpx::fh_art].trimmed();
        return shown;
    }

    // A default argument cannot use a non-static member, so book and invoiced repeat this number
    // as a literal.
    const QString customer = "000042";
    int m_booking = 0;
    int m_line = 0;
};

} // namespace

TEST_F(CustomerHistoryTest, TurnoverTableSplitsFiveYearsInOneRead)
{
    // Marks period 1 of 2022 as not in euro, so its amounts are divided by 40.3399: 4034 francs
    // become 100.00, and the two bookings 200. Without this row they would count as 8068 euro.
    ctx.db.insert(rowWithKey(pepx::tag::code, {2022, 1}).set(pepx::pe_euro, false));
    book("F", 1000, {2026, 3, 1});
    book("K", -50, {2026, 12, 31});
    book("K", -30, {2025, 1, 1});
    book("F", 400, {2024, 6, 1});
    book("F", 4034, {2022, 2, 1}); // each 100.0003 euro, so 100.00
    book("F", 4034, {2022, 3, 1});
    book("F", 7, {2021, 12, 31});                // older than the table
    book("F", 500, {2026, 4, 1}, "000043");      // another customer
    book("F", 600, {2026, 4, 1}, customer, "A"); // a purchase journal
    book("F", 700, {2026, 4, 1}, customer, "V", "L");

    // Read just before the call, so the difference is what turnoverTable alone sends. The calls of
    // Omzet_Per_Klant come later, outside the measurement.
    const auto read = ctx.db.activity().statements;
    const std::array<TurnoverYear, 5> table = turnoverTable(ctx, customer);
    EXPECT_EQ(ctx.db.activity().statements - read, 1);

    struct Expected {
        int year;
        Decimal total, invoices, creditNotes, share;
    };
    // The share is the credit notes as a percentage of the invoices: 50 on 1000 gives 5. With
    // credit notes but no invoices, as in 2025, it is 100, and without credit notes 0, so an empty
    // year needs no division by zero.
    const Expected expected[]{{2026, 950, 1000, -50, 5},
                              {2025, -30, 0, -30, 100},
                              {2024, 400, 400, 0, 0},
                              {2023, 0, 0, 0, 0},
                              {2022, 200, 200, 0, 0}};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(expected[row].year);
        EXPECT_EQ(table[row].year, expected[row].year);
        EXPECT_EQ(table[row].total, expected[row].total);
        EXPECT_EQ(table[row].invoices, expected[row].invoices);
        EXPECT_EQ(table[row].creditNotes, expected[row].creditNotes);
        EXPECT_EQ(table[row].creditShare, expected[row].share);
        EXPECT_EQ(table[row].total, Omzet_Per_Klant(ctx, customer, expected[row].year));
    }
}

TEST_F(CustomerHistoryTest, HistoryChoosesADocumentAndFiltersAnywhereInDescriptionOrArticle)
{
    invoiced("F00000011", {2026, 1, 10}, "KABEL3", "Draad 2,5", 10, 2, 0);
    invoiced("F00000011", {2026, 1, 10}, "BUIS16", "Buis 16 mm grijs", 4, 1.25_d);
    invoiced("F00000012", {2026, 5, 2}, "XVB3G", "Xvb-kabel 3G2,5", 100, 1.1_d, 10);
    invoiced("F00000012", {2026, 5, 2}, "DOOS", "Inbouwdoos 100%", 3, 3);
    invoiced("K00000003", {2026, 5, 20}, "XVB3G", "Xvb-kabel 3G2,5", -5, 1.1_d, 10);
    invoiced("F00000099", {2026, 6, 1}, "KABEL3", "Draad 2,5", 1, 2, 0, "000043");

    // Newest document first, and within a document the lines as entered, not sorted by article:
    // XVB3G comes before DOOS.
    SalesHistory all = salesHistory(ctx, {.customer = customer});
    EXPECT_EQ(numbers(all),
              QStringList({"00000003/XVB3G", "00000012/XVB3G", "00000012/DOOS", "00000011/KABEL3", "00000011/BUIS16"}));
    // 99.0000 - 4.9500 + 9 + 20 + 5: quantity times the shown price, whatever the unit.
    EXPECT_EQ(all.total, 128.05_d);
    // 1.1 less 10 percent discount.
    EXPECT_EQ(historyLinePrice(all.lines[0]), 0.99_d);

    struct Case {
        QString document, filter;
        QStringList lines;
    };
    // The filter is trimmed and ignores case: kabel finds Xvb-kabel in a description and KABEL3 as
    // an article. A question mark stands for one character, so b?is finds Buis. An underscore,
    // which in SQL's LIKE would match any character, finds nothing here. Document and filter
    // narrow the result together.
    const Case cases[]{
        {"", " kabel ", {"00000003/XVB3G", "00000012/XVB3G", "00000011/KABEL3"}},
        {"F00000011", "kabel", {"00000011/KABEL3"}},
        {"F00000012", "", {"00000012/XVB3G", "00000012/DOOS"}},
        {"", "b?is", {"00000011/BUIS16"}},
        {"", "0%", {"00000012/DOOS"}}, // only * and ? are wildcards
        {"", "_", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE((test.document + " " + test.filter).toStdString());
        EXPECT_EQ(numbers(salesHistory(ctx, {customer, test.document, test.filter})), test.lines);
    }
    // The total follows the filter: 10 times 2 for KABEL3, without the 5 of BUIS16 on the same
    // invoice.
    EXPECT_EQ(salesHistory(ctx, {customer, "F00000011", "kabel"}).total, 20);

    const SalesHistory none = salesHistory(ctx, {.customer = "000044"});
    EXPECT_TRUE(none.lines.isEmpty());
    EXPECT_EQ(none.total, 0);

    // Five lines make three documents, newest first, and here the letter is part of the number.
    const std::vector<HistoryDocument> documents = historyDocuments(ctx, customer);
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[0].document, "K00000003");
    EXPECT_EQ(documents[2].document, "F00000011");
    EXPECT_EQ(documents[2].date, QDate(2026, 1, 10));
}

} // namespace orbelin::test
