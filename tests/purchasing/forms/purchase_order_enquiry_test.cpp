/*
 * Opens the purchase order enquiry on three sample orders, changes its filters and compares the
 * lines shown after each change, then prints the list and reads the PDF back as text. FormTest
 * supplies the screen and the database context, SampleOrders writes the orders into it, and a
 * printer that writes to a folder catches the print. The steps share one open form, so a filter
 * set earlier still counts until it is cleared.
 */
#include "purchasing/forms/purchase_order_enquiry.h"

#include "platform/report/printers.h"
#include "platform/system/process.h"
#include "printing/forms/print_dialog.h"
#include "printing/forms/register_forms.h"
#include "purchasing/enquiry_cursor.h"
#include "purchasing/forms/register_forms.h"
#include "purchasing/sample_orders.h"
#include "schema/f_usset.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

#include <QDir>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class PurchaseOrderEnquiryTest : public FormTest, public SampleOrders {
protected:
    // FormTest must stay the first base: ctx lives there, and bases are constructed in the order
    // they are declared.
    PurchaseOrderEnquiryTest() : SampleOrders(ctx)
    {
        ctx.sysvar.pdfprinter_map = printerFolder.path();
        registerPrintingForms(ui.forms());
        registerPurchasingForms(ui.forms());
        ctx.db.insert(db::Row(f_usset::table)
                          .set(f_usset::uss_user, ctx.appl.machine)
                          .set(f_usset::uss_code, "LST")
                          .set(f_usset::uss_set1, report::Printers::folderPrinter)
                          .set(f_usset::uss_copies, 1));
        // Order 1 has an open line and a closed one. Order 2 still expects 8 - 3 = 5. Order 3 has
        // a quantity of 0 and stays out of the enquiry, even when closed lines are shown.
        addOrder(1, "L1",
                 {{.article = "XVB3G25", .text = "Kabel 3G2,5", .quantity = 100},
                  {.article = "XVB3G2", .text = "Kabel 3G2", .quantity = 10, .received = 10, .closed = true}});
        addOrder(2, "L2", {{.article = "XVB3G2", .text = "Kabel 3G2", .quantity = 8, .received = 3}});
        addOrder(3, "L2", {{.text = "Vrije lijn", .quantity = 0}});
    }

    QStringList shown()
    {
        QStringList lines;
        for (const db::Row& row : ui.form<PurchaseOrderEnquiry>().lines())
            lines << row[cbstcon::bh_nr] + "/" + row[cbstcon::bd_det];
        return lines;
    }

    // Removes itself and the PDFs in it when the fixture is destroyed.
    QTemporaryDir printerFolder;
};

TEST_F(PurchaseOrderEnquiryTest, EachFilterReadsTheLinesAgainAndTheListPrintGetsThem)
{
    ui.open("bestel_consultatie");
    EXPECT_EQ(shown(), (QStringList{number(1) + "/000020", number(2) + "/000020"}));
    ui.screenshot("purchase_order_enquiry");

    ui.click("PV_Annul");
    EXPECT_EQ(shown(), (QStringList{number(1) + "/000020", number(1) + "/000040", number(2) + "/000020"}));
    ui.click("PV_Annul");

    // A supplier chosen empties the order chosen before.
    auto& form = ui.form<PurchaseOrderEnquiry>();
    // Setting the member reads nothing by itself, so loaddata has to follow. The fills further
    // down need no such call.
    form.PV_Bst = number(1);
    form.loaddata();
    EXPECT_EQ(shown(), QStringList{number(1) + "/000020"});
    ui.fill("PV_Levc", "L2");
    EXPECT_EQ(form.PV_Levc, "L2");
    EXPECT_EQ(form.PV_Bst.trimmed(), "");
    EXPECT_EQ(shown(), QStringList{number(2) + "/000020"});
    // Stops the test before the current line is used when the grid has none.
    ASSERT_NE(form.grid().current(), nullptr);
    EXPECT_EQ((*form.grid().current())[cbstcon::bd_saldo], 5);

    ui.fill("PV_Levc", "");
    ui.fill("PV_ART", "XVB3G");
    EXPECT_EQ(form.PV_ART, "XVB3G");
    EXPECT_EQ(shown(), (QStringList{number(1) + "/000020", number(2) + "/000020"})) << "the beginning of both codes";

    // The list print takes the lines that the filters leave.
    ui.fill("PV_Levc", "L2");
    ui.click("Print");
    EXPECT_EQ(ui.activeName(), "prtbscon");
    auto& list = ui.form<KivMultiPrint>();
    list.chooseOutput(1);
    ui.click("Command1");
    const QStringList printed = QDir(printerFolder.path()).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(printed.size(), 1);
    // The dash makes pdftotext write to standard output, from where the text is taken.
    const QString text =
        runProcess({"pdftotext", {"-layout", QDir(printerFolder.path()).filePath(printed.first()), "-"}}).output;
    EXPECT_TRUE(text.contains(number(2))) << text.toStdString();
    EXPECT_FALSE(text.contains(number(1))) << text.toStdString();
}

} // namespace
} // namespace orbelin::test
