/*
 * Registers working hours through the day form and checks both what the screen shows and what
 * reaches the table. The fixture stores one employee and one project, and the tests choose that
 * employee before adding a line, since the buttons stay disabled until then. Lines are entered in
 * a second form, which Page Down stores and closes, so that the day list and its total show again.
 * The other tests cover the keyboard in the module list and the stepping of the date.
 */
#include "platform/db/database.h"
#include "projects/forms/register_forms.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pnpx.h"
#include "schema/f_rgpx.h"
#include "schema/pjrub.h"
#include "support/forms/form_test.h"
#include "ui/combo_box.h"
#include "ui/form_registry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace orbelin::test {
namespace {

using namespace f_rgpx;

class HourForms : public EmptyFirmTest {
protected:
    HourForms()
    {
        registerProjectForms(ui.forms());
        // The cost of 31 per hour is what a stored registration must carry in rg_kp.
        ctx.db.insert(db::Row(f_pnpx::table)
                          .set(f_pnpx::pn_code, "JAN")
                          .set(f_pnpx::pn_naam, "Janssens")
                          .set(f_pnpx::pn_uurkost, 31));
        ctx.db.insert(db::Row(f_pjhpx::table).set(f_pjhpx::ph_nr, "00000001").set(f_pjhpx::ph_oms, "Magazijn"));
    }

    // Sorted by begin time, so index 0 is the morning line whatever the order of storing.
    std::vector<db::Row> registrations() { return ctx.db.rows(db::Query(f_rgpx::table).orderBy({rg_bw})); }

    // Needs the day form open with an employee chosen. The project is typed as 1 and must find
    // 00000001, and times are typed with a point, so 17.30 is stored as 17:30.
    void registerHours(const QString& begin, const QString& end)
    {
        ui.click("btToevoegen");
        ui.fill("rg_pj", "1");
        ui.fill("rg_bw", begin);
        ui.fill("rg_ew", end);
        ui.type("<PgDown>");
    }

    FormDriver ui{ctx};
};

TEST_F(HourForms, RegisterADayAndEmptyTheEndOfAStoredOne)
{
    ui.open("uurreg");
    EXPECT_FALSE(ui.isEditable("btToevoegen"));
    EXPECT_FALSE(ui.isEditable("btSchrappen"));
    ui.fill("Werknemer", "Jan");
    EXPECT_TRUE(ui.isEditable("btToevoegen"));
    EXPECT_TRUE(ui.isEditable("btSchrappen"));

    registerHours("8.0", "12.0");
    registerHours("13.0", "17.30");
    ASSERT_EQ(ui.activeName(), "uurreg");
    ui.screenshot("hours-day");
    // 08:00 to 12:00 gives 4:00 and 13:00 to 17:30 gives 4:30, together 8:30.
    EXPECT_EQ(ui.text("lblTotaal"), "Totale werktijd: 08:30");
    const std::vector<db::Row> stored = registrations();
    ASSERT_EQ(stored.size(), 2U);
    EXPECT_EQ(stored[0][rg_bw] + '-' + stored[0][rg_ew] + ' ' + stored[0][rg_cod], "08:00-12:00 000020");
    EXPECT_EQ(stored[1][rg_werktijd] + ' ' + stored[1][rg_cod], "04:30 000040");
    EXPECT_EQ(stored[1][rg_kp], 31);

    ui.click("btToevoegen");
    // Codes go up by 20, so a third line is offered 000060; cancelling must leave the two stored
    // lines alone.
    EXPECT_EQ(ui.form().record(f_rgpx::table)[rg_cod], "000060");
    ui.click("btAnnuleren");
    EXPECT_EQ(registrations().size(), 2U);

    // An end emptied leaves no time behind.
    ui.doubleClick("lijst", QPoint(5, 5));
    ASSERT_EQ(ui.activeName(), "uurreg_toevoegen");
    // One Delete for each of the five characters of 12:00. The worked time must already fall to
    // zero in the form, before anything is stored.
    ui.fill("rg_ew", "<Del><Del><Del><Del><Del>");
    EXPECT_EQ(ui.value("rg_werktijd"), Value("00:00"));
    ui.type("<PgDown>");
    // The begin time is still 08:00, so the emptied line remains the first one.
    const db::Row emptied = registrations()[0];
    EXPECT_EQ(emptied[rg_werktijd] + ' ' + emptied[rg_tottijd], "00:00 00:00");
    EXPECT_EQ(ui.text("lblTotaal"), "Totale werktijd: 04:30");

    ui.click("btSchrappen");
    ui.click("btSchrappen");
    EXPECT_TRUE(registrations().empty());
    EXPECT_EQ(ui.text("lblTotaal"), "Totale werktijd: 00:00");
    // With both lines gone, a further click has nothing to delete and must simply be harmless.
    ui.click("btSchrappen");
}

TEST_F(HourForms, TabInTheOpenModuleListTakesTheModuleShownAndGoesOn)
{
    // Two modules with different rates, so that the rate of 55 at the end can only come from the
    // second one.
    for (const auto& [code, name, rate] : {std::tuple("000020", "Montage", 42), std::tuple("000040", "Studie", 55)})
        ctx.db.insert(db::Row(pjrub::table)
                          .set(pjrub::pr_pj, "00000001")
                          .set(pjrub::pr_det, code)
                          .set(pjrub::pr_oms, name)
                          .set(pjrub::pr_uur_tarief, rate));
    ui.open("uurreg");
    ui.fill("Werknemer", "Jan");
    ui.click("btToevoegen");
    ui.fill("rg_pj", "1");
    ASSERT_EQ(ui.focused(), "rg_mod");
    QComboBox& modules = *ui.control<ComboBox>("rg_mod").comboBox();
    ASSERT_TRUE(modules.view()->isVisible()) << "the list opens as the box is entered";
    QTest::keyClick(modules.view(), Qt::Key_Down);
    // The key goes to the open list and not to the box, as it does for a user while the list is
    // showing.
    QTest::keyClick(modules.view(), Qt::Key_Tab);
    // Lets events still waiting in the queue run, so the closed list and the new focus can be
    // checked.
    ui.run([] { QCoreApplication::processEvents(); });
    EXPECT_FALSE(modules.view()->isVisible());
    EXPECT_EQ(ui.focused(), "rg_bw");
    EXPECT_EQ(ui.form().record(f_rgpx::table)[rg_mod], "000040");
    EXPECT_EQ(ui.value("rg_vkp"), Value(55));
}

TEST_F(HourForms, TheDateMovesByCalendarDays)
{
    ui.open("uurreg");
    // Typed as day, month and year without separators. The last day of the year makes one step
    // cross both a month and a year.
    ui.fill("Datum", "31122026");
    ui.click("btPlus");
    EXPECT_EQ(ui.value("Datum"), Value(QDate(2027, 1, 1)));
    ui.click("btMin");
    ui.click("btMin");
    EXPECT_EQ(ui.value("Datum"), Value(QDate(2026, 12, 30)));
}

} // namespace
} // namespace orbelin::test
