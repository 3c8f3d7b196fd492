/*
 * Exports and prints sample reports and examines the files that come out. Jobs are built from a
 * layout and rows, written to a temporary folder, and then read back as bytes or through outside
 * programs such as pdftotext, pdfinfo, zbarimg and chromium. The sample amounts are the row number
 * times 100.25, so the totals expected here can be worked out by hand. Failures are returned in an
 * Outcome and not thrown, and a job that fails or is stopped must leave an existing file
 * untouched.
 */
#include "platform/report/export.h"
#include "platform/report/printers.h"
#include "platform/system/process.h"
#include "sample.h"

#include <QImage>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

namespace orbelin::report {
namespace {

using testing::HasSubstr;

// Adds helpers for exporting and reading back to the shared report fixture. Anything written lands
// in the fixture's folder.
class Outputs : public ReportTest {
protected:
    // Writes each export to the same path, so a result must be read before the next call replaces
    // it. A failed export is reported here, but the path is still returned.
    QString exported(const Job& job, Format format)
    {
        const QString path = folder.filePath("out");
        EXPECT_EQ(exportFile(job, format, path).error, "");
        return path;
    }

    static std::string pdfText(const QString& path)
    {
        // The layout option keeps the cells of a row on one line, and simplified then turns every
        // run of white space into one space, so that a row can be matched as plain words.
        return runProcess({"pdftotext", {"-layout", path, "-"}}).output.simplified().toStdString();
    }

