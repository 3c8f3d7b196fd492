#include "docflow/forms/register_forms.h"
#include "documents/forms/document_form.h"
#include "documents/forms/register_forms.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"

#include "platform/db/database.h"
#include "schema/f_dlpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/klpx.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

namespace orbelin::test {
namespace {

class BillingRuns : public FormTest {
protected:
    // The document flow before the document windows, as the flow forms' test has them the other way round: its
    // hooks reach the windows either way.
    BillingRuns()
    {
        registerDocflowForms(ui.forms());
        registerDocumentForms(ui.forms());
    }

    void addNote(const QString& number, const QString& customer)
    {
        using namespace f_hlpx;
        ctx.db.insert(db::Row(f_hlpx::table).set(hl_nrl, number).set(hl_klt, customer).set(hl_dat, QDate(2026, 6, 1)));
        using namespace f_dlpx;
        ctx.db.insert(db::Row(f_dlpx::table)
                          .set(dl_nrl, number)
                          .set(dl_rub, "000020")
                          .set(dl_det, "000020")
                          .set(dl_art, "X")
                          .set(dl_oms, "Kabel")
                          .set(dl_aant, 1));
    }
};

TEST_F(BillingRuns, TheInvoicingRunInvoicesTheNotesOfTheChosenCustomer)
{
    for (const QString code : {"900001", "900002"}) {
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, code).set(klpx::kl_nam, "Klant").set(klpx::kl_fak, "M"));
        addNote(code.right(2) + "000000", code);
    }
    ui.open("levfact");
    ui.screenshot("invoicing-run");
    ui.type("900001<Enter>");
    ui.click("OK");
    EXPECT_EQ(ui.notice(), "Bezig met verwijderen gefactureerde zendnotas") << "in the status line behind the message";
    EXPECT_TRUE(ui.forms().isOpen("factuur")) << "the last invoice stands behind the message";
    EXPECT_EQ(ui.answer(), "De facturen zijn aangemaakt!");
    const QString invoice = ctx.db.rows(db::Query(f_hfpx::table)).front()[f_hfpx::hf_nr];
    EXPECT_EQ(ui.notice(), "Factuur " + invoice + " aangemaakt") << "the status line names what the run made";
    EXPECT_FALSE(ctx.db.exists(f_hlpx::tag::code, {"01000000"}));
    EXPECT_TRUE(ctx.db.exists(f_hlpx::tag::code, {"02000000"}));
    EXPECT_EQ(ctx.db.count(db::Query(f_hfpx::table)), 1);
    EXPECT_FALSE(ui.forms().isOpen("levfact"));
}

TEST_F(BillingRuns, TheCreditNoteRunTellsWhenThereIsNothing)
{
    ui.open("retfact");
    ui.click("OK");
    EXPECT_EQ(ui.answer(), "Er zijn geen retourbons aanwezig!");
}

} // namespace
} // namespace orbelin::test

namespace orbelin::test {
namespace {

TEST_F(BillingRuns, TheOrderFormProposesAWarehouseSlipAfterItsSave)
{
    using namespace f_hopx;
    using namespace f_dopx;
    ctx.db.insert(db::Row(f_hopx::table).set(ho_nr, "00000005").set(ho_klt, "000001").set(ho_naam, "Maes"));
    ctx.db.insert(db::Row(f_dopx::table)
                      .set(do_nr, "00000005")
                      .set(do_rnr, "000020")
                      .set(do_det, "000020")
                      .set(do_aant, 3)
                      .set(do_nulev, 3));
    ui.open("order", {"00000005"});
    DocumentEditor& order = ui.form<DocumentForm>().document();
    ASSERT_TRUE(order.offerWarehouseSlip);
    ui.run([&] { order.offerWarehouseSlip(order); });
    EXPECT_EQ(ui.answer("Ja"), "Wenst u een magazijnbon aan te maken uit dit order ?");
    EXPECT_EQ(ctx.db.lookup(f_dopx::tag::code, {"00000005"}, do_magnr), "00000001");
    EXPECT_EQ(ui.notice(), "Magazijnbon 00000001 aangemaakt");
}

TEST_F(BillingRuns, TheInvoiceWindowOfEitherKindGivesBackWhatItTookOver)
{
    ui.open("factuur", {"F"});
    EXPECT_TRUE(ui.form<DocumentForm>().document().giveBackTakenOver);
    ui.open("factuur", {"K"});
    EXPECT_EQ(ui.form<DocumentForm>().document().kind(), DocumentKind::CreditNote);
    EXPECT_TRUE(ui.form<DocumentForm>().document().giveBackTakenOver);
}

} // namespace
} // namespace orbelin::test
