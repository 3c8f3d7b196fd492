#include "core/sysvar.h"
#include "office/mail_merge.h"
#include "office/odf_layout.h"
#include "office/odf_text.h"
#include "platform/report/printers.h"
#include "support/firm/firm.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

// Letters made from templates that the firm saved in its word processor (tests/office/templates, with the script that
// made them): a header with the firm's name, town and logo, a footer with the page number, a table and merge fields;
// the letterhead on the page style of the first page, as the word processor's letter wizard puts it; a letterhead
// that is a table without borders, beside a table with rules of its own.

namespace orbelin::office {
namespace {

const QString templatePath = QStringLiteral(ORBELIN_SAVED_TEMPLATES "/brief.ott");

MergeData threeCustomers()
{
    MergeData data;
    data.fields = {{"naam"}, {"bedrag"}, {"_datum"}};
    data.rows = {{Value("Maes"), Value("1.234,50"), Value("15.06.26")},
                 {Value("Peeters"), Value("7,00"), Value("15.06.26")},
                 {Value("Janssens"), Value("99,99"), Value("15.06.26")}};
    return data;
}

/// A main document made from the template, as "Nieuwe brief" makes one.
OdfText mainDocument(const QString& path = templatePath)
{
    OdfPackage package = OdfPackage::load(path);
    package.setEntry("mimetype", "application/vnd.oasis.opendocument.text");
    return OdfText(OdfText(package).package());
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString& path)
{
    return run("pdftotext", {"-layout", path, "-"});
}

int pdfPages(const QString& path)
{
    return run("pdfinfo", {path}).section("Pages:", 1).trimmed().section('\n', 0, 0).toInt();
}

/// The versions that the parts of a written package declare: the manifest's root and its "/" entry, and the root of
/// each XML part.
QStringList declaredVersions(const QByteArray& zip)
{
    const OdfPackage package = OdfPackage::read(zip);
    QStringList versions;
    static const QRegularExpression version(R"re((?:office|manifest):version="([^"]*)")re");
    for (const OdfEntry& entry : package.entries())
        if (entry.name.endsWith(".xml")) {
            const QString xml = QString::fromUtf8(entry.bytes);
            const QString roots = entry.name == "META-INF/manifest.xml"
                                      ? xml.left(xml.indexOf("/>"))
                                      : xml.left(xml.indexOf('>', xml.indexOf(QRegularExpression("<[a-z]"), 5)));
            for (const QRegularExpressionMatch& m : version.globalMatch(roots))
                versions << entry.name + "=" + m.captured(1);
        }
    return versions;
}

TEST(SavedTemplate, MainDocumentAndLetterCarryOneVersionAndDescribeThemselves)
{
    const OdfText main = mainDocument();
    ASSERT_EQ(main.version(), "1.3");
    const QByteArray mainZip = main.package().write();
    const QByteArray letterZip =
        merge(main, threeCustomers(), MergeKind::FormLetter, QDateTime(QDate(2026, 6, 15), QTime(10, 30)))
            .package()
            .write();
    for (const QByteArray& zip : {mainZip, letterZip}) {
        const QStringList versions = declaredVersions(zip);
        EXPECT_EQ(versions.size(), 6) << versions.join(' ').toStdString();
        for (const QString& version : versions)
            EXPECT_TRUE(version.endsWith("=1.3")) << versions.join(' ').toStdString();
    }

    const OdfPackage letter = OdfPackage::read(letterZip);
    // The template's preview shows its fields, its statistics count its one page: the letter has neither.
    EXPECT_TRUE(OdfPackage::read(mainZip).has("Thumbnails/thumbnail.png"));
    EXPECT_FALSE(letter.has("Thumbnails/thumbnail.png"));
    const QString meta = QString::fromUtf8(letter.entry("meta.xml"));
    EXPECT_FALSE(meta.contains("document-statistic")) << meta.toStdString();
    EXPECT_FALSE(meta.contains("LibreOffice")) << meta.toStdString();
    EXPECT_TRUE(meta.contains("<dc:title>Herinnering openstaand bedrag</dc:title>")) << meta.toStdString();
    EXPECT_TRUE(meta.contains("<meta:creation-date>2026-06-15T10:30:00</meta:creation-date>")) << meta.toStdString();
    // The manifest lists what the package holds, each part once, with its type.
    const QString manifest = QString::fromUtf8(letter.entry("META-INF/manifest.xml"));
    QStringList listed;
    static const QRegularExpression entry(R"re(full-path="([^"]+)")re");
    for (const QRegularExpressionMatch& m : entry.globalMatch(manifest))
        listed << m.captured(1);
    QStringList held;
    for (const OdfEntry& part : letter.entries())
        if (part.name != "mimetype" && part.name != "META-INF/manifest.xml")
            held << part.name;
    held << "/";
    listed.sort();
    held.sort();
    EXPECT_EQ(listed, held);
    EXPECT_TRUE(manifest.contains(QRegularExpression(R"(Pictures/[0-9A-F]+\.png" manifest:media-type="image/png")")))
        << manifest.toStdString();
}

TEST(SavedTemplate, PartsAreDatedWhenTheyAreWritten)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("brief.odt");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    mainDocument().save(path);
    const QStringList times = run("python3", {"-c",
                                              "import sys, zipfile\n"
                                              "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                                              "    print('%04d-%02d-%02dT%02d:%02d:%02d' % i.date_time)",
                                              path})
                                  .split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(times.size(), 5);
    for (const QString& time : times) {
        const QDateTime dated = QDateTime::fromString(time, Qt::ISODate);
        // A zip holds local time to two seconds.
        EXPECT_GE(dated, before) << time.toStdString();
        EXPECT_LE(dated, QDateTime::currentDateTime().addSecs(2)) << time.toStdString();
    }
}

TEST(SavedTemplate, PrintedLetterHasTheHeaderAndFooterOnEveryPage)
{
    const OdfText letter = merge(mainDocument(), threeCustomers(), MergeKind::FormLetter);
    {
        // The table's columns keep the shares that the word processor gave them (42402* and 23133*), whatever the
        // cells hold.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter device(&buffer);
        const std::unique_ptr<QTextDocument> laidOut = layOut(letter, device);
        QList<double> lefts;
        for (QTextBlock block = laidOut->begin(); block.isValid(); block = block.next())
            if (block.text() == "Omschrijving" || block.text() == "Bedrag")
                lefts << laidOut->documentLayout()->blockBoundingRect(block).left();
        ASSERT_EQ(lefts.size(), 6);
        const double width = laidOut->pageSize().width() * (210 - 40) / 210;
        for (int table = 0; table < 3; ++table)
            EXPECT_NEAR((lefts[2 * table + 1] - lefts[2 * table]) / width, 42402.0 / (42402 + 23133), 0.01);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("brief.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(printedPdf(letter, "Brief"));
    file.close();
    ASSERT_EQ(pdfPages(path), 3);
    const QStringList pages = pdfText(path).split('\f');
    const QStringList names{"Maes", "Peeters", "Janssens"};
    for (int page = 0; page < 3; ++page) {
        const QString text = pages.value(page);
        // Header above the body, footer below it, with the page's own number.
        const qsizetype firm = text.indexOf("Groothandel De Vonk BV");
        const qsizetype town = text.indexOf("Kortrijk");
        const qsizetype name = text.indexOf(names[page]);
        // Each letter counts its own pages.
        const qsizetype footer = text.indexOf("Blad 1");
        EXPECT_GE(firm, 0) << text.toStdString();
        EXPECT_LT(firm, town) << text.toStdString();
        EXPECT_LT(town, name) << text.toStdString();
        EXPECT_LT(name, text.indexOf("Met vriendelijke groeten")) << text.toStdString();
        EXPECT_LT(text.indexOf("Met vriendelijke groeten"), footer) << text.toStdString();
        EXPECT_EQ(text.count("Blad"), 1) << text.toStdString();
    }
}

/// The word processor's own reading: the package converted to PDF, headless, in a profile of its own.
TEST(SavedTemplate, TheWordProcessorOpensTheMainDocumentAndTheLetter)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed (Debian: libreoffice-writer-nogui): the word processor's reading of "
                        "letters is not tested";
    QTemporaryDir folder;
    const QDir here(folder.path());
    const OdfText main = mainDocument();
    main.save(here.filePath("hoofddocument.odt"));
    merge(main, threeCustomers(), MergeKind::FormLetter).save(here.filePath("brief.odt"));
    QProcess convert;
    convert.setProcessChannelMode(QProcess::MergedChannels);
    convert.start(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(here.filePath("profile")).toString(),
                            "--headless", "--convert-to", "pdf", "--outdir", here.path(),
                            here.filePath("hoofddocument.odt"), here.filePath("brief.odt")});
    ASSERT_TRUE(convert.waitForFinished(180000));
    const QString said = QString::fromUtf8(convert.readAll());
    ASSERT_TRUE(QFile::exists(here.filePath("hoofddocument.pdf"))) << said.toStdString();
    ASSERT_TRUE(QFile::exists(here.filePath("brief.pdf"))) << said.toStdString();
    EXPECT_EQ(pdfPages(here.filePath("hoofddocument.pdf")), 1);
    EXPECT_EQ(pdfPages(here.filePath("brief.pdf")), 3);
    const QString text = pdfText(here.filePath("brief.pdf"));
    EXPECT_EQ(text.count("Groothandel De Vonk BV"), 3) << text.toStdString();
    for (const char* shown : {"Maes", "Peeters", "Janssens", "1.234,50 EUR"})
        EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    EXPECT_EQ(text.count("Blad 1"), 3) << "each letter counts its own pages\n" << text.toStdString();
}

/// Three customers for the letters with an address and a text; the first one's text fills more than a page.
MergeData threeAddressees()
{
    MergeData data;
    data.fields = {{"naam"}, {"adres"}, {"tekst"}, {"bedrag"}, {"_datum"}};
    QStringList long_;
    for (int line = 1; line <= 60; ++line)
        long_ << QString("Factuur %1 van maart staat nog open.").arg(line);
    data.rows = {{Value("Maes"), Value("Kerkstraat 1\n9000 Gent"), Value(long_.join('\n')), Value("1.234,50"),
                  Value("15.06.26")},
                 {Value("Peeters"), Value("Markt 2\n8500 Kortrijk"), Value("Alles is betaald."), Value("0,00"),
                  Value("15.06.26")},
                 {Value("Janssens"), Value("Stationsstraat 3\n2000 Antwerpen"), Value("Een factuur staat open."),
                  Value("99,99"), Value("15.06.26")}};
    return data;
}

/// The letter as the word processor prints it: its PDF, converted headless in a profile of its own. Empty when the
/// word processor is missing, after a failed expectation when it could not convert.
QString wordProcessorsPdf(const OdfText& letter, const QDir& here, const QString& name)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        return {};
    letter.save(here.filePath(name + ".odt"));
    QProcess convert;
    convert.setProcessChannelMode(QProcess::MergedChannels);
    convert.start(soffice,
                  {"-env:UserInstallation=" + QUrl::fromLocalFile(here.filePath("profile")).toString(), "--headless",
                   "--convert-to", "pdf", "--outdir", here.path(), here.filePath(name + ".odt")});
    EXPECT_TRUE(convert.waitForFinished(180000));
    const QString pdf = here.filePath(name + ".pdf");
    EXPECT_TRUE(QFile::exists(pdf)) << convert.readAll().toStdString();
    return QFile::exists(pdf) ? pdf : QString();
}

QString ownPdf(const OdfText& letter, const QDir& here, const QString& name)
{
    const QString path = here.filePath(name + "_eigen.pdf");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(printedPdf(letter, name));
    return path;
}

/// What each page shows of the letterhead and the footer: "briefhoofd|Maes|Blad 1 van 2", "vervolg|Blad 2 van 2".
QStringList pagesOf(const QString& pdf)
{
    QStringList pages;
    for (const QString& text : pdfText(pdf).split('\f')) {
        if (text.trimmed().isEmpty())
            continue;
        QStringList shown;
        if (text.contains("Industrieweg 12"))
            shown << "briefhoofd";
        if (text.contains("– vervolg"))
            shown << "vervolg";
        for (const char* name : {"Maes", "Peeters", "Janssens"})
            if (text.contains(QString("Beste %1,").arg(name)))
                shown << name;
        static const QRegularExpression footer(R"(Blad \d+ van \d+)");
        shown << footer.match(text).captured(0);
        pages << shown.join('|');
    }
    return pages;
}

class SavedTemplateLetters : public test::EmptyFirmTest {};

TEST_F(SavedTemplateLetters, EachLetterOfAFormLetterStartsOnTheLetterheadAndCountsItsOwnPages)
{
    QTemporaryDir folder;
    const QDir here(qEnvironmentVariable("ORBELIN_SHOTS", folder.path()));
    ctx.sysvar.pdfprinter_map = here.filePath("printer");
    QDir(ctx.sysvar.pdfprinter_map).removeRecursively();
    QDir().mkpath(ctx.sysvar.pdfprinter_map);
    // The letters of three customers printed by the program, and kept as a letter for the word processor.
    const QString main = here.filePath("briefhoofd_hoofddocument.odt");
    mainDocument(ORBELIN_SAVED_TEMPLATES "/briefhoofd.ott").save(main);
    const QString kept = here.filePath("briefhoofd.odt");
    QFile::remove(kept);
    MailMerge merging(ctx);
    merging.printer = report::Printers::folderPrinter;
    ASSERT_TRUE(
        merging.run({.action = Print, .mainDocument = main, .mergeDoc = kept, .title = "Brieven"}, threeAddressees()));
    const QStringList printed = QDir(ctx.sysvar.pdfprinter_map).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(printed.size(), 1) << printed.join(' ').toStdString();
    // The first letter takes two pages, its second on the style that follows the first page's.
    const QStringList expected{"briefhoofd|Maes|Blad 1 van 2", "vervolg|Blad 2 van 2",
                               "briefhoofd|Peeters|Blad 1 van 1", "briefhoofd|Janssens|Blad 1 van 1"};
    EXPECT_EQ(pagesOf(QDir(ctx.sysvar.pdfprinter_map).filePath(printed.front())), expected) << "our print";
    const QString theirs = wordProcessorsPdf(OdfText::load(kept), here, "briefhoofd_office");
    if (theirs.isEmpty())
        GTEST_SKIP() << "soffice is not installed (Debian: libreoffice-writer-nogui): the word processor's print of "
                        "the letter is not tested";
    EXPECT_EQ(pagesOf(theirs), expected) << "the word processor's print";
}

/// The rules that a page of a PDF shows: lines of black that run across at least half the text's width, and those
/// that stand upright over more than 8 mm. Text, and the blue and yellow logo, are no rule.
std::pair<int, int> rulesOf(const QString& pdf, int pageNumber, const QString& picture)
{
    constexpr int dotsPerInch = 100;
    const QString number = QString::number(pageNumber);
    run("pdftoppm",
        {"-png", "-singlefile", "-r", QString::number(dotsPerInch), "-f", number, "-l", number, pdf, picture});
    const QImage page(picture + ".png");
    EXPECT_FALSE(page.isNull()) << picture.toStdString();
    auto black = [&](int x, int y) {
        const QColor dot = page.pixelColor(x, y);
        return std::max({dot.red(), dot.green(), dot.blue()}) < 110 &&
               std::max({dot.red(), dot.green(), dot.blue()}) - std::min({dot.red(), dot.green(), dot.blue()}) < 40;
    };
    const int across = qRound(170 / 25.4 * dotsPerInch / 2);
    const int upright = qRound(8 / 25.4 * dotsPerInch);
    int lying = 0;
    bool onRule = false;
    for (int y = 0; y < page.height(); ++y) {
        int dots = 0;
        for (int x = 0; x < page.width(); ++x)
            dots += black(x, y);
        if (dots >= across && !onRule)
            ++lying;
        onRule = dots >= across;
    }
    int standing = 0;
    for (int x = 0; x < page.width(); ++x) {
        int run = 0, longest = 0;
        for (int y = 0; y < page.height(); ++y) {
            run = black(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= upright)
            ++standing;
    }
    return {lying, standing};
}

/// The footers of the pages, "Blad 1 van 2" and so on.
QStringList footersOf(const QString& pdf)
{
    QStringList footers;
    static const QRegularExpression footer(R"(Blad \d+ van \d+)");
    for (const QString& text : pdfText(pdf).split('\f'))
        if (!text.trimmed().isEmpty())
            footers << footer.match(text).captured(0);
    return footers;
}

/// The top of the first word `word` on a page of a PDF, in millimetres from the top of the page; -1 for none.
double topOf(const QString& pdf, int pageNumber, const QString& word)
{
    const QString number = QString::number(pageNumber);
    const QString boxes = run("pdftotext", {"-bbox", "-f", number, "-l", number, pdf, "-"});
    static const QRegularExpression box(R"re(<word xMin="[^"]*" yMin="([^"]*)"[^>]*>([^<]*)</word>)re");
    for (auto match = box.globalMatch(boxes); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (found.captured(2) == word)
            return found.captured(1).toDouble() / 72 * 25.4;
    }
    return -1;
}

TEST(SavedTemplate, ATableDrawsTheBordersThatItsCellsGiveSideBySide)
{
    // Letters that begin with the letterhead's table, each on a page of its own with its own count.
    const OdfText letter =
        merge(mainDocument(ORBELIN_SAVED_TEMPLATES "/logotabel.ott"), threeAddressees(), MergeKind::FormLetter);
    const QStringList footers{"Blad 1 van 2", "Blad 2 van 2", "Blad 1 van 1", "Blad 1 van 1"};
    QTemporaryDir folder;
    const QDir here(qEnvironmentVariable("ORBELIN_SHOTS", folder.path()));
    // The letterhead's table has no border at all; the table of amounts a rule under its head and one above its
    // total, and no line upright: on the second customer's page.
    const QString own = ownPdf(letter, here, "logotabel");
    EXPECT_EQ(footersOf(own), footers) << "our print";
    const std::pair<int, int> ours = rulesOf(own, 3, here.filePath("logotabel_eigen"));
    EXPECT_EQ(ours.first, 2) << "our print";
    EXPECT_EQ(ours.second, 0) << "our print";
    const QString theirs = wordProcessorsPdf(letter, here, "logotabel");
    if (theirs.isEmpty())
        GTEST_SKIP() << "soffice is not installed (Debian: libreoffice-writer-nogui): the word processor's print of "
                        "the letter is not held against ours";
    EXPECT_EQ(footersOf(theirs), footers) << "the word processor's print";
    const std::pair<int, int> office = rulesOf(theirs, 3, here.filePath("logotabel_office"));
    EXPECT_EQ(office.first, 2) << "the word processor's print";
    EXPECT_EQ(office.second, 0) << "the word processor's print";
    // The room below the letterhead's last paragraph and around the table of amounts, as the word processor keeps it.
    for (const auto& [above, below] :
         {std::pair{"Industrieweg", "Peeters"}, std::pair{"Alles", "Omschrijving"}, std::pair{"betalen", "Met"}}) {
        auto gap = [&](const QString& pdf) { return topOf(pdf, 3, below) - topOf(pdf, 3, above); };
        ASSERT_GT(topOf(theirs, 3, above), 0) << above;
        EXPECT_NEAR(gap(own), gap(theirs), 1) << above << " to " << below;
    }
}

} // namespace
} // namespace orbelin::office
