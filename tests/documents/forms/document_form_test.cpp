#include "dataentry/forms/data_form.h"
#include "documents/forms/document_form.h"
#include "documents/forms/register_forms.h"
#include "platform/db/database.h"
#include "projects/forms/register_forms.h"
#include "schema/f_arpx.h"
#include "schema/f_dopx.h"
#include "schema/f_grpx.h"
#include "schema/f_hopx.h"
#include "schema/f_pjhpx.h"
#include "schema/klpx.h"
#include "setup/model_dossier.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

namespace orbelin::test {
namespace {

class DocumentForms : public FormTest {
protected:
    DocumentForms()
    {
        registerDocumentForms(ui.forms());
        registerProjectForms(ui.forms());
        ctx.appl.bevcre = false;
        using namespace klpx;
        ctx.db.insert(db::Row(klpx::table)
                          .set(kl_cod, "000001")
                          .set(kl_opv, "MAES")
                          .set(kl_mnt, model::euro)
                          .set(kl_agt, model::agent)
                          .set(kl_srt, "B"));
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "KAB").set(f_grpx::gr_oms, "KABEL"));
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(f_arpx::ar_grc, "KAB")
                          .set(f_arpx::ar_cod, "G100")
                          .set(f_arpx::ar_omn, "Kabel")
                          .set(f_arpx::ar_verp, "10")
                          .set(f_arpx::ar_vor, 100));
        ctx.db.insert(db::Row(f_pjhpx::table).set(f_pjhpx::ph_nr, "00000001").set(f_pjhpx::ph_oms, "Werf"));
    }

    DocumentForm& form() { return ui.form<DocumentForm>(); }
};

TEST_F(DocumentForms, EnterAnOrderLineByLineAndSaveItWithItsProject)
{
    ui.open("order");
    ui.type("<F5>");
    ASSERT_EQ(form().editor().status(), RecordStatus::Edit);
    ui.fill("ho_klt", "1");
    EXPECT_EQ(form().record()[f_hopx::ho_naam], "MAES");
    ui.fill("ho_oorspr", model::origin);
    ui.fill("ho_pj", "1");
    ui.click("Detail");
    ui.fill("do_grc", "KAB");
    ui.fill("do_art", "G100");
    EXPECT_EQ(form().document().lines().line()[f_dopx::do_aant], 10);
    ui.fill("do_aant", "7");
    EXPECT_EQ(ctx.db.find(f_arpx::tag::arcod, {"KAB", "G100"}).value()[f_arpx::ar_ibo], 7);
    ui.screenshot("order-lines");
    ui.type("<PgDown>");
    EXPECT_EQ(form().editor().status(), RecordStatus::Browse) << ui.box().toStdString();
    EXPECT_EQ(ctx.db.count(db::Query(f_dopx::table)), 1);
}

} // namespace
} // namespace orbelin::test
