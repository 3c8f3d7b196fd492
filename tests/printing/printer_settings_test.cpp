#include "print_fixture.h"

#include "printing/printer_list.h"
#include "schema/prtdef.h"
#include "schema/prtdefdc.h"

namespace orbelin::test {
namespace {

class PrinterSettingsTest : public PrintTest {};

TEST_F(PrinterSettingsTest, EachPcKeepsItsOwnPrinterTrayAndCopies)
{
    TestUser colleague(firm, "BOB");
    colleague.appl.machine = "MAGAZIJN";
    colleague.sysvar.pdfprinter_map = printerFolder.path();
    const report::Printers printers = printing::printersOf(ctx);

    printing::savePrinterConfiguration(ctx, "FAK", report::Printers::folderPrinter, 2, 2, "DEFAULTSOURCE=2\r\n");
    const printing::PrinterChoice mine = printing::loadprinter(ctx, printers, "FAK");
    EXPECT_EQ(mine.printer, report::Printers::folderPrinter);
    EXPECT_EQ(mine.tray, 2);
    EXPECT_EQ(mine.copies, 2);
    EXPECT_EQ(mine.environment, "DEFAULTSOURCE=2\r\n");

    const printing::PrinterChoice theirs = printing::loadprinter(colleague.ctx, printers, "FAK");
    EXPECT_EQ(theirs.printer, printers.defaultName());
    EXPECT_EQ(theirs.copies, 1);
    EXPECT_TRUE(theirs.environment.isEmpty());

    // Copies stored before any printer was chosen: the documents of the code print on the PC's default printer.
    printing::storeCopies(colleague.ctx, "FAK", 2);
    const printing::PrinterChoice copiesOnly = printing::loadprinter(colleague.ctx, printers, "FAK");
    EXPECT_EQ(copiesOnly.printer, printers.defaultName());
    EXPECT_FALSE(copiesOnly.printer.isEmpty());
    EXPECT_EQ(copiesOnly.copies, 2);

    printing::savePrinterConfiguration(ctx, "FAK", report::Printers::folderPrinter, 1, 3, {});
    EXPECT_EQ(printing::loadprinter(ctx, printers, "FAK").copies, 3) << "the row is changed, not doubled";
}

TEST_F(PrinterSettingsTest, APdfFolderWithoutAFullPathLiesInTheDossier)
{
    ctx.sysvar.pdfprinter_map = "PDF";
    EXPECT_EQ(printing::printersOf(ctx).pdfFolder(), QDir(ctx.appl.progdir).filePath("PDF"));
    ctx.sysvar.pdfprinter_map = printerFolder.path();
    EXPECT_EQ(printing::printersOf(ctx).pdfFolder(), printerFolder.path());
}

TEST_F(PrinterSettingsTest, AFlowIsReadOnlyWhenFlowsAreInUse)
{
    printing::saveFlow(ctx, "FAK", {{"WIT", 1, true}, {"GEEL", 2}});
    const report::Printers printers = printing::printersOf(ctx);
    EXPECT_TRUE(printing::loadprinter(ctx, printers, "FAK").flow.empty());
    ctx.sysvar.prtdocflow = true;
    ASSERT_EQ(printing::loadprinter(ctx, printers, "FAK").flow.size(), 2u);
    EXPECT_TRUE(printing::loadprinter(ctx, printers, "LVB").flow.empty());
}

TEST_F(PrinterSettingsTest, SavingAFlowReplacesItWhole)
{
    TestUser colleague(firm, "BOB");
    printing::saveFlow(ctx, "FAK", {{"WIT", 1, true, "Wit (1 copies, hoofd)"}, {"GEEL", 1}, {"ROZE", 1}});
    printing::saveFlow(colleague.ctx, "FAK", {{"GEEL", 2}, {"WIT", 1}});
    const std::vector<printing::FlowStep> flow = printing::readFlow(ctx, "FAK");
    ASSERT_EQ(flow.size(), 2u);
    EXPECT_EQ(flow[0].paperType, "GEEL");
    EXPECT_EQ(flow[0].copies, 2);
    EXPECT_EQ(flow[1].paperType, "WIT");
    EXPECT_EQ(ctx.db.count(db::Query(prtdefdc::table).where(prtdefdc::pd_order == 2)), 1);
    EXPECT_EQ(printing::flowText("Wit", 2, true), "Wit (2 copies, hoofd)");
    EXPECT_EQ(printing::flowText("Geel", 1, false), "Geel (1 copies)");
}

TEST_F(PrinterSettingsTest, ARenameOnOnePcIsNotUndoneByAnother)
{
    TestUser colleague(firm, "BOB");
    colleague.appl.machine = "MAGAZIJN";
    std::vector<printing::PaperType> mine = {{.naam = "Wit", .printer = "PDF-map", .tray = 1}};
    printing::savePaperTypes(ctx, mine);
    ASSERT_EQ(mine[0].id.size(), 10);

    std::vector<printing::PaperType> theirs = printing::readPaperTypes(colleague.ctx);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_TRUE(theirs[0].printer.isEmpty());
    theirs[0].printer = "Magazijn";
    theirs[0].tray = 2;
    printing::savePaperTypes(colleague.ctx, theirs);

    mine = printing::readPaperTypes(ctx);
    mine[0].naam = "Wit briefpapier";
    printing::savePaperTypes(ctx, mine);

    // The warehouse PC saves its list, read before the rename, without renaming anything itself.
    theirs[0].tray = 3;
    printing::savePaperTypes(colleague.ctx, theirs);
    EXPECT_EQ(printing::paperTypeName(ctx, mine[0].id), "Wit briefpapier");
    EXPECT_EQ(printing::readPaperTypes(colleague.ctx)[0].tray, 3);
    EXPECT_EQ(printing::dspnaam("Wit", "Magazijn", 2), "Wit op Magazijn, lade 2");
    EXPECT_EQ(printing::dspnaam("Wit", "", 0), "Wit (niet gedefineerd)");
}

TEST_F(PrinterSettingsTest, AStoredNameFindsItsInstalledPrinter)
{
    const QStringList installed = {"HP LaserJet", "LASER@TS7", "Magazijn", "\\\\SRV\\Q1", "NTLabel"};
    struct Case {
        QString stored, found;
    };
    for (const Case& c : {Case{"hp laserjet ", "HP LaserJet"}, Case{"Laser@TS3", "LASER@TS7"},
                          Case{"Etiket@TS3", "Etiket@TS3"}, Case{"Onbekend", "Onbekend"},
                          // As the printer list holds a network printer, and a printer whose own name begins so.
                          Case{"NTSRV\\Q1", "\\\\SRV\\Q1"}, Case{"ntlabel", "NTLabel"}})
        EXPECT_EQ(printing::installedPrinter(c.stored, installed), c.found) << c.stored.toStdString();
}

TEST_F(PrinterSettingsTest, TheScanKeepsThePaperNumberThatTheDriverWouldReport)
{
    struct Case {
        QSizeF millimetres;
        int code;
    };
    for (const Case& c : {Case{{210, 297}, 9}, Case{{215.9, 279.4}, 1}, Case{{297, 420}, 8}, Case{{215.9, 355.6}, 5},
                          Case{{148, 210}, 11}, Case{{100, 50}, 256}, Case{{0, 0}, 0}})
        EXPECT_EQ(printing::paperSizeCode(c.millimetres), c.code)
            << c.millimetres.width() << " x " << c.millimetres.height();
}

} // namespace
} // namespace orbelin::test
