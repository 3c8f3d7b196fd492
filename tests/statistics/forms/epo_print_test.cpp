/*
 * Prints the EPO index from the dialog prtepo and checks the figure worked out from two invoices
 * in successive years. A single test takes the same open dialog through a good run, a refused
 * month and a group range that holds nothing, so what one step sets is still there in the next.
 */
#include "../history_fixture.h"
#include "statistics/forms/epo_print.h"
#include "statistics/forms/register_forms.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"

#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class EpoPrint : public FormTest {
protected:
    EpoPrint()
    {
        registerStatisticsForms(ui.forms());
        ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, "AG1").set(agpx::ag_naam, "Jan"));
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_agt, "AG1"));
        ctx.db.insert(db::Row(f_grpx::table)
                          .set(f_grpx::gr_cod, "KAB")
                          .set(f_grpx::gr_oms, "Kabels")
                          .set(f_grpx::gr_voorkeur, true));
        // At 12.5 a unit these are 60,000 in 2026 and 100,000 in 2025. The August sale lies after
        // the April chosen in the test and still counts: the earlier year goes in whole, as twelve
        // months.
        sold("1", QDate(2026, 3, 2), 4800);
        sold("2", QDate(2025, 8, 2), 8000);
    }

    // Header and line belong together by the kind F and the number. Date and customer are set on
    // the header alone.
    void sold(const QString& number, QDate date, const Decimal& quantity)
    {
        ctx.db.insert(db::Row(f_fhhpx::table)
                          .set(f_fhhpx::fhh_doc, "F")
                          .set(f_fhhpx::fhh_nr, number)
                          .set(f_fhhpx::fhh_klt, "000001")
                          .set(f_fhhpx::fhh_dat, date));
        ctx.db.insert(db::Row(f_fhpx::table)
                          .set(f_fhpx::fh_dok, "F")
                          .set(f_fhpx::fh_nrf, number)
                          .set(f_fhpx::fh_gro, "KAB")
                          .set(f_fhpx::fh_aan, quantity)
                          .set(f_fhpx::fh_ehc, "M")
                          .set(f_fhpx::fh_bedbf, 12.5_d));
    }

    KivPrtEpo& dialog() const { return ui.form<KivPrtEpo>(); }
    QTemporaryDir folder;
};

TEST_F(EpoPrint, PrintsTheIndexPerAgentAndOverAllAndStaysOpen)
{
    ui.open("prtepo");
    EXPECT_EQ(dialog().caption(), "Afdrukken");
    EXPECT_EQ(dialog().sel_maand, 6);
    EXPECT_EQ(dialog().sel_jaar, 2026);
    ui.fill("sel_maand", "4");
    const PrintedFile printed = printToFile(ui, dialog(), folder.path(), "epo");
    ASSERT_TRUE(printed.written());
    const QString& page = printed.text;
    // (60,000 / 4) / (100,000 / 12) x 100, for the agent and over all.
    EXPECT_EQ(page.count(">180,00<"), 2) << page.toStdString();
    EXPECT_TRUE(page.contains(">Jan<"));
    EXPECT_EQ(ui.activeName(), "prtepo");

    dialog().sel_maand = 13;
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), "Geef een maand van 1 tot 12 in.");
    // Month 13 has to go first, or its refusal would be told again.
    dialog().sel_maand = 6;
    ui.fill("vangroep", "KABELS");
    // Assigned after the first group: a range from KAB to AAA ends before it starts, so no group
    // fits.
    dialog().totgroep = "AAA";
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), "Niets af te drukken");
}

} // namespace
} // namespace orbelin::test
