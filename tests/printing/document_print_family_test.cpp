/*
 * Prints a sample document through a small layout and checks the text that lands on the pages.
 * SetUp() writes that layout to a temporary folder, job() fills a report job with rows, head and
 * totals, and pageTexts() runs the job and turns the placed marks back into lines of text. The
 * tests therefore see wording, amounts and order on the page, but not fonts or exact positions.
 * Settings in ctx have to be changed before job() is called, because the totals are calculated
 * there.
 */
#include "core/global_settings.h"
#include "platform/report/library.h"
#include "platform/report/page.h"
#include "platform/report/run.h"
#include "printing/document_print_family.h"
#include "printing/print_run.h"
#include "support/firm/firm.h"

#include <QTemporaryDir>

#include <map>

namespace orbelin::test {
namespace {

class DocumentFamily : public FirmTest {
protected:
    /// A document with `count` lines of 10.00 at the default rate, a global discount of 10 % and a cash discount of
    /// 2 % that comes off the VAT base; an invoice unless it is not `payable`.
    report::Job job(int count, const QString& language, bool payable = true, const QStringList& codes = {"3"})
    {
        ctx.ms.ms_btwber = true;
        SalesFigures figures{.header = {.globalDiscount = 10, .cashDiscount = 2}};
        std::vector<printing::PrintLine> rows;
        for (int line = 1; line <= count; ++line) {
            // Codes are dealt out in turn: eight lines with eight codes give each code one line of
            // 10.00, while the default list gives every line code 3. The list may not be empty, as
            // its size is the divisor.
            figures.lines.push_back({.quantity = 1, .price = 10, .vatCode = codes[(line - 1) % codes.size()]});
            rows.push_back({.FK_RNR = "000020",
                            .FK_DOMS = QString("Lijn %1").arg(line),
                            .FK_AANT = 1,
                            .FK_PRIJS = 10,
                            .FK_TOTPRIJS = 10});
        }
        // The totals come from figures and the printed lines from rows, so a change of price or
        // quantity has to be made in both or the totals no longer match the lines.
        const DocumentTotals totals = documentTotals(ctx, figures);

        report::Job job{.layout = "family", .library = report::Library(folder.path())};
        job.data = printing::contextData(ctx);
        job.data.rows = printing::printRows(std::move(rows));
        printing::DocumentHead head{.title = "FACTUUR",
                                    .number = "00000042",
                                    .date = QDate(2026, 6, 15),
                                    .language = language,
                                    .customer = "Elektro Peeters"};
        head.address = {"Elektro Peeters", "Kerkstraat 1", "9000 GENT"};
        printing::addFact(ctx, head, "NUM", "00000042");
        printing::addFact(ctx, head, "KLTREF", "");
        // Facts and address must be in head by now, since this is the only call that hands it to
        // the job's data.
        printing::addDocumentHead(job.data, head);
        printing::addTotals(job.data,
                            {.totals = totals, .currency = figures.currency, .language = language, .payable = payable});
        job.data.set("MntRND", 2);
        return job;
    }

