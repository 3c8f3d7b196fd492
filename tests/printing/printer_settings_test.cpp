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

namespace orbelin::test {
namespace {

class PrinterTextTest : public PrintTest {
protected:
    PrinterTextTest()
    {
        ctx.ms.tprinters = std::vector<KeptPrinter>{
            {.name = "HP LaserJet", .port = "LPT1:", .paperSize = 9},
            {.name = "HP Color", .port = "USB001", .paperSize = 11},
            {.name = "NTSRV\\Q1", .port = "IP_10.0.0.7", .paperSize = 9},
            {.name = "Etiket", .port = "COM1:", .paperSize = 256, .paperLength = 1500, .paperWidth = 1000},
            {.name = "Bon", .port = "COM2:", .paperSize = 256},
        };
    }

    printing::ReportCopy copyOf(QSizeF paper = {210, 297})
    {
        auto layout = std::make_shared<report::Layout>();
        layout->paper = paper;
        return {.name = "bewvoor", .folder = ctx.appl.progdir, .layout = layout};
    }

    const report::Printers printers = printing::printersOf(ctx);
};

TEST_F(PrinterTextTest, ThePrinterListGivesThePortAndThePaper)
{
    struct Case {
        QString printer;
        bool papersize;
        int passed;
        QString text;
        QSizeF paper;
    };
    const QString tray = "DEFAULTSOURCE=2\r\n";
    const Case cases[] = {
        // Names match by their beginning, and the last match wins.
        {"HP", true, 0, "DEVICE=HP\r\nOUTPUT=USB001\r\n" + tray + "PAPERSIZE=11\r\n", {148, 210}},
        {"HP", true, 8, "DEVICE=HP\r\nOUTPUT=USB001\r\n" + tray + "PAPERSIZE=8\r\n", {297, 420}},
        {"HP", false, 0, "DEVICE=HP\r\nOUTPUT=USB001\r\n" + tray, {210, 297}},
        // A network printer is held with "NT" for its backslashes.
        {"\\\\SRV\\Q1", true, 0, "DEVICE=\\\\SRV\\Q1\r\nOUTPUT=IP_10.0.0.7\r\n" + tray + "PAPERSIZE=9\r\n", {210, 297}},
        // Not in the list: the default printer, and no paper of its own.
        {"Onbekend", true, 0, "DEVICE=Onbekend\r\nOUTPUT=PDF-map\r\n" + tray + "PAPERSIZE=0\r\n", {210, 297}},
        {"Etiket",
         true,
         0,
         "DEVICE=Etiket\r\nOUTPUT=COM1:\r\n" + tray + "PAPERLENGTH=1500\r\nPAPERWIDTH=1000\r\n",
         {100, 150}},
        {"Bon", true, 0, "DEVICE=Bon\r\nOUTPUT=COM2:\r\n" + tray + "PAPERSIZE=256\r\n", {210, 297}},
    };
    for (const Case& c : cases) {
        ctx.sysvar.papersize = c.papersize;
        printing::ReportCopy copy = copyOf();
        ASSERT_TRUE(printing::RapSetPRT(ctx, printers, copy, {.printer = c.printer, .tray = 2, .copies = 3},
                                        {.paperSize = c.passed}));
        EXPECT_EQ(copy.printerText, "DRIVER=winspool\r\n" + c.text + "COPIES=3\r\nCOLLATE=0\r\n")
            << c.printer.toStdString();
        EXPECT_EQ(copy.layout->paper, c.paper) << c.printer.toStdString();
        EXPECT_EQ(copy.printer.tray, 2);
        EXPECT_EQ(copy.printer.copies, 3);
        EXPECT_EQ(copy.printer.askPaperSize, c.papersize);
    }
    // A5 on a layout that lies on its side keeps it on its side.
    printing::ReportCopy landscape = copyOf({297, 210});
    ASSERT_TRUE(printing::RapSetPRT(ctx, printers, landscape, {.printer = "HP Color"}));
    EXPECT_EQ(landscape.layout->paper, QSizeF(210, 148));
}

TEST_F(PrinterTextTest, ASecondSetUpKeepsOrientationAndQualityAndOneLetterhead)
{
    printing::ReportCopy copy = copyOf();
    copy.printerText = "ORIENTATION=1\r\nPRINTQUALITY=600\r\nDUPLEX=2\r\nPAPERSIZE=9\r\n";
    ASSERT_TRUE(printing::RapSetPRT(ctx, printers, copy, {.printer = "HP LaserJet", .printheader = true}));
    EXPECT_EQ(copy.printerText, "DRIVER=winspool\r\nDEVICE=HP LaserJet\r\nOUTPUT=LPT1:\r\nORIENTATION=1\r\n"
                                "DEFAULTSOURCE=0\r\nPAPERSIZE=9\r\nCOPIES=1\r\nPRINTQUALITY=600\r\nCOLLATE=0\r\n");
    EXPECT_TRUE(copy.printer.options.isEmpty()) << "the duplex line is dropped";
    EXPECT_EQ(copy.letterhead, "header");

    struct Case {
        bool flag;
        printing::RapSetPRTOptions options;
        QString letterhead;
    };
    for (const Case& c : {Case{true, {.headerlijst = true}, "headlst"},
                          Case{true, {.headerlijst = true, .headerReport = "header2"}, "header2"},
                          Case{false, {.headerReport = "header2"}, ""}}) {
        ASSERT_TRUE(printing::RapSetPRT(ctx, printers, copy, {.printer = "HP", .printheader = c.flag}, c.options));
        EXPECT_EQ(copy.letterhead, c.letterhead);
    }
}

TEST_F(PrinterTextTest, AStoredSetUpIsWrittenWithTheCopiesAndThePaperOfTheRun)
{
    EXPECT_EQ(printing::storedPrinterText("DEVICE=X\r\nCOPIES=1\r\nORIENTATION=1\r\nPAPERSIZE=9\r\n", 3, 9, 0),
              "COPIES=3\r\nDEVICE=X\r\nORIENTATION=0\r\nPAPERSIZE=9\r\n");
    EXPECT_EQ(printing::storedPrinterText("PAPERSIZE=9\r\nDUPLEX=2", 1, 11, std::nullopt),
              "COPIES=1\r\nPAPERSIZE=11\r\nDUPLEX=2\r\n");

    struct Case {
        int paperSize, orientation;
        QSizeF paper;
    };
    const QString stored = "DEVICE=Magazijn\r\nDEFAULTSOURCE=3\r\nPAPERSIZE=11\r\nORIENTATION=1\r\nDUPLEX=3\r\n";
    for (const Case& c : {Case{9, 0, {148, 210}}, Case{8, 0, {297, 420}}, Case{9, 2, {210, 148}}}) {
        printing::ReportCopy copy = copyOf();
        printing::RapSetPRT9(ctx, printers, copy, "pdf-map", 2, "header2", stored, c.paperSize, c.orientation);
        EXPECT_EQ(copy.layout->paper, c.paper) << c.paperSize << ' ' << c.orientation;
        EXPECT_EQ(copy.printer.printer, report::Printers::folderPrinter) << "the printer named is made current";
        EXPECT_EQ(copy.printer.tray, 3);
        EXPECT_EQ(copy.printer.copies, 2);
        EXPECT_EQ(copy.printer.options.value("sides"), "two-sided-short-edge");
        EXPECT_EQ(copy.letterhead, "header2");
    }

    printing::ReportCopy copy = copyOf();
    printing::RapSetPRT9(ctx, printers, copy, "pdf-map", 2, {}, stored, 9, 0);
    printing::RapSetPRT2(copy, 5);
    EXPECT_TRUE(copy.printerText.startsWith("COPIES=5\r\nDEVICE=Magazijn\r\n")) << copy.printerText.toStdString();
    EXPECT_EQ(copy.printer.copies, 5);
}

TEST_F(PrinterTextTest, APaperSizeNumberNamesItsPaper)
{
    EXPECT_EQ(printing::paperOfSize(9), QSizeF(210, 297));
    EXPECT_EQ(printing::paperOfSize(11), QSizeF(148, 210));
    ASSERT_TRUE(printing::paperOfSize(1));
    EXPECT_NEAR(printing::paperOfSize(1)->width(), 215.9, 0.1) << "Letter";
    EXPECT_FALSE(printing::paperOfSize(0));
    EXPECT_FALSE(printing::paperOfSize(256));
}

TEST_F(PrinterTextTest, APaperWithoutRoomForTheLayoutIsNotTaken)
{
    ctx.ms.tprinters->push_back({.name = "Klein", .paperSize = 256, .paperLength = 200, .paperWidth = 200});
    printing::ReportCopy copy = copyOf();
    ASSERT_TRUE(printing::RapSetPRT(ctx, printers, copy, {.printer = "Klein"}));
    EXPECT_EQ(copy.layout->paper, QSizeF(210, 297));
}

TEST_F(PrinterTextTest, WithoutAnyPrinterTheCopyIsLeftAsItWas)
{
    const report::Printers none;
    if (!none.names().isEmpty())
        GTEST_SKIP() << "this machine has printers of its own";
    printing::ReportCopy copy = copyOf();
    copy.printerText = "COPIES=1\r\n";
    EXPECT_FALSE(printing::RapSetPRT(ctx, none, copy, {.printer = "HP"}));
    EXPECT_EQ(prompt.texts().value(0), "Ongeldige printer");
    EXPECT_EQ(copy.printerText, "COPIES=1\r\n");
    EXPECT_EQ(copy.layout->paper, QSizeF(210, 297));
}

} // namespace
} // namespace orbelin::test
