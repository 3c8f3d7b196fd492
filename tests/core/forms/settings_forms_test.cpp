/*
 * Fills in the system settings form and compares two places: the settings in memory, ctx.ms, and
 * those stored in the dossier's folder. Ok writes to both, whereas Cancel leaves the stored ones
 * alone.
 */
#include "core/appl.h"
#include "core/forms/system_settings.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "schema/popx.h"
#include "support/forms/form_test.h"

namespace orbelin::test {
namespace {

class SettingsFormsTest : public FormTest {
protected:
    SettingsFormsTest()
    {
        // The program folder is set to the dossier's, the same folder that stored reads from.
        ctx.appl.progdir = firm.dossier().folder();
        registerSettingsForms(ui.forms());
    }

    GlobalSettings stored() const
    {
        // A new object is loaded from the folder each time, so values that live in memory alone do
        // not show up here.
        GlobalSettings settings;
        settings.load(firm.dossier().folder());
        return settings;
    }
};

TEST_F(SettingsFormsTest, RatesAndTheFirmsNameAreStoredByOk)
{
    ui.open("systeem");
    ui.fill("ms_btw2", "6");
    ui.click("firma_gegevens");
    ui.fill("ms_fnaam", "elektro maes");
    ui.fill("ms_feeg", "NL");
    EXPECT_EQ(ui.focused(), "ms_feeg") << "only BE or nothing";
    ui.fill("ms_feeg", "BE");
    ui.click("ok");
    EXPECT_EQ(stored().ms_btw2, Decimal(6));
    // Typed in lower case, stored in capitals.
    EXPECT_EQ(stored().ms_fnaam, "ELEKTRO MAES");
}

TEST_F(SettingsFormsTest, TheFirmsPostcodeOffersItsTownsAndAnUnknownOneIsRefused)
{
    for (const char* town : {"LEDEBERG", "GENTBRUGGE"})
        ctx.db.insert(db::Row(popx::table).set(popx::po_num, "9050").set(popx::po_nam, town));
    ui.open("systeem");
    ui.click("firma_gegevens");
    ui.fill("ms_fpnr", "1234");
    EXPECT_EQ(ui.answer(), "Ongeldige invoer !");
    EXPECT_EQ(ui.focused(), "ms_fpnr");
    ui.fill("ms_fpnr", "9050");
    EXPECT_EQ(ui.focused(), "ms_fwpl");
    EXPECT_EQ(ui.text("ms_fwpl"), "GENTBRUGGE");
    // The towns are offered by name, so GENTBRUGGE comes first although LEDEBERG was added before
    // it. One step down picks LEDEBERG.
    ui.type("<Down><Tab>");
    ui.click("ok");
    EXPECT_EQ(stored().ms_fpnr + " " + stored().ms_fwpl, "9050 LEDEBERG");
}

TEST_F(SettingsFormsTest, CancelKeepsTheChangesForThisRunOnly)
{
    const Decimal before = stored().ms_btw3;
    ui.open("systeem");
    ui.fill("ms_btw3", "7");
    ui.click("cancel");
    EXPECT_EQ(ctx.ms.ms_btw3, Decimal(7));
    EXPECT_EQ(stored().ms_btw3, before);
}

} // namespace
} // namespace orbelin::test
