/*
 * Checks how the Intrastat dialog divides the net value of an invoice over lines of goods and what
 * it writes to the database. The fixture holds the invoice that the booking would hand over; a
 * test changes it before open() passes it to the dialog. Closing with OK or PgDown stores the
 * lines, while cancelling drops them. Expected rows are read back in line order.
 */
#include "finance/forms/register_forms.h"
#include "finance/intrastat_lines.h"
#include "platform/db/database.h"
#include "schema/intra.h"
#include "schema/ldpx.h"
#include "schema/stnc.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

namespace orbelin::test {
namespace {

class IntrastatDialogTest : public EmptyFirmTest {
protected:
    IntrastatDialogTest()
    {
        registerFinanceForms(ui.forms());
        country("000040", "Duitsland", "DE");
        country("000060", "Nederland", "NL");
        country("000020", "België", "");
        goods("85444991", "Kabels, geïsoleerd", "");
        goods("85365011", "Schakelaars", "st");
    }

    void country(const QString& code, const QString& name, const QString& prefix)
    {
        using namespace ldpx;
        ctx.db.insert(db::Row(table).set(ld_cod, code).set(ld_oms, name).set(ld_btw, prefix));
    }
    void goods(const QString& code, const QString& name, const QString& unit)
    {
        using namespace stnc;
        ctx.db.insert(db::Row(table).set(st_code, code).set(st_oms, name).set(st_eenh, unit));
    }
    // The invoice goes in as the form's argument, so changes to it must come before this call.
    void open() { ui.openModal("intrastat", FormArguments::with(invoice)); }
    // Sorted by line number, so that rows[0] is the line entered first.
    std::vector<db::Row> stored() { return ctx.db.rows(db::Query(intra::table).orderBy({intra::in_lnr})); }

    IntrastatInvoice invoice{.Lev = "000042",
                             .Naam = "ELEKTRO GMBH",
                             .Net = 1000,
                             .NrFak = 4711,
                             .PerFak = 3,
                             .DatFak = QDate(2026, 3, 12),
                             .Cur_Bkj = 2026,
                             .Cur_Afk = "AK1",
                             .Cur_Typ = "A",
                             .flow = "A"};
    FormDriver ui{ctx};
};

TEST_F(IntrastatDialogTest, SplitTheNetValueAndProposeWhatIsLeft)
{
    open();
    EXPECT_EQ(ui.text("lev"), "000042");
    EXPECT_FALSE(ui.isShown("negatief"));
    EXPECT_EQ(ui.value("fakw"), Value(1000)) << "the first line gets the whole net value";
    EXPECT_EQ(ui.focused(), "land");

    ui.fill("land", "DE");
    ui.fill("code", "85444991");
    EXPECT_FALSE(ui.isEditable("eenh")) << "the code has no supplementary unit";
    ui.fill("netto_kg", "120");
    ui.fill("fakw", "600");
    // 1,000.00 - 600.00 leaves 400.00, which the next line proposes as its value.
    ui.click("btOkLijn");
    EXPECT_EQ(ui.value("fakw"), Value(400));
    EXPECT_EQ(ui.value("land"), Value("DE")) << "the country of the line before";
    ui.fill("code", "85365011");
    EXPECT_TRUE(ui.isEditable("eenh"));
    EXPECT_EQ(ui.text("eenheid"), "st");
    ui.fill("eenh", "40");
    ui.fill("fakw", "300");
    // 1,000.00 - 600.00 - 300.00 leaves 100.00 for the third line. As that proposal already counts
    // as divided, the balance is 0.
    ui.click("btNieuw");
    EXPECT_EQ(ui.value("fakw"), Value(100));
    EXPECT_EQ(ui.value("saldo"), Value(0));

    // A line with a value but no goods code cannot be left, and is not stored.
    ui.click("btNieuw");
    EXPECT_EQ(ui.answer(), "Gelieve eerst een goederencode te selecteren!");
    EXPECT_EQ(ui.focused(), "code");
    ui.screenshot("intrastat");
    // Closes the dialog with the third line still lacking its code; the two complete lines are
    // stored without it.
    ui.type("<PgDown>");

    const std::vector<db::Row> rows = stored();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0][intra::in_fakw], 600_d);
    EXPECT_EQ(rows[0][intra::in_nett], 120_d);
    EXPECT_EQ(rows[0][intra::in_typ], "A");
    EXPECT_EQ(rows[1][intra::in_code], "85365011");
    EXPECT_EQ(rows[1][intra::in_eenh], 40_d);
    EXPECT_EQ(rows[1][intra::in_fact], 4711_d);
}

TEST_F(IntrastatDialogTest, ASalesCreditNoteIsWrittenAsAnArrival)
{
    // The sale has flow V, but goods on a credit note come back, so the line must be stored with
    // in_typ A. Its country is kept in in_herk.
    invoice.Cur_Typ = "V";
    invoice.flow = "V";
    invoice.documentKind = "K";
    invoice.Net = 0;
    // Makes the dialog go on to the fixed-asset card after OK.
    invoice.VarAfs = true;
    open();
    EXPECT_TRUE(ui.isShown("negatief"));
    ui.fill("land", "NL");
    ui.fill("code", "85444991");
    ui.fill("fakw", "250");
    ui.click("ok");
    const std::vector<db::Row> rows = stored();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0][intra::in_typ], "A");
    EXPECT_EQ(rows[0][intra::in_dok], "K");
    EXPECT_EQ(rows[0][intra::in_herk], "NL");
    EXPECT_EQ(ui.activeName(), "afschr") << "the booking asked for the fixed-asset card";
}

TEST_F(IntrastatDialogTest, CancelWritesNothingAndADeletedLineFreesItsValue)
{
    open();
    ui.fill("land", "DE");
    ui.fill("code", "85444991");
    ui.fill("fakw", "700");
    ui.click("btNieuw");
    EXPECT_EQ(ui.value("fakw"), Value(300));
    // Goes back from the proposed line of 300.00 to the one of 700.00, so that this one is
    // deleted.
    ui.click("btUp");
    ui.click("btDtDel");
    // Gives the text of the question and answers it with Ja in one go.
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker deze detaillijn schrappen");
    // The 300.00 of the other line still counts: 1,000.00 - 300.00 = 700.00.
    EXPECT_EQ(ui.value("saldo"), Value(700));
    ui.click("cancel");
    EXPECT_TRUE(stored().empty());
}

} // namespace
} // namespace orbelin::test
