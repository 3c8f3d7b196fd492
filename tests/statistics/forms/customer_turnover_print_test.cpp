/*
 * Runs the customer turnover dialog prtklomz into files and checks the texts on the printed page.
 * The fixture stores one agent with two customers and one sale for each, in different years. A
 * test sets the month and then reads either the page through runInto or the refusal through
 * ui.answer. The dialog stays open after a run, so the totals run still has the month of the
 * customer run.
 */
#include "../history_fixture.h"
#include "statistics/forms/customer_turnover_print.h"
#include "statistics/forms/register_forms.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"

#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class CustomerTurnoverPrint : public FormTest {
protected:
    CustomerTurnoverPrint()
    {
        registerStatisticsForms(ui.forms());
        ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, "AG1").set(agpx::ag_naam, "Jan"));
        for (const QString code : {"000001", "000002"})
            ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, code).set(klpx::kl_agt, "AG1"));
        // At 12,50 a unit, 4 give 50,00 in 2026 and 8 give 100,00 in 2025. Both dates fall in the
        // first three months, so month 3 takes in both sales.
        sold("1", "000001", QDate(2026, 3, 2), 4);
        sold("2", "000002", QDate(2025, 2, 2), 8);
    }

    void sold(const QString& number, const QString& customer, QDate date, const Decimal& quantity)
    {
        soldCable(ctx.db, number, customer, date, quantity);
    }

    QString runInto(const QString& name) { return printToFile(ui, dialog(), folder.path(), name).text; }

    KivPrtKlOmz& dialog() const { return ui.form<KivPrtKlOmz>(); }
    QTemporaryDir folder;
};

TEST_F(CustomerTurnoverPrint, PrintsTheCustomersOrTheAgentsTotalsAndStaysOpen)
{
    ui.open("prtklomz");
    EXPECT_EQ(dialog().caption(), "Afdrukken");
    EXPECT_EQ(dialog().sel_maand, 6);
    EXPECT_EQ(dialog().sel_jaar, 2026);
    ui.fill("sel_maand", "3");
    const QString customers = runInto("customers");
    EXPECT_EQ(dialog().settings().rapport, "kltomzet");
    EXPECT_TRUE(customers.contains("Vergelijkende omzet klanten per agent"));
    EXPECT_TRUE(customers.contains("Naam 000001"));
    // The brackets match the whole text of an HTML element, so 150,00 would not pass for 50,00.
    EXPECT_TRUE(customers.contains(">50,00<"));
    EXPECT_TRUE(customers.contains(">100,00<"));
    EXPECT_EQ(ui.activeName(), "prtklomz");

    ui.click("sel_totaal");
    const QString totals = runInto("totals");
    EXPECT_EQ(dialog().settings().rapport, "agtot");
    EXPECT_FALSE(totals.contains("Naam 000001"));
    EXPECT_TRUE(totals.contains(">Jan<"));
    EXPECT_TRUE(totals.contains(">100,00<"));
}

TEST_F(CustomerTurnoverPrint, RefusesAMonthOutsideTheYearAndTellsWhenNothingCounts)
{
    ui.open("prtklomz");
    for (const int month : {0, 13}) {
        dialog().sel_maand = month;
        ui.click("Command1");
        EXPECT_EQ(ui.answer(), "Geef een maand van 1 tot 12 in.");
    }
    // January is a valid month, but the earliest sale in either year is of 2 February, so nothing
    // is selected.
    dialog().sel_maand = 1;
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), "Niets af te drukken");
}

} // namespace
} // namespace orbelin::test