    void SetUp() override
    {
        // The job asks a library at this folder for the layout family, hence the name
        // REPORTS/family.json. The file only joins two existing layouts. If it can't be opened,
        // the assertion ends SetUp() and GoogleTest skips the test body.
        QDir(folder.path()).mkpath("REPORTS");
        QFile file(folder.filePath("REPORTS/family.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"extends": ["document", "vat_summary"]})");
    }

    /// Each page as its lines from the top, the marks of one line from left to right: "Aantal|Eenh.".
    static QStringList pageTexts(const report::Job& job)
    {
        QStringList pages;
        for (report::Run run(job); const auto page = run.nextPage();) {
            // The key is the top in tenths of a unit, so marks at 12.31 and 12.34 both get 123 and
            // count as one line. The maps sort lines downwards and marks to the right, whatever
            // order the blocks come in. Of two marks with the same key and the same left, the
            // later replaces the earlier.
            std::map<int, std::map<double, QString>> lines;
            for (const report::Block& block : page->blocks) {
                for (const report::Mark& mark : block.marks) {
                    if (!mark.lines.isEmpty())
                        lines[qRound(mark.rect.top() * 10)][mark.rect.left()] = mark.lines.join(' ');
                }
            }
            QStringList shown;
            for (const auto& [top, marks] : lines) {
                QStringList line;
                for (const auto& [left, text] : marks)
                    line << text;
                shown << line.join('|');
            }
            pages << shown.join('\n');
        }
        return pages;
    }

    QTemporaryDir folder;
};

TEST_F(DocumentFamily, TheHeadAndTheTotalsSpeakTheCustomersLanguageAndAddUp)
{
    const QStringList pages = pageTexts(job(3, "F"));
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.front();
    EXPECT_TRUE(page.contains("Elektro Peeters Kerkstraat 1 9000 GENT")) << page.toStdString();
    EXPECT_TRUE(page.contains("Numéro|00000042")) << "a fact with its caption in French";
    EXPECT_FALSE(page.contains("Référence")) << "a fact without a value is left out";
    // 30.00 less 3.00 global discount, less 0.54 cash discount: base 26.46, VAT 5.56; due 26.46 + 5.56 + 0.54.
    for (const char* shown : {"Total marchandises|30,00", "Remise globale|-3,00", "Escompte|-0,54",
                              "Base imposable|26,46", "TVA|5,56", "À payer|32,56", "Paiement comptant|32,02"})
        EXPECT_TRUE(page.contains(shown)) << shown << "\n" << page.toStdString();
}

TEST_F(DocumentFamily, OnlyAnInvoiceAsksToBePaid)
{
    const QString page = pageTexts(job(3, "N", false)).front();
    EXPECT_TRUE(page.contains("Totaal|32,56")) << page.toStdString();
    EXPECT_FALSE(page.contains("Te betalen"));
    EXPECT_TRUE(page.contains("Bij contante betaling|32,02")) << "the total holds the cash discount, so it says so";
}

TEST_F(DocumentFamily, EveryVatRowPrintsWithItsCodeAboveTheTotal)
{
    // The rates are set before the lists are built, and both before job() calculates with them.
    // Every row then shows 9.00: one line of 10.00 less the 10 % global discount, with the cash
    // discount not yet taken off.
    ctx.ms.ms_btw1 = 6;
    ctx.ms.ms_btw2 = 12;
    ctx.ms.buildLists();
    const QStringList codes = {"3", "1", "2", "E", "N", "M", "L", "Z"};
    const QStringList pages = pageTexts(job(8, "N", true, codes));
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = pages.front().split('\n');
    // Gives lines.size() when no line starts with the text. Comparing with the first row's
    // position plus row proves that the eight rows follow each other with nothing in between.
    const auto lineOf = [&](const QString& start) {
        return std::distance(lines.begin(),
                             std::ranges::find_if(lines, [&](const QString& line) { return line.startsWith(start); }));
    };
    // The rates take the comma of the amounts.
    const QStringList shown = {"3|21,00 %|9,00",
                               "1|6,00 %|9,00",
                               "2|12,00 %|9,00",
                               "E|IC Levering|9,00",
                               "N|Export (buiten europa)|9,00",
                               "M|MedeKontrakt|9,00",
                               "L|Leeggoed|9,00",
                               "Z|Zonder BTW (vak 0)|9,00"};
    for (qsizetype row = 0; row < shown.size(); ++row)
        EXPECT_EQ(lineOf(shown[row]), lineOf(shown[0]) + row) << shown[row].toStdString() << "\n"
                                                              << pages.front().toStdString();
    EXPECT_GT(lineOf("Te betalen"), lineOf(shown.back())) << "the total stays clear of the rows";

    const QString french = pageTexts(job(8, "F", true, codes)).front();
    for (const char* label : {"E|Livraison IC|", "N|Exportation (hors UE)|", "L|Emballages|"})
        EXPECT_TRUE(french.contains(label)) << label << "\n" << french.toStdString();
}

TEST_F(DocumentFamily, OverPagesTheHeadingsComeAgainAndTheTotalsStayOnTheLastPage)
{
    const QStringList pages = pageTexts(job(90, "N"));
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < 3; ++page) {
        EXPECT_TRUE(pages[page].contains("Omschrijving|Aantal")) << "the column headings on page " << page + 1;
        EXPECT_TRUE(pages[page].contains(QString("blad %1/3").arg(page + 1)));
        EXPECT_EQ(pages[page].contains("9000 GENT"), page == 0) << "the address only in the first page's window";
        EXPECT_EQ(pages[page].contains("Te betalen"), page == 2);
    }
    EXPECT_TRUE(pages[1].startsWith("FACTUUR 00000042")) << pages[1].left(80).toStdString();
    // Counted over all pages together, so a line lost or repeated at a page break changes the
    // number.
    EXPECT_EQ(pages.join('|').count("Lijn "), 90);
}

} // namespace
} // namespace orbelin::test
