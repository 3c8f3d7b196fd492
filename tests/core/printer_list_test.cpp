#include "core/expression_scope.h"
#include "core/printer_list.h"
#include "platform/expr/expression.h"
#include "platform/files/whole_file.h"
#include "support/firm/firm.h"

#include <QDir>

#include <cfenv>

namespace orbelin::test {
namespace {

class PrinterListTest : public FirmTest {
protected:
    PrinterListTest() { qputenv("USERPROFILE", QFile::encodeName(profile.path())); }
    ~PrinterListTest() override { qputenv("USERPROFILE", usualProfile); }

    QString listFile() const { return QDir(profile.path()).filePath("kivprinters.txt"); }

    /// The printer scan as the windows would show it: closed so many times without "Ok", then confirmed.
    static PrinterScanAnswer scan(Context&)
    {
        ++scans;
        if (scans <= closedWithoutOk)
            return {.shown = true};
        writePrinterList(printerListFile(), confirmed);
        return {.shown = true, .confirmed = confirmed};
    }

    const QByteArray usualProfile = qgetenv("USERPROFILE");
    QTemporaryDir profile;
    static inline int scans = 0;
    static inline int closedWithoutOk = 0;
    static inline std::vector<KeptPrinter> confirmed;
};

TEST_F(PrinterListTest, TheFileHoldsALineForEachPrinterWithItsFiveFields)
{
    writePrinterList(listFile(), {{"Laser1", "LPT1:", 9, 2970, 2100}, {"Leeg", "", 0, 0, 0}});
    EXPECT_EQ(readFile(listFile()), "Laser1;LPT1:;9;2970;2100;\r\nLeeg;;0;0;0;\r\n");

    struct Case {
        QByteArray text;
        std::vector<KeptPrinter> read;
    };
    const Case cases[] = {
        // The last line needs no line end, and a field may stand in quotes.
        {"Laser1;LPT1:;9;2970;2100;\r\n\"Label\";USB1 ;0;500;1000;",
         {{"Laser1", "LPT1:", 9, 2970, 2100}, {"Label", "USB1", 0, 500, 1000}}},
        // Fewer than three bytes left are no line.
        {"Laser1;LPT1:;9;2970;2100;\r\nab", {{"Laser1", "LPT1:", 9, 2970, 2100}}},
        {"", {{}}},
        {"Oud;LPT2:\n", {{"Oud", "LPT2:", 0, 0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsePrinterList(c.text), c.read) << c.text.toStdString();
    EXPECT_EQ(parsePrinterList(QByteArray(2000, 'x')).front().name.size(), 600)
        << "a line is read up to 600 characters";
    EXPECT_EQ(tlades().size(), 14);
    EXPECT_EQ(tlades()[3], "Manuele lade");
}

TEST_F(PrinterListTest, AMissingListBringsTheScanBackUntilItIsConfirmed)
{
    ctx.printerScan = scan;
    scans = 0;
    closedWithoutOk = 2;
    confirmed = {{"Magazijn", "usb://magazijn", 9, 2970, 2100}};
    loadPrinters(ctx);
    EXPECT_EQ(scans, 3);
    ASSERT_TRUE(ctx.ms.tprinters);
    EXPECT_EQ(*ctx.ms.tprinters, confirmed);

    // A list that exists is read, and a scan is only for a list that is missing.
    scans = 0;
    loadPrinters(ctx);
    EXPECT_EQ(scans, 0);
    QFile::remove(listFile());
    loadPrinters(ctx, true);
    EXPECT_EQ(scans, 0) << "not while showing is off";
    EXPECT_EQ(*ctx.ms.tprinters, std::vector<KeptPrinter>(1));
}

TEST_F(PrinterListTest, AFileThatWillNotOpenIsTriedTenTimesASecondApart)
{
    // A folder in the list's place cannot be opened as a file.
    QDir(profile.path()).mkpath("kivprinters.txt");
    int pauses = 0;
    loadPrinters(ctx, PrinterListLoad{.pause = [&] { ++pauses; }});
    EXPECT_EQ(pauses, 10);
    const QString retry = "retry open file " + QDir::toNativeSeparators(listFile());
    EXPECT_EQ(prompt.notices, QStringList(10, retry) << "Error loading printer file");
    EXPECT_EQ(*ctx.ms.tprinters, std::vector<KeptPrinter>(1));

    // Without showing, the last failure is not told; a file that opens at the third try is read.
    prompt.notices.clear();
    loadPrinters(ctx, PrinterListLoad{.doNotShow = true, .pause = [&] {
                                          if (prompt.notices.size() == 2) {
                                              QDir(listFile()).removeRecursively();
                                              writeFile(listFile(), "Laser1;LPT1:;9;2970;2100;\r\n");
                                          }
                                      }});
    EXPECT_EQ(prompt.notices, QStringList(2, retry));
    EXPECT_EQ(ctx.ms.tprinters->front().name, "Laser1");
}

TEST_F(PrinterListTest, TheStartHoldsNetworkNamesWithNtAndExpressionsReadTheList)
{
    writeFile(listFile(), "\\\\SRV\\Q1;NE01:;9;2970;2100;\r\nNTLaser;LPT1:;9;0;0;\r\n");
    // As a driver might leave it: the start sets the floating-point unit back once the list is read.
    std::fesetround(FE_UPWARD);
    DefPublic(ctx);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    ASSERT_TRUE(ctx.ms.tprinters);
    ASSERT_EQ(ctx.ms.tprinters->size(), 2u);
    EXPECT_EQ(ctx.ms.tprinters->at(0).name, "NTSRV\\Q1");
    EXPECT_EQ(ctx.ms.tprinters->at(1).name, "NTLaser");

    const ContextScope scope(ctx);
    EXPECT_EQ(expr::Expression("tprinters[1, 1]").evaluate(scope), Value("NTSRV\\Q1"));
    EXPECT_EQ(expr::Expression("tprinters[1, 4]").evaluate(scope), Value(2970));
    EXPECT_EQ(expr::Expression("tlades[4]").evaluate(scope), Value("Manuele lade"));
}

} // namespace
} // namespace orbelin::test
