/*
 * Prints the turnover per article group from the dialog prtgromz, as list 1 with a row per agent
 * or list 2 with a row per customer, and checks the amounts, the customer chosen and the order of
 * the rows. The fixture gives one agent two customers who bought in different years; runInto picks
 * the list and returns the page. The last test leaves printing aside and checks how the two group
 * fields work together.
 */
#include "../history_fixture.h"
#include "dataentry/forms/key_input.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "statistics/forms/group_turnover_print.h"
#include "statistics/forms/register_forms.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"

#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class GroupTurnoverPrint : public FormTest {
protected:
    GroupTurnoverPrint()
    {
        registerStatisticsForms(ui.forms());
        ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, "AG1").set(agpx::ag_naam, "Jan"));
        for (const QString code : {"000001", "000002"})
            ctx.db.insert(db::Row(klpx::table)
                              .set(klpx::kl_cod, code)
                              .set(klpx::kl_nam, "Klant " + code)
                              .set(klpx::kl_agt, "AG1"));
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "KAB").set(f_grpx::gr_oms, "Kabels"));
        // At 12,50 a unit the first customer comes to (4 + 2) x 12,50 = 75,00 in 2026 and the
        // second to 8 x 12,50 = 100,00 in 2025. Up to month 3 all three sales count.
        sold("1", "000001", QDate(2026, 3, 2), 4);
        sold("2", "000001", QDate(2026, 1, 2), 2);
        sold("3", "000002", QDate(2025, 2, 2), 8);
    }

    void sold(const QString& number, const QString& customer, QDate date, const Decimal& quantity)
    {
        soldCable(ctx.db, number, customer, date, quantity);
    }

    QString runInto(int list, const QString& name)
    {
        auto& dialog = ui.form<KivPrtGrOmz>();
        dialog.chooseList(list, true);
        return printToFile(ui, dialog, folder.path(), name).text;
    }

    KivPrtGrOmz& dialog() const { return ui.form<KivPrtGrOmz>(); }
    QTemporaryDir folder;
};

TEST_F(GroupTurnoverPrint, PrintsARowPerAgentOrPerCustomerAndStaysOpen)
{
    ui.open("prtgromz");
    EXPECT_EQ(dialog().caption(), "Afdrukken");
    EXPECT_EQ(dialog().SEL_MAAND, 6);
    EXPECT_EQ(dialog().SEL_JAAR, 2026);
    dialog().SEL_MAAND = 3;
    dialog().klant = "000002"; // of the customer list: the agent list ignores it
    const QString agents = runInto(1, "agents");
    EXPECT_TRUE(agents.contains("Cumulstatistiek per artikelgroep/agent"));
    EXPECT_TRUE(agents.contains(">75,00<")) << "both customers of the agent in one row";
    EXPECT_TRUE(agents.contains(">100,00<"));
    EXPECT_EQ(ui.activeName(), "prtgromz");

    const QString customers = runInto(2, "customers");
    // The Naam texts come with the sales and the Klant texts from the customer rows of the
    // fixture, so a page can be tested for its rows and its heading apart.
    EXPECT_TRUE(customers.contains("Naam 000002"));
    EXPECT_FALSE(customers.contains("Naam 000001"));
    EXPECT_TRUE(customers.contains("Klant 000002")) << "the heading names the customer chosen";

    // Month 0 is not refused with a message of its own here; the run simply finds nothing.
    dialog().SEL_MAAND = 0;
    ui.form<KivPrtGrOmz>().chooseList(1, true);
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), "Niets af te drukken");
}

TEST_F(GroupTurnoverPrint, TheCustomerListReadsInCodeOrderWhateverTheAgents)
{
    // The lines come by agent: 000002's agent sorts first.
    ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, "AG0").set(agpx::ag_naam, "An"));
    // With agent AG0 before AG1, rows left in the order of the agents would put 000002 first.
    // Customer code order has to put 000001 first again.
    ctx.db.update(klpx::table, klpx::kl_cod == "000002", {db::assign(klpx::kl_agt, "AG0")});
    ui.open("prtgromz");
    dialog().SEL_MAAND = 3;
    const QString customers = runInto(2, "customers");
    for (const char* customer : {"Klant 000001", "Klant 000002"})
        EXPECT_FALSE(customers.contains(customer)) << "no customer was chosen: " << customer;
    EXPECT_NE(ui.control<KeyInput>("klant").dataButton(), nullptr) << "the customer's card is a button away";
    ASSERT_TRUE(customers.contains("Naam 000002"));
    EXPECT_LT(customers.indexOf("Naam 000001"), customers.indexOf("Naam 000002"));
}

TEST_F(GroupTurnoverPrint, TheLastGroupFollowsTheFirst)
{
    ui.open("prtgromz");
    // The user's text is the name in capitals, while the dialog keeps the code KAB. Filling the
    // first group also sets the last, so a single group needs one entry.
    ui.fill("vangroep", "KABELS");
    EXPECT_EQ(dialog().vangroep, "KAB");
    EXPECT_EQ(dialog().totgroep, "KAB");
    EXPECT_EQ(ui.text("totgroep"), "KABELS");
    const std::vector<Choice>& groups = ui.control<ComboBox>("totgroep").rows();
    const auto kabels = std::ranges::find(groups, QString("KABELS"), &Choice::text);
    // The iterator is used on the next line, so a missing row must stop the test here.
    ASSERT_NE(kabels, groups.end());
    EXPECT_EQ(kabels->detail, "KAB") << "the open list shows the code beside it";
}

} // namespace
} // namespace orbelin::test