    /// Fails after its hundredth row.
    static Rows brokenRows()
    {
        // Takes its columns from an empty sales set, so the layout plans normally and the failure
        // comes only while rows are read.
        return Rows(sales(0, 1).columns(), []() -> Rows::Reader {
            // Every call makes a reader of its own with its own hundred rows. When those run out,
            // the throw takes the place of the false that would end the data normally.
            return [next = sales(100, 10).read()](Values& row) {
                return next(row) ? true : throw std::runtime_error("verbinding verbroken");
            };
        });
    }
};

TEST_F(Outputs, APdfHoldsRealTextAndJoinsJobs)
{
    const Job job = jobOf(sampleList, sales(100, 30));
    const std::string text = pdfText(exported(job, Format::Pdf));
    // Row 100 has the amount 100 x 100.25 = 10.025,00.
    EXPECT_THAT(text, HasSubstr("15/03/26 Kabel é 100 10.025,00 0,1"));
    // The rows 1 to 100 add up to 5,050, and 5,050 x 100.25 = 506.262,50.
    EXPECT_THAT(text, HasSubstr("Totaal 506.262,50 0,2"));
    EXPECT_EQ(exportFile({job, job}, Format::Pdf, folder.filePath("joined")).pages, 2 * countPages(job).pages);
}

TEST_F(Outputs, AJobAddedWithoutAnEjectGoesOnOnTheLastPageOfTheJobBefore)
{
    const Job first = jobOf(sampleList, sales(90, 30));
    const Page last = pagesOf(first).back();
    // Without this room the second list would start on a new page anyway and the test would show
    // nothing.
    ASSERT_GT(last.footersTop - last.bandsEnd, 60) << "room for the second list on the first's last page";
    putLayout("tweede", QByteArray(sampleList).replace("Omzet per artikel", "Tweede lijst"));
    // The second job differs in its heading and in having 40 rows, which lets the checks tell the
    // lists apart.
    Job second = first;
    second.layout = "tweede";
    second.data.rows = sales(40, 20);
    const int firstPages = countPages(first).pages;

    // The eject given with the first job decides how the next one starts. The file must be
    // finished before its path is read.
    const auto joined = [&](Format format, Eject eject) {
        const QString path = folder.filePath("samen");
        FileExport file(format, path);
        EXPECT_EQ(file.add(first, eject).error, "");
        EXPECT_EQ(file.add(second).error, "");
        EXPECT_EQ(file.finish().error, "");
        return path;
    };
    // Gives 0 when pdfinfo prints no page count, which then fails the comparison.
    const auto pageCount = [](const QString& pdf) {
        const QString info = QString::fromUtf8(runProcess({"pdfinfo", {pdf}}).output);
        return QRegularExpression("Pages: +(\\d+)").match(info).captured(1).toInt();
    };
    // Pages count from 1, and the same number as first and last page picks out just that one.
    const auto pageText = [](const QString& pdf, int page) {
        const QString number = QString::number(page);
        return QString::fromUtf8(
            runProcess({"pdftotext", {"-layout", "-f", number, "-l", number, pdf, "-"}}).output.simplified());
    };

    QString pdf = joined(Format::Pdf, Eject::Yes);
    // Both ways give firstPages + 1 pages here, so the count alone cannot tell them apart; the
    // text of the page where the first list ends does.
    ASSERT_EQ(pageCount(pdf), firstPages + 1);
    EXPECT_FALSE(pageText(pdf, firstPages).contains("Tweede lijst"));

    pdf = joined(Format::Pdf, Eject::No);
    if (const QString shots = qEnvironmentVariable("ORBELIN_SHOTS"); !shots.isEmpty()) {
        // QFile::copy does not overwrite, so an earlier copy is removed first.
        QFile::remove(QDir(shots).filePath("joined_lists.pdf"));
        QFile::copy(pdf, QDir(shots).filePath("joined_lists.pdf"));
    }
    ASSERT_EQ(pageCount(pdf), firstPages + 1);
    const QString shared = pageText(pdf, firstPages);
    // The first list's total is 4,095 x 100.25 = 410.523,75 for its 90 rows; the second's heading,
    // column titles and rows must follow it on the same page.
    EXPECT_TRUE(shared.contains(
        QRegularExpression("Totaal 410.523,75 0,2 Elektro Proef Tweede lijst .* Omschrijving .* Kabel é 2 ")))
        << shared.toStdString();
    EXPECT_EQ(shared.count("Blz."), 2) << "each list's own page header";
    const QString next = pageText(pdf, firstPages + 1);
    // The second list keeps its own numbering: this page is its second, whatever its number in the
    // file.
    EXPECT_TRUE(next.contains(QRegularExpression("^Elektro Proef Tweede lijst 31/12/26 · Blz. 2 .* Omschrijving .* "
                                                 "Kabel é 40 .* Totaal")))
        << next.toStdString();
    // Cutting at the heading leaves out the first list's rows, so what remains on both pages must
    // be the second's 40.
    EXPECT_EQ(QString(shared.section("Tweede lijst", 1) + next).count("Kabel é"), 40) << "no row lost or twice";

    // A file without pages goes on without a page break.
    EXPECT_EQ(readFile(joined(Format::WordFlow, Eject::No)).count("\\sbknone"), 1);
    EXPECT_EQ(readFile(joined(Format::WordFlow, Eject::Yes)).count("\\sbknone"), 0);
}

TEST_F(Outputs, BarcodesScan)
{
    QStringList codes = {"12345678", "KAB 3G2.5/100", "ab-0012345", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~x"};
    // Adds five codes of twenty digit pairs, 40 digits each: 0001 up to 19, then 2021 up to 39 and
    // so on, so that all pairs from 00 to 99 are scanned.
    for (int first = 0; first < 100; first += 20) {
        codes << "";
        for (int pair = first; pair < first + 20; ++pair)
            codes.last() += QString::number(pair).rightJustified(2, '0');
    }
    std::vector<Values> rows;
    for (const QString& code : codes)
        rows.push_back({code});
    const Job job =
        jobOf(R"({"bands": [{"kind": "detail", "height": 25, "items": [{"at": [0, 0, 170, 12], "barcode": "code"}]}]})",
              Rows({"code"}, rows));

    // The singlefile option writes only the first page, as scan.pgm, so all nine codes have to fit
    // on it: nine bands of height 25 take 225.
    runProcess(
        {"pdftoppm", {"-r", "200", "-gray", "-singlefile", exported(job, Format::Pdf), folder.filePath("scan")}});
    const QString scanned = runProcess({"zbarimg", {"-q", "--raw", folder.filePath("scan.pgm")}}).output;
    // The scanner reports codes in an order of its own, so only the set is compared.
    EXPECT_THAT(scanned.trimmed().split('\n'), testing::UnorderedElementsAreArray(codes));
}

TEST_F(Outputs, TextsCannotBreakOutOfHtmlOrRtf)
{
    // QImage::save does not create folders, so the folder must be there first.
    QDir(folder.path()).mkpath("USER");
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    logo.save(folder.filePath("USER/Logo.png"));
    // The text holds a tag, a closing brace and a backslash word, which would be markup in HTML or
    // RTF if written as they are. The image is asked for as logo.PNG while the file is Logo.png,
    // so case must not matter.
    const Job job = jobOf(R"({"bands": [{"kind": "detail", "items": [{"at": [0, 0, 90], "value": "naam"},
                                                                     {"at": [100, 0, 40, 20], "image": "logo.PNG"}]}]})",
                          Rows({"naam"}, {{"<b>}\\par €"}}));

    const std::string html = readFile(exported(job, Format::Html)).toStdString();
    EXPECT_THAT(html, HasSubstr("&lt;b&gt;}\\par €"));
    EXPECT_THAT(html, HasSubstr("data:image/png"));
    for (const Format format : {Format::Word, Format::WordFlow}) {
        const QByteArray rtf = readFile(exported(job, format));
        // The brace, the backslash and the euro sign are written as the character numbers 125, 92
        // and 8364, each followed by a question mark for readers without Unicode.
        EXPECT_THAT(rtf.toStdString(), HasSubstr("<b>\\u125\\'3f\\u92\\'3fpar \\u8364\\'3f"));
        // A brace from the text that got through would make these counts differ.
        EXPECT_EQ(rtf.count('{'), rtf.count('}'));
    }
}

