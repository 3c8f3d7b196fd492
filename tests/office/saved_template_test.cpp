#include "office/odf_layout.h"
#include "office/odf_text.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

// Letters made from a template that the firm saved in its word processor: a header with the firm's name, town and
// logo, a footer with the page number, a table and merge fields (tests/office/templates).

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
OdfText mainDocument()
{
    OdfPackage package = OdfPackage::load(templatePath);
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
        const qsizetype footer = text.indexOf(QString("Blad %1").arg(page + 1));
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
    for (const char* shown : {"Maes", "Peeters", "Janssens", "1.234,50 EUR", "Blad 1", "Blad 2", "Blad 3"})
        EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
}

} // namespace
} // namespace orbelin::office
