/*
 * Drives the stock movement print dialog the way a user would and checks what it shows and prints.
 * The fixture books one movement of a lamp from a supplier; the tests then open the dialog, set
 * its selections through its fields or the keyboard, and look at the message, the visible fields
 * or the printed HTML. A window must be open before runInto() is called, because that works on the
 * open form.
 */
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_grpx.h"
#include "schema/lvpx.h"
#include "stock/forms/movement_list_print.h"
#include "stock/forms/register_forms.h"
#include "stock/movement.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"

#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class MovementListPrint : public FormTest {
protected:
    MovementListPrint()
    {
        registerStockForms(ui.forms());
        ctx.sysvar.updvoor = true;
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "EL").set(f_grpx::gr_oms, "Elektro"));
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(f_arpx::ar_grc, "EL")
                          .set(f_arpx::ar_cod, "LAMP")
                          .set(f_arpx::ar_omn, "Lamp E27"));
        ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "000100").set(lvpx::lv_nam, "Lampenfabriek"));
        // Booked after the group, article and supplier rows exist, so that the codes given here
        // lead to the names that the tests look for in the print.
        UpdVrr(ctx, {.grc = "EL",
                     .art = "LAMP",
                     .aantal = 6,
                     .vtype = MovementType::A,
                     .document = "00000042",
                     .akp = 90.55_d,
                     .levcod = "000100",
                     .aantbes = 6});
    }

    /// Runs the chosen list into an HTML file and gives its text.
    QString runInto(int list)
    {
        // List 1 selects by the group in PV_GRC, list 2 by the supplier in PV_LEV, so the caller
        // fills in the matching field first.
        auto& dialog = ui.form<VoorraadBewPrint>();
        dialog.chooseList(list, true);
        return printToFile(ui, dialog, folder.path(), "bewvoor").text;
    }

    QTemporaryDir folder;
};

TEST_F(MovementListPrint, PrintsAnArticlesMovementsAndTheirPricesOnlyWhenAsked)
{
    ui.open("voorraad_bew_print");
    auto& dialog = ui.form<VoorraadBewPrint>();
    EXPECT_EQ(dialog.PV_DAT, ctx.clock.today().addDays(-100));
    dialog.PV_GRC = "EL";
    QString printed = runInto(1);
    EXPECT_TRUE(printed.contains("Lamp E27"));
    EXPECT_TRUE(printed.contains("Lampenfabriek"));
    EXPECT_TRUE(printed.contains("00000042"));
    // The booked 90.55 is sought with a decimal comma, as the print writes it; sought with a
    // point, this check would pass whatever was printed.
    EXPECT_FALSE(printed.contains("90,55"));

    ui.open("voorraad_bew_print");
    ui.form<VoorraadBewPrint>().PV_GRC = "EL";
    ui.form<VoorraadBewPrint>().SEL_AKP = true;
    printed = runInto(1);
    EXPECT_TRUE(printed.contains("90,55"));
}

TEST_F(MovementListPrint, TheSelectionsFollowTheListThatTheCursorIsOn)
{
    ui.open("voorraad_bew_print");
    ui.click("lijst");
    ui.type("<Home>");
    EXPECT_TRUE(ui.isShown("PV_GRC"));
    ui.screenshot("movement-list-per-article");
    ui.type("<Down>");
    EXPECT_EQ(ui.focused(), "lijst") << "still in the list";
    EXPECT_EQ(ui.form<VoorraadBewPrint>().lijst, 2);
    EXPECT_TRUE(ui.isShown("PV_LEV"));
    ui.screenshot("movement-list-per-supplier");
}

TEST_F(MovementListPrint, ASupplierNamesTheListAndAListWithoutGroupIsRefused)
{
    ui.open("voorraad_bew_print");
    auto& dialog = ui.form<VoorraadBewPrint>();
    // No group is filled in yet, so the button only gives the message. The window stays usable:
    // the same dialog prints list 2 below.
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), "Gelieve een groepscode in te geven!");

    dialog.PV_LEV = "000100";
    const QString printed = runInto(2);
    EXPECT_GE(printed.count("Lampenfabriek"), 2) << "as the title and as the partner";
}

} // namespace
} // namespace orbelin::test