TEST_F(Outputs, AnHtmlPrintNamesItsPaperSoThatABrowserPrintsItsPagesAsTheyAre)
{
    const Job job = jobOf(sampleList, sales(200, 50));
    const int pages = countPages(job).pages;
    ASSERT_GT(pages, 2);
    const QString path = folder.filePath("lijst.html");
    ASSERT_EQ(exportFile(job, Format::Html, path).error, "");
    // The page holds the print's margins itself, so the browser adds none.
    const QString html = QString::fromUtf8(readFile(path));
    EXPECT_THAT(html.toStdString(), HasSubstr("@page { size: 210.00mm 297.00mm; margin: 0; }"));
    // Each page of the print is one section that names its paper, so there must be as many
    // sections as counted pages.
    EXPECT_EQ(html.count("<section style=\"page:paper2100x2970;width:210.00mm;height:297.00mm\">"), pages);

    const QString browser = QStandardPaths::findExecutable("chromium");
    if (browser.isEmpty())
        GTEST_SKIP() << "chromium is not installed: the browser's print of the page is not tested";
    // The browser set to the paper of America, as a browser's own default may be.
    QStringList arguments{"--headless",
                          "--disable-gpu",
                          "--no-first-run",
                          "--disable-background-networking",
                          "--disable-component-update",
                          "--disable-sync",
                          "--no-pdf-header-footer",
                          "--lang=en-US",
                          "--user-data-dir=" + folder.filePath("browser"),
                          "--print-to-pdf=" + folder.filePath("lijst.pdf"),
                          QUrl::fromLocalFile(path).toString()};
    // Chromium refuses to start its sandbox as root, so there it runs without one.
    if (::geteuid() == 0)
        arguments.prepend("--no-sandbox");
    // The time limit keeps a browser that hangs from holding up the whole run.
    const ProcessResult printed = runProcess({browser, arguments}, {.timeout = std::chrono::minutes(2)});
    // Skips only when there is no file and the sandbox is named as the cause; any other failure to
    // print fails at the next check.
    if (!QFile::exists(folder.filePath("lijst.pdf")) && printed.errorOutput.contains("sandbox"))
        GTEST_SKIP() << "chromium cannot start its sandbox here: " << printed.errorOutput.left(300).toStdString();
    ASSERT_TRUE(QFile::exists(folder.filePath("lijst.pdf"))) << printed.errorOutput.toStdString();
    const QByteArray info = runProcess({"pdfinfo", {folder.filePath("lijst.pdf")}}).output;
    // The line end after the number keeps 3 from matching 30.
    EXPECT_THAT(info.toStdString(), testing::ContainsRegex("Pages: +" + std::to_string(pages) + "\n"));
    EXPECT_THAT(info.toStdString(), HasSubstr("pts (A4)"));
    const std::string text = pdfText(folder.filePath("lijst.pdf"));
    // With 200 rows in groups of 50 the last group is G4, so its total shows that the print runs
    // to the end.
    EXPECT_THAT(text, HasSubstr("Totaal G4"));
}

TEST_F(Outputs, FormatsWithoutPagesGiveTheHeadingsOnce)
{
    // All rows fall in one group, so its heading too is expected once.
    const Job job = jobOf(sampleList, sales(200, 200));
    const QByteArray flow = readFile(exported(job, Format::WordFlow));
    EXPECT_EQ(flow.count("Omschrijving") + flow.count("Groep G1") + flow.count("Omzet per artikel"), 3);
    EXPECT_EQ(flow.count("Kabel"), 200);
    // The paged form repeats the column titles on every page, in contrast to the flowing one
    // above.
    EXPECT_EQ(readFile(exported(job, Format::Word)).count("Omschrijving"), countPages(job).pages);

    // This is 20,100 x 100.25. With a single group its total equals the grand total, which is why
    // the workbook holds the number twice and the flat export, which has no totals, not at all.
    const double total = 2015025;
    // The bytes of the double are searched for directly, so a number stored as text would not be
    // found.
    const QByteArray asNumber(reinterpret_cast<const char*>(&total), sizeof total);
    EXPECT_EQ(readFile(exported(job, Format::Excel)).count(asNumber), 2);
    EXPECT_EQ(readFile(exported(job, Format::ExcelFlat)).count(asNumber), 0);
}

