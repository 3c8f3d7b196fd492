#include "platform/system/process.h"
#include "printing/print_fixture.h"
#include "printing/range_run.h"
#include "support/data/outside_programs.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class RangeRunTest : public PrintTest {
protected:
    printing::RangeRun run(printing::RangeSettings given)
    {
        given.rapport = "bewvoor";
        given.printer = report::Printers::folderPrinter;
        return printing::RangeRun(ctx, given, printing::printersOf(ctx));
    }
};

TEST_F(RangeRunTest, EachDocumentPrintsWithTheRunsPagesAndCountsThemFirstWhenAsked)
{
    printing::RangeRun counted = run({.pagbereken = true, .copies = 2});
    printing::PrintSource longList = source(150);
    longList.title = "Lijst 1";
    ASSERT_EQ(counted.print(longList), printing::RunEnd::Done) << prompt.lastText().toStdString();
    EXPECT_EQ(ctx.appl.totpages, 3);
    printing::PrintSource shortList = source(8);
    shortList.title = "Lijst 2";
    ASSERT_EQ(counted.print(shortList), printing::RunEnd::Done);
    EXPECT_EQ(ctx.appl.totpages, 1) << "counted again for each document";
    EXPECT_EQ(printed(), QStringList({"Lijst 1 (lade 0, 2x).pdf", "Lijst 2 (lade 0, 2x).pdf"}));
    EXPECT_EQ(prompt.notices.back(), "Afgedrukt naar " + QDir::toNativeSeparators(printerFolder.path()) +
                                         ": 2 bestanden, van Lijst 1 (lade 0, 2x).pdf tot Lijst 2 (lade 0, 2x).pdf")
        << "the status line names the first and the last file of the run, not the last alone";

    // A first page beyond the document's last is no print, as the clerk is told; the next document is tried.
    printing::RangeRun fromPage5 = run({.van = 5});
    EXPECT_EQ(fromPage5.print(source(150)), printing::RunEnd::PrinterFailed);
    EXPECT_THAT(prompt.lastText().toStdString(), testing::HasSubstr("Het gekozen bereik bevat geen bladzijden"));
    EXPECT_EQ(run({.van = 2, .tot = 0}).print(source(150)), printing::RunEnd::Done) << "from page 2 on";
}

TEST_F(RangeRunTest, ARangeOnPaperTakesThePaperOfThePrinterList)
{
    if (!installed("pdfinfo"))
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed: the printed page is not measured";
    ctx.ms.tprinters = std::vector<KeptPrinter>{{.name = report::Printers::folderPrinter, .paperSize = 11}};
    ASSERT_EQ(run({.tray = 2}).print(source()), printing::RunEnd::Done) << prompt.lastText().toStdString();
    ASSERT_EQ(printed(), QStringList({"bewvoor (lade 2, 1x).pdf"}));
    const QString info = runProcess({"pdfinfo", {QDir(printerFolder.path()).filePath(printed()[0])}}).output;
    EXPECT_THAT(info.toStdString(), testing::HasSubstr("(A5)"));
}

TEST_F(RangeRunTest, ALayoutThatCannotBeReadStopsTheRunAndALabelLayoutIsFoundWithOrWithoutItsExtension)
{
    EXPECT_EQ(printing::RangeRun::definitionName("LBKLANT.json", true), "LBKLANT");
    EXPECT_EQ(printing::RangeRun::definitionName(" LBKLANT ", true), "LBKLANT");
    putLayout("bewvoor", "{ kapot");
    EXPECT_EQ(run({}).print(source()), printing::RunEnd::Failed) << "the run stops";
    EXPECT_THAT(prompt.lastText().toStdString(), testing::HasSubstr("Error tijdens kopieren rapport : bewvoor"));
    EXPECT_TRUE(printed().isEmpty());
}

} // namespace
} // namespace orbelin::test
