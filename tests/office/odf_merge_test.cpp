/*
 * Checks mail merge, page layout and the letter package from the document text to the printed PDF.
 * A body goes through letterWithBody into an OdfText, merge joins it with a MergeData, and
 * printedPdf prints the outcome, which pdfText turns back into text with outside programs. Several
 * tests write the package and read it again first, because the saved file counts and not just the
 * object in memory. Page set-up and master pages are varied by replacing text in styles.xml, which
 * relies on the exact wording found there. The last tests look at the zip bytes and at input that
 * must be refused.
 */
#include "letter_fixture.h"
#include "office/odf_layout.h"
#include "office/odf_text.h"
#include "office/office_catalogue.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace orbelin::office {
namespace {

using test::field;
using test::letterWithBody;

// Two rows for the merges below. The date is the same in both, so a field filled once gives one
// text whichever row it comes from. The second name holds a line break, and the amounts are text
// that has to arrive as it stands.
MergeData twoCustomers()
{
    MergeData data;
    data.fields = {{"naam"}, {"bedrag"}, {"_datum"}};
    data.rows = {{Value("Maes"), Value("1.234,50"), Value("15.06.26")},
                 {Value("Peeters\nBus 2"), Value("7,00"), Value("15.06.26")}};
    return data;
}

// Goes through a temporary file because the tools take a path; the "-" sends the text to standard
// output. pdftotext ends each page with a form feed, on which callers split. A tool that cannot be
// started yields empty text or a count of 0, so the caller's expectation fails instead of this
// helper.
QString pdfText(const QByteArray& pdf, int* pages = nullptr)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("letter.pdf");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(pdf);
    file.close();
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    text.waitForFinished();
    if (pages) {
        QProcess info;
        info.start("pdfinfo", {path});
        info.waitForFinished();
        // From "Pages:   2" and the lines after it, the first section drops all up to the label
        // and the second keeps the first line, "2". Without the label nothing is left and toInt
        // gives 0.
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        *pages = out.section("Pages:", 1).trimmed().section('\n', 0, 0).toInt();
    }
    return QString::fromUtf8(text.readAllStandardOutput());
}

TEST(OdfMerge, FormLetterRepeatsTheBodyOnANewPagePerRow)
{
    // The letter asks for NAAM while the data calls it naam, so the match must not depend on case.
    const OdfText main = letterWithBody("<text:p>Beste " + field("NAAM") + ",</text:p><text:p>Bedrag " +
                                        field("bedrag") + " op " + field("_datum") + "</text:p>");
    EXPECT_EQ(main.fieldNames(), (QStringList{"NAAM", "bedrag", "_datum"}));
    const OdfText letter = merge(main, twoCustomers(), MergeKind::FormLetter);
    // Paragraphs end in a newline here, but the break inside the second name leaves no trace in
    // plainText: "Peeters\nBus 2" comes out as "PeetersBus 2". That is why the print is searched
    // for both halves apart.
    EXPECT_EQ(letter.plainText(),
              "Beste Maes,\nBedrag 1.234,50 op 15.06.26\nBeste PeetersBus 2,\nBedrag 7,00 op 15.06.26");
    EXPECT_TRUE(letter.fieldNames().isEmpty());
    // Read back from its own package, as a word processor would.
    const OdfText again(OdfPackage::read(letter.package().write()));
    EXPECT_EQ(again.plainText(), letter.plainText());

    int pages = 0;
    const QString printed = pdfText(printedPdf(again, "Brief"), &pages);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(printed.contains("Beste Maes,")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Peeters")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Bus 2")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("1.234,50"));
}

