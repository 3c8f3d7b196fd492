/*
 * Tests the supplier form, the customer lookup and the window that moves documents to renumbered
 * customers. The shared fixture empties both party tables and resets the supplier numbering, so
 * codes can be predicted and a test adds just the parties it needs. The tests drive the forms by
 * keys and clicks, then check the controls or read the result from the database.
 */
#include "core/numbering.h"
#include "parties/forms/party_lookups.h"
#include "parties/forms/register_party_forms.h"
#include "parties/forms/supplier_form.h"
#include "platform/db/database.h"
#include "schema/bic.h"
#include "schema/f_bshpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_kplvpx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "support/forms/form_test.h"

namespace orbelin::test {
namespace {

class PartyForms : public FormTest {
protected:
    PartyForms()
    {
        ctx.db.remove(klpx::table, db::Expr());
        ctx.db.remove(lvpx::table, db::Expr());
        // After this reset a new supplier is given 000001, the code that the first test looks for.
        ResetNummer(ctx, "LEV");
        ctx.appl.bevcre = false;
        registerPartyForms(ui.forms());
    }
    void addCustomer(const QString& code, const QString& name, const QString& status)
    {
        ctx.db.insert(db::Row(klpx::table)
                          .set(klpx::kl_cod, code)
                          .set(klpx::kl_nam, name)
                          .set(klpx::kl_opv, name)
                          .set(klpx::kl_klstatus, status));
    }
};

TEST_F(PartyForms, ASupplierWithIbanAndContactCannotBeDeletedWhileItHasAPurchaseOrder)
{
    ui.open("leveran");
    ui.type("<F5><Enter>");
    ui.fill("lv_opv", "KABELFABRIEK");
    EXPECT_EQ(ui.text("lv_nam"), "KABELFABRIEK");
    // Typed in small letters without spaces, the IBAN comes back in capitals and groups of four.
    // The bank number is made of the digits after BE68: 539007547034 is split into 3, 7 and 2
    // digits.
    ui.fill("lv_iban", "be68539007547034");
    EXPECT_EQ(ui.text("lv_iban"), "BE68 5390 0754 7034");
    EXPECT_EQ(ui.text("lv_bank"), "539-0075470-34");
    ui.click("KONTAKT");
    ui.run([&] { ui.form<Leveran>().PageControl->run(LineCommand::New); });
    // No field is named here, so the new line must have put the focus in the contact's name.
    ui.type("PIET DE KABEL");
    ui.type("<PgDown>");
    const db::Row supplier = ctx.db.findOrBlank(lvpx::tag::lvcod, {"000001"});
    EXPECT_EQ(supplier[lvpx::lv_iban], "BE68 5390 0754 7034");
    EXPECT_EQ(ctx.db.lookup(f_kplvpx::tag::lev, {"000001", "000020"}, f_kplvpx::kp_nam), "PIET DE KABEL");

    // The order goes straight into the database; its bh_lev with the supplier's code is what must
    // block the deletion.
    ctx.db.insert(db::Row(f_bshpx::table).set(f_bshpx::bh_nr, "00000001").set(f_bshpx::bh_lev, "000001"));
    ui.run([&] { ui.form<Leveran>().nvDelete(); });
    EXPECT_EQ(ui.answer(), "Er zijn nog bestellingen bij deze leverancier");
    EXPECT_EQ(ctx.db.count(db::Query(lvpx::table)), 1);
}

TEST_F(PartyForms, AProspectIsFoundOnlyUnderItsOwnStatus)
{
    addCustomer("000001", "AERTS", "G");
    addCustomer("000002", "AERTS PROSPECT", "P");
    addCustomer("000003", "BOSMANS", "");
    // AERTS PROSPECT fits the text better, but its status P keeps it out until chooseStatus is
    // called. The text is then typed anew.
    ui.openModal("serklt", {"AERTS P"});
    auto& lookup = ui.form<KivZoekKlant>();
    // Among the ordinary customers the search stops at the nearest one.
    EXPECT_EQ(lookup.grid().row()[klpx::kl_cod], "000001");
    ui.run([&] { lookup.chooseStatus("P"); });
    ui.type("AERTS P");
    EXPECT_EQ(lookup.grid().row()[klpx::kl_cod], "000002");
    ui.type("<Enter>");
    EXPECT_EQ(ui.result().text(), "000002");
}

} // namespace
} // namespace orbelin::test

namespace orbelin::test {
namespace {

TEST_F(PartyForms, EverySupplierTabFitsTheSmallestScreen)
{
    ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "000001").set(lvpx::lv_nam, "KABELFABRIEK"));
    ui.open("leveran");
    for (const QString tab : {"GEGEVENS", "BETAALINFO", "KONTAKT", "NOTA", "BOEKHOUDINFO", "LOGGING"}) {
        ui.click(tab);
        ui.screenshot("leveran-" + tab.toLower());
        // sizeHint is what the layout asks for with this tab shown. The present size of the window
        // would not tell whether it fits a smaller screen.
        const QSize size = ui.form().window()->sizeHint();
        EXPECT_LE(size.width(), 1366) << tab.toStdString();
        EXPECT_LE(size.height(), 700) << tab.toStdString();
    }
}

} // namespace
} // namespace orbelin::test

namespace orbelin::test {
namespace {

TEST_F(PartyForms, TheRenumberingWindowMovesTheDocumentsAndNamesTheSkippedCustomer)
{
    ctx.db.remove(f_fhpx::table, db::Expr());
    addCustomer("100001", "AERTS", "G");
    addCustomer("000002", "BOSMANS", "G");
    addCustomer("100003", "CLAES", "G");
    // The old number 000001 belongs to nobody now, so its document moves to 100001. The old number
    // 000002 is the present code of BOSMANS; its document may be his, so it stays and CLAES is
    // named in the message.
    ctx.db.update(klpx::table, klpx::kl_cod == "100001", {assign(klpx::kl_oudnr, "000001")});
    ctx.db.update(klpx::table, klpx::kl_cod == "100003", {assign(klpx::kl_oudnr, "000002")});
    for (const QString code : {"000001", "000002"})
        ctx.db.insert(db::Row(f_fhpx::table).set(f_fhpx::fh_klt, code));

    ui.open("updklt");
    EXPECT_EQ(ui.form().windowTitle(), "Aanpassen klantengegevens");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Het oud klantnr van deze klanten is het nummer van een andere klant; hun gegevens werden "
                           "niet overgenomen:\n100003 CLAES");
    EXPECT_EQ(ctx.db.count(db::Query(f_fhpx::table).where(f_fhpx::fh_klt == "100001")), 1);
    EXPECT_EQ(ctx.db.count(db::Query(f_fhpx::table).where(f_fhpx::fh_klt == "000002")), 1);
    ui.press("Space");
    EXPECT_NE(ui.activeName(), "updklt");
}

} // namespace
} // namespace orbelin::test
