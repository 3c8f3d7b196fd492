#include "core/sysvar.h"
#include "documents/forms/register_forms.h"
#include "platform/db/database.h"
#include "projects/forms/register_forms.h"
#include "schema/f_fhhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hopx.h"
#include "schema/f_pjhpx.h"
#include "support/forms/form_test.h"
#include "ui/form.h"
#include "ui/form_registry.h"
#include "ui/lookup/lookup_contract.h"
#include "ui/lookup/lookup_form.h"

namespace orbelin::test {
namespace {

class DocumentLookups : public FormTest {
protected:
    DocumentLookups()
    {
        registerDocumentForms(ui.forms());
        registerProjectForms(ui.forms());
    }
};

TEST_F(DocumentLookups, StartOnTheLastOrderAndFindAnInvoiceUnderItsKind)
{
    using namespace f_hopx;
    for (const QString number : {"00000011", "00000012", "00000120"})
        ctx.db.insert(db::Row(f_hopx::table).set(ho_nr, number).set(ho_naam, "MAES " + number));
    ui.openModal("serord", LookupRequest{}.arguments());
    EXPECT_TRUE(ui.form<KivBrowseSearch>().caption().startsWith("Opzoeken orders"));
    ui.press("Enter");
    EXPECT_EQ(ui.result().text(), "00000120");

    using namespace f_hfpx;
    ctx.db.insert(db::Row(f_hfpx::table).set(hf_doc, "F").set(hf_nr, "00000005").set(hf_naam, "Factuur"));
    ctx.db.insert(db::Row(f_hfpx::table).set(hf_doc, "K").set(hf_nr, "00000005").set(hf_naam, "Creditnota"));
    ui.openModal("factuur_search", LookupRequest{.start = "5", .groep = "K"}.arguments());
    EXPECT_TRUE(ui.form<KivBrowseSearch>().caption().startsWith("Opzoeken kredietnota's"));
    EXPECT_EQ(ui.form<KivBrowseSearch>().grid().row()[hf_naam], "Creditnota");
    ui.press("Enter");
    EXPECT_EQ(ui.result().text(), "00000005");
}

TEST_F(DocumentLookups, TheInvoiceHistoryLookUpKeepsItsDesignWhenLookUpsMayBeAdjusted)
{
    for (const bool adjustable : {false, true}) {
        ctx.sysvar.browsesearch_allowadjust = adjustable;
        for (const auto& [name, sizeable] : {std::pair{"factuur_search", true}, {"serfact2", !adjustable}}) {
            ui.openModal(name, LookupRequest{.groep = "F"}.arguments());
            EXPECT_EQ(ui.form().formOptions().sizeable, sizeable) << name << " " << adjustable;
            ui.press("Esc");
        }
    }
}

TEST_F(DocumentLookups, TheOpenAndTheBookedInvoicesShareTheColumnLastSearchedIn)
{
    ctx.db.insert(db::Row(f_hfpx::table).set(f_hfpx::hf_doc, "F").set(f_hfpx::hf_nr, "00000007"));
    ctx.db.insert(db::Row(f_fhhpx::table).set(f_fhhpx::fhh_doc, "F").set(f_fhhpx::fhh_nr, "00000003"));
    const auto column = [this] { return ui.form<KivBrowseSearch>().grid().activeColumn(); };
    ui.openModal("serfact2", LookupRequest{.groep = "F"}.arguments());
    ASSERT_EQ(column(), 0);
    ui.type("<Tab><Enter>");
    EXPECT_EQ(ui.result().text(), "00000003");

    ui.openModal("factuur_search", LookupRequest{.groep = "F"}.arguments());
    EXPECT_EQ(column(), 1) << "where the booked invoices were left";
    ui.type("<Shift+Tab><Enter>");
    ui.openModal("serfact2", LookupRequest{.groep = "F"}.arguments());
    EXPECT_EQ(column(), 0) << "and the other way round";
    ui.type("<Esc>");
}

TEST_F(DocumentLookups, ShowTheProjectsOfOneStatus)
{
    using namespace f_pjhpx;
    for (const auto& [number, status] :
         std::vector<std::pair<QString, QString>>{{"00000001", "N"}, {"00000002", "O"}, {"00000003", "N"}})
        ctx.db.insert(db::Row(f_pjhpx::table).set(ph_nr, number).set(ph_oms, "Werf " + number).set(ph_stat, status));
    ui.openModal("project_search", LookupRequest{}.arguments());
    EXPECT_EQ(ui.form<KivBrowseSearch>().grid().texts(1).size(), 3);
    ui.fill("status", "Niet");
    EXPECT_EQ(ui.form<KivBrowseSearch>().grid().texts(1), QStringList({"00000001", "00000003"}));
    ui.screenshot("project-search");
    ui.press("Esc");
    EXPECT_EQ(ui.result().text(), "");
}

} // namespace
} // namespace orbelin::test