TEST(OdfMerge, ListRepeatsTheRowThatHoldsTheFieldsAndFillsFixedTextsOnce)
{
    // Three kinds of content in one list: a date field outside the table, a heading row without
    // fields, and a row with two fields. Two data rows must double the last row alone, giving Maes
    // and Peeters under a single "Naam" and "Bedrag".
    const OdfText main = letterWithBody(
        "<text:p>Lijst van " + field("_datum") +
        "</text:p><table:table><table:table-column "
        "table:number-columns-repeated=\"2\"/><table:table-row><table:table-cell><text:p>Naam</text:p>"
        "</table:table-cell><table:table-cell><text:p>Bedrag</text:p></table:table-cell></table:table-row>"
        "<table:table-row><table:table-cell><text:p>" +
        field("naam") +
        "</text:p></table:table-cell>"
        "<table:table-cell><text:p>" +
        field("bedrag") +
        "</text:p></table:table-cell></table:table-row>"
        "</table:table><text:p>Einde</text:p>");
    const OdfText list = merge(main, twoCustomers(), MergeKind::List);
    EXPECT_EQ(list.plainText(), "Lijst van 15.06.26\nNaam\nBedrag\nMaes\n1.234,50\nPeetersBus 2\n7,00\nEinde");
    const QString printed = pdfText(printedPdf(list, "Lijst"));
    EXPECT_LT(printed.indexOf("Maes"), printed.indexOf("Peeters"));
    EXPECT_LT(printed.indexOf("Peeters"), printed.indexOf("Einde"));

    // A paragraph that holds a field repeats when there is no table row; without rows it leaves the document.
    const OdfText lines = letterWithBody("<text:p>Kop</text:p><text:p>- " + field("naam") + "</text:p>");
    // The dash comes back with each name, so the whole paragraph is repeated and not just its
    // field, while "Kop" without a field stays single.
    EXPECT_EQ(merge(lines, twoCustomers(), MergeKind::List).plainText(), "Kop\n- Maes\n- PeetersBus 2");
    EXPECT_EQ(merge(lines, MergeData{twoCustomers().fields, {}}, MergeKind::List).plainText(), "Kop");
}

TEST(OdfMerge, KeptLettersComeFirstWithTheirOwnStyles)
{
    const OdfText first = letterWithBody("<text:p text:style-name=\"P1\">Eerste</text:p>");
    OdfText letter = letterWithBody("<text:p>Hoofdbrief</text:p>");
    // Changes letter in place. The kept letters come out in the order of the list, ahead of the
    // text that letter already had.
    prependLetters(letter, {first, letterWithBody("<text:p>Tweede</text:p>")});
    EXPECT_EQ(letter.plainText(), "Eerste\nTweede\nHoofdbrief");
    int pages = 0;
    pdfText(printedPdf(letter, "Brieven"), &pages);
    // Each letter is a single line, so three pages can come only from a page break between one
    // letter and the next.
    EXPECT_EQ(pages, 3);
}

TEST(OdfLayout, KeepsThePageSetUpAndPrintsThePicturesOfThePackage)
{
    OdfPackage package = letterWithBody("<text:p>Met logo <draw:frame svg:width=\"2cm\" svg:height=\"1cm\">"
                                        "<draw:image xlink:href=\"Pictures/logo.png\"/></draw:frame></text:p>")
                             .package();
    QString styles = QString::fromUtf8(package.entry("styles.xml"));
    // Turns A4 on its side. Both searches include the attribute name; a bare "21cm" in the second
    // would also hit the height that the first has just set.
    styles.replace("fo:page-height=\"29.7cm\"", "fo:page-height=\"21cm\"");
    styles.replace("fo:page-width=\"21cm\"", "fo:page-width=\"29.7cm\"");
    package.setEntry("styles.xml", styles.toUtf8());
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // QBuffer writes straight into png, so the bytes are complete once save returns.
    logo.save(&buffer, "PNG");
    package.setEntry("Pictures/logo.png", png);
    const OdfText letter(package);
    EXPECT_NEAR(pageSetupOf(letter).paper.width(), 297, 0.01);

    QTemporaryDir folder;
    const QString path = folder.filePath("logo.pdf");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(printedPdf(letter, "Logo"));
    file.close();
    QProcess info;
    info.start("pdfinfo", {path});
    info.waitForFinished();
    const QString shown = QString::fromUtf8(info.readAllStandardOutput());
    // In points, 297 mm is 297 / 25.4 * 72 = 841.9 and 210 mm is 595.3, here rounded to whole
    // points.
    EXPECT_TRUE(shown.contains("842 x 595")) << shown.toStdString();
    QProcess images;
    images.start("pdfimages", {"-list", path});
    images.waitForFinished();
    // Without a picture there would be 2 lines. If the tool does not start the size is 1, since
    // splitting empty text still gives one piece.
    EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).trimmed().split('\n').size(), 3)
        << "a header, a rule and one picture";
}

