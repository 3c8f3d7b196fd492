/*
 * Checks how the net value of one invoice is split over Intrastat lines and how those lines reach
 * the database. Each test adds lines to the shared IntrastatLines and passes them with the invoice
 * to the functions under test. These compute the balance, propose values, refuse incomplete lines,
 * store the complete ones and choose the flow. Only storing writes to the intra table, which
 * stored() reads back.
 */
#include "finance/intrastat_lines.h"
#include "platform/db/database.h"
#include "schema/intra.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

class IntrastatSplit : public EmptyFirmTest {
protected:
    // PerFak has a fraction on purpose: storing must reduce 3.4 to period 3.
    IntrastatInvoice invoice{.Lev = "000042",
                             .Naam = "ELEKTRO GMBH",
                             .Net = 1000,
                             .NrFak = 123,
                             .PerFak = 3.4_d,
                             .DatFak = QDate(2026, 3, 12),
                             .Cur_Bkj = 2026,
                             .Cur_Afk = "VK1",
                             .Cur_Typ = "V",
                             .flow = "V"};
    IntrastatLines lines;

    // Adds a line with a fixed net weight of 250 and returns the row held by the lines, so a test
    // can chain further values onto it.
    db::Row& line(const QString& country, const QString& code, const Decimal& value)
    {
        return lines.addLine()
            .setValue(lines.herk, country)
            .setValue(lines.code, code)
            .setValue(lines.fakw, value)
            .setValue(lines.netto, 250);
    }
    // Sorts by line number alone. That order is fixed after one split, but rows of a repeated
    // split share their numbers.
    std::vector<db::Row> stored() { return ctx.db.rows(db::Query(intra::table).orderBy({intra::in_lnr})); }
};

TEST_F(IntrastatSplit, TheBalanceIsWhatTheLinesLeaveOfTheNetValue)
{
    EXPECT_EQ(intrastatBalance(invoice, lines), 1000_d);
    line("DE", "85444991", 600);
    line("DE", "85444991", 300);
    // 1000 - 600 - 300 leaves 100. The next line of 250 would bring it to -150, which is reported
    // as 0.
    EXPECT_EQ(intrastatBalance(invoice, lines), 100_d);
    line("NL", "85365011", 250);
    EXPECT_EQ(intrastatBalance(invoice, lines), 0_d) << "never below 0";

    invoice.Net = -1234.56_d;
    // The shown value drops the sign and rounds to whole units, so the sign has to be asked for
    // separately with isNegativeInvoice.
    EXPECT_EQ(shownNetValue(invoice), 1235_d);
    EXPECT_TRUE(isNegativeInvoice(invoice));
}

TEST_F(IntrastatSplit, AnEmptyLineIsOfferedTheBalanceAndTheCountryBeforeIt)
{
    // 1000 - 600.4 leaves 399.6, offered unrounded while the last argument is false and as 400
    // once it is true.
    line("DE", "85444991", 600.4_d);
    db::Row& next = lines.addLine();
    proposeIntrastatLine(invoice, lines, next, "DE", false);
    EXPECT_EQ(next.value(lines.fakw), Value(399.6_d)) << "the first proposal as it stands";
    EXPECT_EQ(next.value(lines.herk), Value("DE"));

    // A value of 0 makes the line count as not filled in, so it gets a new proposal. The country
    // is judged on its own and NL is kept.
    next.setValue(lines.fakw, 0).setValue(lines.herk, "NL");
    proposeIntrastatLine(invoice, lines, next, "DE", true);
    EXPECT_EQ(next.value(lines.fakw), Value(400_d)) << "after a confirmed line in whole units";
    EXPECT_EQ(next.value(lines.herk), Value("NL")) << "a chosen country stays";

    next.setValue(lines.fakw, 150);
    proposeIntrastatLine(invoice, lines, next, "DE", true);
    EXPECT_EQ(next.value(lines.fakw), Value(150_d)) << "a typed value stays";
}

TEST_F(IntrastatSplit, NumberTheLinesInStepsOfTwentyWithTheUsualTransportAndNature)
{
    line("DE", "85444991", 600);
    // After the removal the next line gets 000020 again: numbering follows the lines that are
    // present, not a counter that only goes up.
    lines.rows.remove(0);
    line("DE", "85444991", 600);
    line("DE", "85444991", 400);
    EXPECT_EQ(lines.rows[0].value(lines.lnr), Value("000020"));
    EXPECT_EQ(lines.rows[1].value(lines.lnr), Value("000040"));
    EXPECT_EQ(lines.rows[1].value(lines.vervoer), Value("3"));
    EXPECT_EQ(lines.rows[1].value(lines.aard), Value("1"));
}

