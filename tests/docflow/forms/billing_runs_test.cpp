#include "docflow/forms/register_forms.h"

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
    BillingRuns() { registerDocflowForms(ui.forms()); }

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
    EXPECT_EQ(ui.answer(), "De facturen zijn aangemaakt!");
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