TEST(OdfLayout, AnEmptyParagraphAfterATableKeepsItsLine)
{
    // Where "Onder" stands, and the height of a line.
    auto laidOut = [](const QString& between) {
        const OdfText letter =
            letterWithBody("<text:p>Boven</text:p><table:table><table:table-row><table:table-cell><text:p>Cel</text:p>"
                           "</table:table-cell></table:table-row></table:table>" +
                           between + "<text:p>Onder</text:p>");
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter device(&buffer);
        // The positions are read from the laid-out document, and the PDF bytes are not looked at.
        // The document is declared after its device and so is destroyed before it.
        const std::unique_ptr<QTextDocument> document = layOut(letter, device);
        std::pair<double, double> found{0, 0};
        // Walks the text blocks in document order, those in table cells included, so the line is
        // found by its text and not by a fixed number.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            if (block.text() == "Onder")
                found = {document->documentLayout()->blockBoundingRect(block).top(),
                         document->documentLayout()->blockBoundingRect(block).height()};
        return found;
    };
    // The letter with nothing in between is the yardstick: the others are measured by how much
    // further down "Onder" stands, in units of its own line height. With a line of 14, one empty
    // paragraph must move it more than 12.6 and two more than 26.6.
    const auto [tight, line] = laidOut({});
    EXPECT_GT(laidOut("<text:p/>").first - tight, line * 0.9);
    EXPECT_GT(laidOut("<text:p/><text:p/>").first - tight, line * 1.9);
    // A second table follows the first without a blank line of its own.
    EXPECT_NEAR(laidOut("<table:table><table:table-row><table:table-cell><text:p>Twee</text:p></table:table-cell>"
                        "</table:table-row></table:table>")
                        .first -
                    tight,
                2 * line, line * 0.9);
}

TEST(OdfLayout, PrintsTheHeaderAndFooterOfTheFirstPagesMasterAndOfTheNextOnTheOtherPages)
{
    // "Begin" brings in the first page's master and "Breuk" starts a new page. Both are defined
    // further down, in styles.xml.
    OdfPackage package = letterWithBody("<text:p text:style-name=\"Begin\">Een</text:p>"
                                        "<text:p text:style-name=\"Breuk\">Twee</text:p>"
                                        "<text:p text:style-name=\"Breuk\">Drie</text:p>")
                             .package();
    QString styles = QString::fromUtf8(package.entry("styles.xml"));
    // The fields hold a stale "1" on purpose: "Blad 2 van 3" can appear only if the print works
    // out the number and the count itself.
    const QString footer =
        "<style:footer><text:p>Blad <text:page-number text:select-page=\"current\">1</text:page-number>"
        " van <text:page-count>1</text:page-count></text:p></style:footer>";
    // Points just past the opening tag, so that the replacement swaps what lies between the tags
    // and keeps the tags themselves.
    const qsizetype masters = styles.indexOf("<office:master-styles>") + QString("<office:master-styles>").size();
    // "Eerste" names "Standard" as its next style, so its header belongs on page one and "Vervolg"
    // on the pages after it.
    styles.replace(masters, styles.indexOf("</office:master-styles>") - masters,
                   "<style:master-page style:name=\"Eerste\" style:page-layout-name=\"pm1\" "
                   "style:next-style-name=\"Standard\"><style:header><text:p>Briefhoofd <text:date>30.12.26</text:date>"
                   "</text:p></style:header>" +
                       footer +
                       "</style:master-page><style:master-page style:name=\"Standard\" "
                       "style:page-layout-name=\"pm1\"><style:header><text:p>Vervolg</text:p></style:header>" +
                       footer + "</style:master-page>");
    styles.replace("</office:styles>",
                   "<style:style style:name=\"Begin\" style:family=\"paragraph\" "
                   "style:master-page-name=\"Eerste\"/><style:style style:name=\"Breuk\" "
                   "style:family=\"paragraph\"><style:paragraph-properties fo:break-before=\"page\"/>"
                   "</style:style></office:styles>");
    package.setEntry("styles.xml", styles.toUtf8());
    int pages = 0;
    // The form feed after the last page leaves an extra empty piece at the end, so the loop below
    // runs to the page count and not to the size of the list.
    const QStringList printed = pdfText(printedPdf(OdfText(package), "Meester"), &pages).split('\f');
    ASSERT_EQ(pages, 3);
    // A field that the print does not work out shows the text the document holds for it.
    const QStringList expected{"Briefhoofd 30.12.26 Een Blad 1 van 3", "Vervolg Twee Blad 2 van 3",
                               "Vervolg Drie Blad 3 van 3"};
    // The layout mode pads with spaces and blank lines; simplified folds these, so that header,
    // body and footer compare as one line of text.
    for (int page = 0; page < pages; ++page)
        EXPECT_EQ(printed[page].simplified(), expected[page]);
}