TEST_F(IntrastatSplit, ALineWithAValueNeedsACountryAndAGoodsCode)
{
    // Both fields are missing here, and the country is reported first. The goods code is only
    // asked for once the country is filled in.
    db::Row& incomplete = line("", "", 100);
    EXPECT_EQ(intrastatLineRefusal(lines, incomplete)->message, "Gelieve eerst een landcode in te vullen");
    // The refusal points at the column object of these lines, so the address is compared and not a
    // name.
    EXPECT_EQ(intrastatLineRefusal(lines, incomplete)->field, &lines.herk);
    incomplete.setValue(lines.herk, "DE");
    EXPECT_EQ(intrastatLineRefusal(lines, incomplete)->message, "Gelieve eerst een goederencode te selecteren!");
    incomplete.setValue(lines.fakw, 0);
    EXPECT_FALSE(intrastatLineRefusal(lines, incomplete)) << "a line without value may be left as it is";
}

TEST_F(IntrastatSplit, StoreTheLinesWithAValueAndAGoodsCode)
{
    // Of the four lines only the first and the last have both a value and a goods code. The second
    // lacks the code and the third has value 0, so 2 rows are written.
    line("DE", "85444991", 600.4_d).setValue(lines.eenh, 12.5_d).setValue(lines.aard, "2");
    line("DE", "", 300);
    line("FR", "85365011", 0);
    line("NL", "85365011", 99.5_d);
    EXPECT_EQ(storeIntrastatLines(ctx, invoice, lines), 2);

    const std::vector<db::Row> rows = stored();
    ASSERT_EQ(rows.size(), 2U);
    using namespace intra;
    const db::Row& first = rows[0];
    EXPECT_EQ(first[in_boek], 2026_d);
    EXPECT_EQ(first[in_dagb], "VK1");
    EXPECT_EQ(first[in_fact], 123_d);
    EXPECT_EQ(first[in_lnr], "000020");
    EXPECT_EQ(first[in_per], 3_d);
    EXPECT_EQ(first[in_dat], QDate(2026, 3, 12));
    EXPECT_EQ(first[in_dok], "F");
    EXPECT_EQ(first[in_typ], "V");
    // The nature "2" set on the line replaces the default "1", while the transport below keeps its
    // default "3".
    EXPECT_EQ(first[in_aard], "2");
    EXPECT_EQ(first[in_code], "85444991");
    EXPECT_EQ(first[in_herk], "DE");
    EXPECT_EQ(first[in_verv], "3");
    EXPECT_EQ(first[in_nett], 250_d);
    EXPECT_EQ(first[in_eenh], 12.5_d);
    // Values are stored in whole units: 600.4 becomes 600 here, and 99.5 becomes 100 in the second
    // row.
    EXPECT_EQ(first[in_fakw], 600_d);
    EXPECT_EQ(rows[1][in_herk], "NL");
    EXPECT_EQ(rows[1][in_fakw], 100_d);

    // Each split appends: an earlier one of the same invoice stays.
    storeIntrastatLines(ctx, invoice, lines);
    EXPECT_EQ(stored().size(), 4U);
}

TEST_F(IntrastatSplit, ACreditNoteOrANetValueOfZeroOrLessReversesTheFlow)
{
    struct Case {
        QString Cur_Typ;
        QString kind;
        Decimal Net;
        QString flow;
    };
    // The first two cases are plain invoices that keep their own type as flow. Kind "K" swaps V
    // and A, and so does a net value of 0 or -5 on an invoice of kind "F".
    const Case cases[] = {
        {"V", "F", 1000, "V"}, {"A", "F", 1000, "A"}, {"V", "K", 1000, "A"},
        {"A", "K", 1000, "V"}, {"V", "F", 0, "A"},    {"A", "F", -5, "V"},
    };
    for (const Case& item : cases) {
        invoice.Cur_Typ = item.Cur_Typ;
        invoice.documentKind = item.kind;
        invoice.Net = item.Net;
        EXPECT_EQ(intrastatFlow(invoice), item.flow) << item.Cur_Typ.toStdString() << item.kind.toStdString();
    }
}

} // namespace
} // namespace orbelin::test
