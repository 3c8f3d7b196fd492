/*
 * Checks the dialog that prints purchase invoices against deliveries: the book year and periods it
 * opens with, how the periods follow the typed year, and what it tells after a run. The fixture
 * sets one delivery against one invoice of the same supplier in March 2026, so a run over period 3
 * has a difference to print.
 */
#include "finance/forms/purchase_invoice_check_print.h"
#include "finance/forms/register_forms.h"
#include "platform/db/database.h"
#include "schema/f_bvpx.h"
#include "schema/hipx.h"
#include "schema/lvpx.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"
#include "ui/combo_box.h"
#include "ui/form_registry.h"

#include <QFile>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class PurchaseInvoiceCheckPrint : public FormTest {
protected:
    PurchaseInvoiceCheckPrint()
    {
        registerFinanceForms(ui.forms());
        ctx.ms.ms_lbj = "2026";
        ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "000001").set(lvpx::lv_nam, "Kabelfabriek"));
        using namespace f_bvpx;
        // 10 x 100.00 = 1,000.00 was delivered, against the 950.00 in hi_zcf of the invoice below:
        // a difference of 50.00.
        ctx.db.insert(db::Row(f_bvpx::table)
                          .set(bv_dat, QDate(2026, 3, 4))
                          .set(bv_lev, "000001")
                          .set(bv_aant, 10)
                          .set(bv_akp, 100)
                          .set(bv_dok, "A")
                          .set(bv_bew, "I"));
        using namespace hipx;
        ctx.db.insert(db::Row(hipx::table)
                          .set(hi_bkj, 2026)
                          .set(hi_per, 3)
                          .set(hi_cde, "L")
                          .set(hi_typ, "A")
                          .set(hi_drk, "000001")
                          .set(hi_zcf, 950));
    }

    KivPrtLevFak& dialog() const { return ui.form<KivPrtLevFak>(); }

    /// What the dialog told when it was run into a PDF file.
    QString printInto(const QString& name) { return printToFile(ui, dialog(), folder.path(), name, "PDF").told; }

    QTemporaryDir folder;
};

TEST_F(PurchaseInvoiceCheckPrint, OpensOnTheWholeCurrentBookYearAndFollowsTheYearThatIsTyped)
{
    ui.open("prtlevfak");
    EXPECT_EQ(dialog().Bkj, "2026");
    EXPECT_EQ(dialog().vanper, 1);
    EXPECT_EQ(dialog().totper, 12);
    EXPECT_EQ(ui.control<ComboBox>("vanper").rows().size(), 12u);
    EXPECT_EQ(ui.text("vanper"), " 1   01/01/2026 - 31/01/2026");
    // Moves off the default, so that the 1 found after the year is typed back must come from the
    // form.
    dialog().vanper = 3;
    ui.fill("Bkj", "1999");
    // No periods exist for 1999, so the choice falls to 0 and the lists are empty.
    EXPECT_EQ(dialog().vanper, 0);
    EXPECT_TRUE(ui.control<ComboBox>("totper").rows().empty());
    ui.fill("Bkj", "2026");
    EXPECT_EQ(dialog().vanper, 1);
    EXPECT_EQ(dialog().totper, 12);
    ui.screenshot("prtlevfak");

    // A year without periods has nothing to print.
    ui.fill("Bkj", "1999");
    EXPECT_EQ(printInto("empty"), "Niets af te drukken");
}

TEST_F(PurchaseInvoiceCheckPrint, RefusesAReversedRangeAndPrintsTheDifference)
{
    ui.open("prtlevfak");
    // From 4 to 3 is refused before anything is printed, and the dialog stays open for a
    // correction.
    dialog().vanper = 4;
    dialog().totper = 3;
    EXPECT_EQ(printInto("reversed"), "De eindperiode moet groter zijn dan de beginperiode!");
    EXPECT_EQ(ui.activeName(), "prtlevfak");

    // From and to may be the same period: 3 to 3 is accepted and holds both the delivery and the
    // invoice.
    dialog().vanper = 3;
    EXPECT_EQ(printInto("levfak"), "Bestand aangemaakt : " + folder.filePath("levfak.pdf"));
    EXPECT_TRUE(QFile::exists(folder.filePath("levfak.pdf")));
}

} // namespace
} // namespace orbelin::test