TEST(OdfMerge, EachLetterShowsTheFirstPagesOwnHeaderAndCountsItsOwnPages)
{
    // A main document whose one master page has a header of its own for its first page, as "first page different"
    // makes it, and a footer that counts the pages.
    OdfPackage package =
        letterWithBody("<text:p>Beste " + field("naam") + ",</text:p><text:p>" + field("tekst") + "</text:p>")
            .package();
    QString styles = QString::fromUtf8(package.entry("styles.xml"));
    const qsizetype masters = styles.indexOf("<office:master-styles>") + QString("<office:master-styles>").size();
    styles.replace(masters, styles.indexOf("</office:master-styles>") - masters,
                   "<style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\"><style:header><text:p>"
                   "Vervolg</text:p></style:header><style:header-first><text:p>Briefhoofd</text:p></style:header-first>"
                   "<style:footer><text:p>Blad <text:page-number text:select-page=\"current\">1</text:page-number> van "
                   "<text:page-count>1</text:page-count></text:p></style:footer></style:master-page>");
    package.setEntry("styles.xml", styles.toUtf8());
    MergeData data;
    data.fields = {{"naam"}, {"tekst"}};
    // Seventy lines are too many for one page and fit on two. The two short letters after it show
    // whether header and numbering start afresh for each letter.
    data.rows = {{Value("Maes"), Value(QString("Een regel.\n").repeated(70))},
                 {Value("Peeters"), Value("Kort.")},
                 {Value("Janssens"), Value("Kort.")}};
    const OdfText letter = merge(OdfText(package), data, MergeKind::FormLetter);
    // The whole print has four pages, so a count over the entire document would read "van 4" where
    // these lines ask for 2 and 1.
    const QStringList expected{"Briefhoofd|Maes|Blad 1 van 2", "Vervolg|Blad 2 van 2",
                               "Briefhoofd|Peeters|Blad 1 van 1", "Briefhoofd|Janssens|Blad 1 van 1"};
    // Reduces each page to the known words it holds, in the order of the list and not of the page,
    // followed by its footer. Two printers may then place lines differently and still give the
    // same "Briefhoofd|Maes|Blad 1 van 2". Pieces without text are passed over, such as the one
    // after the last form feed.
    auto pagesOf = [](const QString& text) {
        QStringList pages;
        for (const QString& page : text.split('\f')) {
            if (page.trimmed().isEmpty())
                continue;
            QStringList shown;
            for (const char* word : {"Briefhoofd", "Vervolg", "Maes", "Peeters", "Janssens"})
                if (page.contains(word))
                    shown << word;
            static const QRegularExpression footer(R"(Blad \d+ van \d+)");
            // A page without such a footer adds an empty text, which leaves a trailing bar and so
            // matches none of the expected lines.
            shown << footer.match(page).captured(0);
            pages << shown.join('|');
        }
        return pages;
    };
    // Stands before the search for soffice, because GTEST_SKIP leaves the test: our own print is
    // checked on machines without it too.
    EXPECT_EQ(pagesOf(pdfText(printedPdf(letter, "Brieven"))), expected) << "our print";

    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed (Debian: libreoffice-writer-nogui): the word processor's print of "
                        "the letter is not tested";
    QTemporaryDir folder;
    letter.save(folder.filePath("brieven.odt"));
    QProcess convert;
    // The profile lies in the temporary folder, so that neither the user's settings nor an office
    // program already running can affect the conversion.
    convert.start(soffice,
                  {"-env:UserInstallation=" + QUrl::fromLocalFile(folder.filePath("profile")).toString(), "--headless",
                   "--convert-to", "pdf", "--outdir", folder.path(), folder.filePath("brieven.odt")});
    // Waits up to three minutes instead of Qt's usual 30 seconds, as a first start has to set up
    // the new profile. A conversion that fails also finishes, so the PDF is opened under an
    // assertion of its own.
    ASSERT_TRUE(convert.waitForFinished(180000));
    QFile pdf(folder.filePath("brieven.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pagesOf(pdfText(pdf.readAll())), expected) << "the word processor's print";
}

TEST(OdfText, WritesWellFormedPartsWithTheirOwnPrefixesLetterAfterLetter)
{
    // A template made into a letter, the letter merged, and that merged again: each is read back as it was written.
    MergeData one = twoCustomers();
    one.rows.resize(1);
    QByteArray zip = letterWithBody("<text:p>" + field("naam") + "</text:p>").package().write();
    for (int generation = 1; generation <= 3; ++generation) {
        // Each round starts from the bytes of the round before. From the second on there is no
        // field left to fill, so the merge has just its own output to carry over.
        zip = merge(OdfText(OdfPackage::read(zip)), one, MergeKind::FormLetter).package().write();
        for (const char* part : {"content.xml", "styles.xml"}) {
            const QByteArray xml = OdfPackage::read(zip).entry(part);
            QXmlStreamReader reader(xml);
            QStringList prefixes;
            // atEnd also turns true at an error, so broken XML ends the loop and is reported
            // below. The prefixes are gathered over the whole part, which asks more than XML does:
            // a prefix may be declared once in the part, not once per element.
            while (!reader.atEnd())
                if (reader.readNext() == QXmlStreamReader::StartElement)
                    for (const QXmlStreamNamespaceDeclaration& declared : reader.namespaceDeclarations())
                        prefixes << declared.prefix().toString();
            EXPECT_FALSE(reader.hasError()) << part << " " << generation << ": " << reader.errorString().toStdString();
            // A prefix declared twice on one element is no XML.
            EXPECT_EQ(prefixes.size(), QSet<QString>(prefixes.begin(), prefixes.end()).size())
                << part << " " << generation << ": " << prefixes.join(' ').toStdString();
            // Made-up prefixes would still be well-formed XML, so the root element's own prefix is
            // asked for by name.
            EXPECT_TRUE(xml.contains("<office:document-")) << xml.left(120).toStdString();
        }
    }
    EXPECT_EQ(OdfText(OdfPackage::read(zip)).plainText(), "Maes");
}

TEST(OdfPackage, WritesTheMimeTypeFirstAndUnpackedAndRefusesWhatIsNoLetter)
{
    const QByteArray zip = OdfText::blank().package().write();
    // A zip entry starts with a header of 30 bytes, then its name. The 8 characters of "mimetype"
    // therefore put the content at 30 + 8 = 38.
    EXPECT_EQ(zip.mid(30, 8), "mimetype");
    // Stored, without extra field and with its sizes in its header, so that desktops read the type at byte 38.
    EXPECT_EQ(zip.mid(38, 39), "application/vnd.oasis.opendocument.text");
    // Bit 3 of the flags at byte 6 would mean that the sizes follow the data instead of standing
    // in the header.
    EXPECT_EQ(zip[6] & 0x8, 0);
    // The zip ends with its directory, which another zip reader finds whole.
    EXPECT_EQ(zip.right(22).left(4), QByteArray("PK\x05\x06", 4));
    QTemporaryDir folder;
    QFile file(folder.filePath("blank.odt"));
    file.open(QIODevice::WriteOnly);
    file.write(zip);
    file.close();
    QProcess check;
    // Python's zipfile is a reader that shares no code with OdfPackage. testzip gives None when
    // the checksums of the entries agree, and the number of names must equal what our own reader
    // finds.
    check.start("python3", {"-c",
                            "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                            "print(z.testzip(), z.read('mimetype').decode(), len(z.namelist()))",
                            file.fileName()});
    check.waitForFinished();
    EXPECT_EQ(QString::fromUtf8(check.readAllStandardOutput()).trimmed(),
              "None application/vnd.oasis.opendocument.text " +
                  QString::number(OdfPackage::read(zip).entries().size()));

    // setEntry and write take these contents without complaint; the refusal is expected on
    // reading, where files from elsewhere come in.
    OdfPackage unsafe;
    unsafe.setEntry("content.xml", "<a/>");
    unsafe.setEntry("../evil.xml", "x");
    OdfPackage notXml;
    notXml.setEntry("content.xml", "<office:document-content");
    OdfPackage noContent;
    noContent.setEntry("styles.xml", "<a/>");
    for (const QByteArray& bytes : {QByteArray("no zip at all"), unsafe.write(), noContent.write()})
        EXPECT_THROW(OdfPackage::read(bytes), FileError);
    // The zip is whole and has its content.xml, but the XML breaks off inside the first tag. The
    // expectation covers both reading the package and making the letter from it.
    EXPECT_THROW(OdfText(OdfPackage::read(notXml.write())), FileError);
}

TEST(OdfText, ALetterOrCatalogueThatNestsWithoutEndIsRefusedAtOnceNamingItsFile)
{
    // A few kilobytes of a template or catalogue, nested a hundred thousand deep.
    const QByteArray deep = "<?xml version=\"1.0\"?>" + QByteArray("<a>").repeated(100000);
    // The same, declaring an encoding that a reader of bytes does not know, where a reader of the decoded text
    // does not look.
    const QByteArray declaredOtherwise =
        "<?xml version=\"1.0\" encoding=\"x-onbekend\"?>" + QByteArray("<a>").repeated(100000);
    QTemporaryDir folder;
    for (const QByteArray& xml : {deep, declaredOtherwise}) {
        for (const char* part : {"content.xml", "styles.xml"}) {
            OdfPackage package = OdfText::blank().package();
            package.setEntry(part, xml);
            const QString path = folder.filePath("sjabloon.ott");
            package.save(path);
            // Caught by hand instead of with EXPECT_THROW, because the message has to name the
            // file and the part. Getting past load is itself the failure.
            try {
                OdfText::load(path);
                ADD_FAILURE() << part << ' ' << xml.left(50).toStdString();
            } catch (const FileError& error) {
                EXPECT_TRUE(error.message().contains("sjabloon.ott")) << error.message().toStdString();
                EXPECT_TRUE(error.message().contains(part)) << error.message().toStdString();
                EXPECT_TRUE(error.message().contains("256")) << error.message().toStdString();
            }
        }
    }
    // The two readers return different types, so each is wrapped in a function without a result to
    // share one loop. The file name is passed along for the message; the XML comes from memory.
    for (const auto& read : {std::function<void()>([&] { readDocumentsXml(deep, "Documenten.xml"); }),
                             std::function<void()>([&] { readTypesXml(deep, "Documenten.xml"); })}) {
        try {
            read();
            ADD_FAILURE() << "the catalogue was read";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains("Documenten.xml")) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains("256")) << error.message().toStdString();
        }
    }
}

} // namespace
} // namespace orbelin::office
