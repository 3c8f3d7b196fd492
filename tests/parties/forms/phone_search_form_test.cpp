/*
 * Tests the form `zoektel` through its own fields and buttons: a search by phone number or by
 * contact name fills one result list, and a double-click on a row opens the party behind it. The
 * fixture first replaces the stored parties with its own few and then registers the forms, so a
 * test can compare the list with exact codes. The list is empty until a search has run, so the
 * double-click that opens a party has to come after one.
 */
#include "parties/forms/register_party_forms.h"
#include "platform/db/database.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/users.h"
#include "support/forms/form_test.h"
#include "ui/grid/grid.h"

namespace orbelin::test {
namespace {

/// Two customers and a supplier, with numbers written as people write them.
class PhoneSearchForm : public FormTest {
protected:
    PhoneSearchForm()
    {
        ctx.db.remove(klpx::table, db::Expr());
        ctx.db.remove(lvpx::table, db::Expr());
        ctx.db.remove(f_kppx::table, db::Expr());
        ctx.db.remove(users::table, users::us_init == "ANN");
        ctx.db.insert(
            db::Row(users::table).set(users::us_naam, "ANNA").set(users::us_init, "ANN").set(users::us_klgeg, true));
        // Both numbers contain the digits 56213344, as 056213344 and as 3256213344. The first test
        // expects 000001 alone for them, so a match on just any run of digits would fail there.
        for (const auto& [code, name, phone] : {std::tuple{"000001", "ELEKTRO MAES", "056/21.33.44"},
                                                std::tuple{"000002", "INSTALLATIE PEETERS", "+32 56 21 33 44"}})
            ctx.db.insert(db::Row(klpx::table)
                              .set(klpx::kl_cod, code)
                              .set(klpx::kl_nam, name)
                              .set(klpx::kl_opv, name)
                              .set(klpx::kl_tel, phone));
        ctx.db.insert(db::Row(f_kppx::table)
                          .set(f_kppx::kp_ref, "000002")
                          .set(f_kppx::kp_cod, "000020")
                          .set(f_kppx::kp_nam, "JAN PEETERS"));
        // The number stands in lv_gsm, so the supplier test also covers that field.
        ctx.db.insert(db::Row(lvpx::table)
                          .set(lvpx::lv_cod, "000010")
                          .set(lvpx::lv_nam, "KABELFABRIEK")
                          .set(lvpx::lv_opv, "KABELFABRIEK")
                          .set(lvpx::lv_gsm, "0475 12 34 56"));
        registerPartyForms(ui.forms());
    }

    // Column 1 holds the code and column 0 the name.
    QStringList found(int column = 1) { return ui.control<KivBrowse>("lstResultaten").texts(column); }
    void doubleClickFirst()
    {
        KivBrowse& list = ui.control<KivBrowse>("lstResultaten");
        ui.doubleClick("lstResultaten", list.view().cellRect(0, 0).center());
    }
};

TEST_F(PhoneSearchForm, ANumberFindsTheCustomerWhateverItsPunctuationAndADoubleClickOpensIt)
{
    ui.open("zoektel");
    EXPECT_EQ(ui.activeName(), "zoektel");
    const auto left = [this](const QString& path) {
        // Both origins are mapped to the form, because positions within different parents could
        // not be compared.
        return ui.control(path).widget()->mapTo(&ui.form(), QPoint()).x();
    };
    EXPECT_EQ(left("TEL_KLANTEN"), left("KONTAKT_KLANTEN")) << "the buttons of both searches stand above each other";
    ui.doubleClick("lstResultaten");
    EXPECT_EQ(ui.activeName(), "zoektel") << "nothing to open before a search";

    ui.fill("telefoonnr", "56213344");
    ui.click("TEL_KLANTEN");
    EXPECT_EQ(found(), QStringList({"000001"}));
    EXPECT_EQ(found(0), QStringList({"ELEKTRO MAES"}));
    ui.fill("kontakt", "peeters");
    EXPECT_EQ(ui.text("kontakt"), "PEETERS");
    ui.click("KONTAKT_KLANTEN");
    EXPECT_EQ(found(), QStringList({"000002"}));
    // telefoonnr still has its number, so this brings 000001 back as the first row; without it the
    // double-click would open 000002.
    ui.click("TEL_KLANTEN");
    ui.screenshot("zoektel");

    doubleClickFirst();
    EXPECT_EQ(ui.activeName(), "klanten");
    EXPECT_EQ(ui.text("kl_cod"), "000001");
    EXPECT_FALSE(ui.forms().isOpen("zoektel"));
}

TEST_F(PhoneSearchForm, ASupplierFoundOpensTheSupplierForm)
{
    ui.open("zoektel");
    ui.fill("telefoonnr", "0475123456");
    ui.click("TEL_KLANTEN");
    EXPECT_TRUE(found().isEmpty());
    ui.click("TEL_LEVERANCIERS");
    EXPECT_EQ(found(), QStringList({"000010"}));
    doubleClickFirst();
    EXPECT_EQ(ui.activeName(), "leveran");
    EXPECT_EQ(ui.text("lv_cod"), "000010");
}

} // namespace
} // namespace orbelin::test