TEST_F(Outputs, AFlatExportLeavesOutWhatTheProgramWorkedOutForTheLayout)
{
    std::vector<Column> columns = {"groep", {"omzet", ValueType::Number, 2}, {"uitgerekend", ValueType::Number}};
    // The layout can still use this column; only the flat export must leave it out.
    columns.back().exported = false;
    const Job job = jobOf(sampleList, Rows(columns, {{"G1", 10, 12345}, {"G2", 20, 67890}}));
    const QByteArray flat = readFile(exported(job, Format::ExcelFlat));
    // Gives a name as its UTF-16 bytes, the form in which the flat file holds its texts. The byte
    // array copies them, so it stays valid after the string is gone.
    const auto wide = [](const char* text) {
        const QString name = QString::fromLatin1(text);
        return QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    };
    EXPECT_EQ(flat.count(wide("omzet")), 1);
    EXPECT_EQ(flat.count(wide("uitgerekend")), 0);
    const double hidden = 12345;
    // The value is looked for besides the heading, because leaving out only the name would still
    // give the numbers away.
    EXPECT_EQ(flat.count(QByteArray(reinterpret_cast<const char*>(&hidden), sizeof hidden)), 0);
    const double shown = 10;
    EXPECT_EQ(flat.count(QByteArray(reinterpret_cast<const char*>(&shown), sizeof shown)), 1);
}

TEST_F(Outputs, AJobThatFailsOrIsStoppedLeavesTheOldFile)
{
    const QString path = folder.filePath("out");
    // This old text is what the last check must find after seven failed or stopped exports to the
    // same path.
    writeFile(path, "vorige");
    for (const Format format :
         {Format::Pdf, Format::Word, Format::WordFlow, Format::Excel, Format::ExcelFlat, Format::Html})
        EXPECT_EQ(exportFile(jobOf(sampleList, brokenRows()), format, path).error, "verbinding verbroken");

    Job job = jobOf(sampleList, sales(200, 10));
    // The folder does not exist, so the export must report an error and not create it.
    EXPECT_FALSE(exportFile(job, Format::Pdf, folder.filePath("geen/map")).ok());
    // Answering false asks the job to stop; here that happens when page 2 is reported.
    job.progress = [](int page) { return page < 2; };
    const Outcome stopped = exportFile(job, Format::Pdf, path);
    EXPECT_TRUE(stopped.stopped && !stopped.ok());
    EXPECT_EQ(readFile(path), "vorige");
}

TEST_F(Outputs, TheFolderPrinterTakesWholeJobsOnly)
{
    // The folder printer is offered only when a folder is given.
    EXPECT_FALSE(Printers().names().contains(Printers::folderPrinter));
    const Printers printers(folder.filePath("afdruk"));
    EXPECT_TRUE(printers.names().contains(Printers::folderPrinter));

    const Job job = jobOf(sampleList, sales(3, 3));
    EXPECT_TRUE(printers.print(job, {.printer = "pdf-map", .tray = 2, .copies = 3}).ok());
    // This job fails after a hundred rows and must leave no part of a file, as the list of files
    // at the end shows.
    EXPECT_FALSE(printers.print(jobOf(sampleList, brokenRows()), {Printers::folderPrinter}).ok());
    EXPECT_FALSE(printers.print(job, {"Bestaat niet"}).ok());
    EXPECT_FALSE(printers.print(job, {""}).ok());
    // Zero copies count as one: the file is named "1x".
    EXPECT_TRUE(printers.print(job, {.printer = Printers::folderPrinter, .tray = 1, .copies = 0}).ok());
    Job invoice = job;
    invoice.title = "Factuur 00000903";
    // The same title, tray and copies give the same file name twice; the second gets a 2 added
    // instead of replacing the first.
    for (int twice = 0; twice < 2; ++twice)
        EXPECT_TRUE(printers.print(invoice, {.printer = Printers::folderPrinter, .tray = 1, .copies = 2}).ok());
    // Names come from the job's title, or from the layout when the title is not set. The file
    // ending in "2" sorts first because a space comes before a dot.
    EXPECT_EQ(QDir(folder.filePath("afdruk")).entryList(QDir::Files, QDir::Name),
              QStringList({"Factuur 00000903 (lade 1, 2x) 2.pdf", "Factuur 00000903 (lade 1, 2x).pdf",
                           "proef (lade 1, 1x).pdf", "proef (lade 2, 3x).pdf"}));
}

} // namespace
} // namespace orbelin::report
