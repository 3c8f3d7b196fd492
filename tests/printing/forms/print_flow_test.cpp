#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "platform/report/printers.h"
#include "printing/forms/register_forms.h"
#include "printing/printer_settings.h"
#include "support/forms/form_test.h"

#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class PrintFlowFormsTest : public FormTest {
protected:
    PrintFlowFormsTest()
    {
        ctx.sysvar.pdfprinter_map = printerFolder.path();
        ctx.sysvar.prtdocflow = true;
        registerPrintingForms(ui.forms());
    }

    void addPaperType(const QString& name)
    {
        ui.click("toevoegen");
        ASSERT_EQ(ui.activeName(), "kivinputbox");
        ui.fill("txtInput", name);
        ui.click("ok");
        ASSERT_EQ(ui.activeName(), "prtkeuze");
        ui.click("ok");
    }

    QTemporaryDir printerFolder;
};

TEST_F(PrintFlowFormsTest, TheFlowOfACodeIsMadeFromPaperTypes)
{
    ui.openModal("kivprinterdocsetup", {"FAK"});
    ui.click("papiersoorten");
    ASSERT_EQ(ui.activeName(), "kivprtdef");
    addPaperType("Wit");
    addPaperType("Geel");
    ui.screenshot("paper_types");
    ui.click("ok");
    ASSERT_EQ(printing::readPaperTypes(ctx).size(), 2u);

    // Yellow, the first by name, with the letterhead and 2 copies; then white with 1.
    ui.click("kivprinterdocsetup.toevoegen");
    ASSERT_EQ(ui.activeName(), "kivprinterdocinstel");
    ui.fill("aantal_copies", "2");
    ui.click("afdruk_van_hoofdgegevens");
    ui.click("ok");
    ui.click("papers");
    ui.press("End");
    ui.click("kivprinterdocsetup.toevoegen");
    ui.click("ok");
    ui.screenshot("flow");
    ui.click("ok");

    const std::vector<printing::FlowStep> flow = printing::readFlow(ctx, "FAK");
    ASSERT_EQ(flow.size(), 2u);
    EXPECT_EQ(printing::paperTypeName(ctx, flow[0].paperType), "Geel");
    EXPECT_EQ(flow[0].copies, 2);
    EXPECT_TRUE(flow[0].printheader);
    EXPECT_EQ(flow[0].naam, "Geel (2 copies, hoofd)");
    EXPECT_EQ(printing::paperTypeName(ctx, flow[1].paperType), "Wit");
    EXPECT_EQ(flow[1].copies, 1);
    EXPECT_FALSE(flow[1].printheader);
    ASSERT_EQ(printing::walkFlow(ctx, flow, 3).size(), 2u);
    EXPECT_EQ(printing::walkFlow(ctx, flow, 3)[0].printer, report::Printers::folderPrinter);
}

TEST_F(PrintFlowFormsTest, CancellingThePaperTypesStoresNothing)
{
    ui.openModal("kivprtdef");
    addPaperType("Roze");
    ui.click("cancel");
    EXPECT_TRUE(printing::readPaperTypes(ctx).empty());
}

} // namespace
} // namespace orbelin::test
