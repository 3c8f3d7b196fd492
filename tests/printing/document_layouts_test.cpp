#include "printing/document_print_fixture.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "platform/report/export.h"
#include "platform/report/run.h"
#include "printing/delivery_note_print.h"
#include "printing/flow_reading.h"
#include "printing/order_print.h"
#include "printing/print_job.h"
#include "printing/print_run.h"
#include "printing/quote_print.h"
#include "printing/slip_print.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

using namespace printing;

/// The program's own layouts of the document prints, on the letterhead, into PDF files that are kept in
/// $ORBELIN_SHOTS when that is set.
class DocumentLayoutsTest : public FirmTest, public SampleDocuments {
protected:
    DocumentLayoutsTest() : SampleDocuments(ctx)
    {
        ctx.ms.ms_fnaam = "Elektrogroothandel Vermeulen";
        ctx.ms.ms_fstraat = "Industrieweg 14";
        ctx.ms.ms_fpnr = "2800";
        ctx.ms.ms_fwpl = "Mechelen";
        ctx.ms.ms_fbtw = "0412.345.678";
        ctx.ms.ms_ftel1 = "015 21 43 65";
    }

    /// Renders the print; returns its number of pages.
    int render(const QString& layout, DocumentPrint print, const QString& name)
    {
        PrintSettings settings{.rapport = layout, .printheader = true};
        const PrintSource source{.data = std::move(print.data), .lastRecord = qint64(print.lines.size())};
        report::Job job = test::firstPassJob(ctx, source, layout);
        job.letterhead = settings.letterhead();
        const QString folder = qEnvironmentVariable("ORBELIN_SHOTS");
        const QString path = QDir(folder.isEmpty() ? files.path() : folder).filePath(name + ".pdf");
        const report::Outcome outcome = report::exportFile(job, report::Format::Pdf, path);
        EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
        return outcome.pages;
    }

    /// What each page shows: its section headings, and the text of its first row.
    struct PageStart {
        QStringList headings;
        QString firstRow;
    };
    std::vector<PageStart> pageStarts(const QString& layout, DocumentPrint print)
    {
        const PrintSource source{.data = std::move(print.data), .lastRecord = qint64(print.lines.size())};
        report::Run run(test::firstPassJob(ctx, source, layout));
        std::vector<PageStart> starts;
        while (const std::optional<report::Page> page = run.nextPage()) {
            PageStart& start = starts.emplace_back();
            for (const report::Block& block : page->blocks) {
                const QString text = block.marks.empty() ? QString() : block.marks.front().lines.value(0);
                if (block.kind == report::BandKind::GroupHeader && !text.isEmpty())
                    start.headings << text;
                if (block.kind == report::BandKind::Detail && start.firstRow.isEmpty())
                    start.firstRow = text;
            }
        }
        return starts;
    }

    /// Every text that the print puts on its pages, line by line.
    QStringList pageTexts(const QString& layout, DocumentPrint print)
    {
        PrintSettings settings{.rapport = layout, .printheader = true};
        const PrintSource source{.data = std::move(print.data), .lastRecord = qint64(print.lines.size())};
        report::Job job = test::firstPassJob(ctx, source, layout);
        job.letterhead = settings.letterhead();
        report::Run run(job);
        QStringList texts;
        while (const std::optional<report::Page> page = run.nextPage()) {
            for (const report::Block& block : page->blocks) {
                for (const report::Mark& mark : block.marks)
                    texts << mark.lines;
            }
        }
        return texts;
    }

    /// The texts of each row and heading between the page's head and its totals, as "text|text|..."; the layout
    /// shows them so, a cut text ending in "…".
    QStringList detailRows(const QString& layout, DocumentPrint print)
    {
        const PrintSource source{.data = std::move(print.data), .lastRecord = qint64(print.lines.size())};
        report::Run run(test::firstPassJob(ctx, source, layout));
        QStringList rows;
        while (const std::optional<report::Page> page = run.nextPage()) {
            for (const report::Block& block : page->blocks) {
                if (block.kind != report::BandKind::Detail && block.kind != report::BandKind::GroupHeader)
                    continue;
                QStringList texts;
                for (const report::Mark& mark : block.marks)
                    texts << mark.lines;
                if (!texts.isEmpty())
                    rows << texts.join('|');
            }
        }
        return rows;
    }

    static std::vector<Line> manyLines(int count)
    {
        std::vector<Line> lines;
        for (int n = 1; n <= count; ++n)
            lines.push_back({.group = n % 3 ? "KB" : "SCH",
                             .article = n % 3 ? "XVB3G25" : "KAST12",
                             .text = QString("Artikel %1 van de werf").arg(n),
                             .quantity = n,
                             .price = 2.5_d * n,
                             .vatCode = n % 4 ? "3" : "1",
                             .levy = n % 3 ? 0.12_d : 0,
                             .parts = n % 3 == 0});
        return lines;
    }

    QTemporaryDir files;
};

TEST_F(DocumentLayoutsTest, EveryDocumentPrintsOnOnePageOrRunsOnOverSeveral)
{
    const auto order = [this](int lines) {
        return orderPrint(ctx, addOrder(lines, manyLines(lines), [](db::Row& h) { h.set(f_hopx::ho_glkort, 2); }),
                          {.printDate = ctx.clock.today()});
    };
    EXPECT_EQ(render("order", order(4), "order"), 1);
    db::Row customer = *ctx.db.find(klpx::tag::code, {"K1"});
    ctx.db.save(customer.set(klpx::kl_t, "F"));
    EXPECT_EQ(render("order", order(5), "order_fr"), 1);
    ctx.db.save(customer.set(klpx::kl_t, "N"));
    EXPECT_GE(render("order", order(70), "order_long"), 3);

    const auto note = [this](int lines, bool prices) {
        const db::Row header = addNote(lines, manyLines(lines));
        return deliveryNotePrint(ctx, header,
                                 {.printDate = ctx.clock.today(), .prices = prices, .totals = prices, .formula = true});
    };
    EXPECT_EQ(render("levbon", note(5, false), "levbon_no_prices"), 1);
    EXPECT_GE(render("levbon", note(60, true), "levbon_long"), 2);

    const db::Row slip = addReturnSlip(3, manyLines(3), [](db::Row& h) { h.set(f_hrpx::hr_vermind, 5); });
    EXPECT_EQ(render("retbon", returnSlipPrint(ctx, slip, {.printDate = ctx.clock.today(), .prices = true}), "retbon"),
              1);

    std::vector<Line> quoteLines = manyLines(6);
    for (int n = 0; n < 3; ++n)
        quoteLines[size_t(n)].section = "000040";
    const db::Row quote = addQuote(1, quoteLines, [](db::Row& h) {
        h.set(f_ofhpx::oh_prttot, true).set(f_ofhpx::oh_perkor, 5).set(f_ofhpx::oh_omskort, "Projectkorting");
    });
    const std::optional<DocumentPrint> quoted = quotePrint(ctx, quote, {.datum = ctx.clock.today()});
    ASSERT_TRUE(quoted);
    EXPECT_EQ(render("offerte", *quoted, "offerte"), 1);
}

TEST_F(DocumentLayoutsTest, AFrenchCustomerAbroadReadsEveryDocumentInFrenchWithHisCountry)
{
    db::Row customer = *ctx.db.find(klpx::tag::code, {"K1"});
    ctx.db.save(customer.set(klpx::kl_t, "F").set(klpx::kl_lnd, model::netherlands));
    std::vector<Line> lines = manyLines(4);
    lines[1].section = "000040";
    lines[3].quantity = 0;
    lines[3].price = 0;
    const db::Row quote = addQuote(1, lines, [](db::Row& h) {
        h.set(f_ofhpx::oh_taal, "F")
            .set(f_ofhpx::oh_begin, "Madame, Monsieur,")
            .set(f_ofhpx::oh_slot, "Salutations distinguées.")
            .set(f_ofhpx::oh_oms, "Rénovation")
            .set(f_ofhpx::oh_prttot, true)
            .set(f_ofhpx::oh_perkor, 5);
    });
    // The second section keeps the title that the quote window gives a first one.
    for (db::Row& section : ctx.db.rows(db::Query(f_ofrpx::table))) {
        const bool first = section[f_ofrpx::or_rnr] == "000020";
        ctx.db.save(section.set(f_ofrpx::or_oms, first ? "Éclairage" : "Elektrische materialen")
                        .set(f_ofrpx::or_omstot, "")
                        .set(f_ofrpx::or_afdtot, true));
    }
    addOrder(2, lines, [](db::Row& h) { h.set(f_hopx::ho_glkort, 5); });
    for (db::Row& line : ctx.db.rows(db::Query(f_dopx::table)))
        ctx.db.save(line.set(f_dopx::do_magnr, "00000003").set(f_dopx::do_magazijn, "A-01"));
    db::Row slip(f_magpx::table);
    ctx.db.insert(
        slip.set(f_magpx::mg_code, "00000003").set(f_magpx::mg_klt, "K1").set(f_magpx::mg_dat, ctx.clock.today()));
    const db::Row note = addNote(4, lines, [](db::Row& h) { h.set(f_hlpx::hl_glkort, 5); });
    const db::Row returned = addReturnSlip(5, lines, [](db::Row& h) { h.set(f_hrpx::hr_glkort, 5); });
    const NotePrintOptions withPrices{.printDate = ctx.clock.today(), .prices = true, .totals = true, .formula = true};
    const std::optional<DocumentPrint> quoted = quotePrint(ctx, quote, {.datum = ctx.clock.today()});
    ASSERT_TRUE(quoted);

    const std::pair<QString, DocumentPrint> prints[] = {
        {"offerte", *quoted},
        {"order", orderPrint(ctx, *ctx.db.find(f_hopx::tag::code, {number(2)}), {.printDate = ctx.clock.today()})},
        {"magbon", slipPrint(ctx, slip, ctx.clock.today())},
        {"levbon", deliveryNotePrint(ctx, note, withPrices)},
        {"retbon", returnSlipPrint(ctx, returned, withPrices)},
    };
    // The fixed texts of the layouts and the program, as they read in Dutch.
    static const QStringList dutch = {"Totaal",     "Korting",       "Omschrijving", "Aantal",      "Eenh.",
                                      "Bedrag",     "Nummer",        "Datum",        "Klant",       "Uw ",
                                      "blad ",      "BTW",           "Goederen",     "voorwaarden", "akkoord",
                                      "prijzen",    "Eenheidsprijs", "Maatstaf",     "Voorraad",    "Locatie",
                                      "Klaargezet", "Gecontroleerd", "ontvangen",    "Voor waar",   "Zendnota",
                                      "Retourbon",  "Order ",        "Elektrische",  "Globale"};
    for (const auto& [layout, print] : prints) {
        const QString text = pageTexts(layout, print).join('\n');
        for (const QString& word : dutch)
            EXPECT_FALSE(text.contains(word)) << layout.toStdString() << ": \"" << word.toStdString() << "\" in\n"
                                              << text.toStdString();
        EXPECT_TRUE(text.contains("\nNEDERLAND\n")) << layout.toStdString() << " has no country line";
        if (layout == "offerte") {
            EXPECT_TRUE(text.contains("Total Matériel électrique")) << text.toStdString();
        }
        if (layout == "order" || layout == "levbon" || layout == "retbon") {
            EXPECT_TRUE(text.contains("Réduction globale,  5.00 %")) << layout.toStdString() << '\n'
                                                                     << text.toStdString();
        }
        render(layout, print, layout + "_fr_abroad");
    }
}

TEST_F(DocumentLayoutsTest, ATextLineALevyAndALongUnitPrintWhatTheyAre)
{
    const std::vector<Line> lines = {
        {.text = "Levering op de werf, poort 3", .quantity = 0, .price = 0},
        {.group = "KB", .article = "XVB3G25", .text = "Kabel XVB 3G2,5", .quantity = 12, .price = 2, .levy = 0.1235_d},
    };
    const db::Row note = addNote(1, lines);
    for (db::Row& line : ctx.db.rows(db::Query(f_dlpx::table).where(f_dlpx::dl_grc == "KB")))
        ctx.db.save(line.set(f_dlpx::dl_vke, "DOOS"));
    const QStringList rows =
        detailRows("levbon", deliveryNotePrint(ctx, note, {.printDate = ctx.clock.today(), .prices = true}));
    EXPECT_EQ(rows, QStringList({"Uw bestelling 00000007", "Levering op de werf, poort 3",
                                 "Kabel XVB 3G2,5|12|DOOS|2,00|3|24,00", "Recupel|12|0,1235|3|1,48"}))
        << "a text line has no quantity or price, and a levy shows the decimals that it is worked out with";

    // On the slip the unit and the delivery address are whole.
    addOrder(2, lines, [](db::Row& h) {
        h.set(f_hopx::ho_lanaam, "MAGAZIJN VANDERMEEREN")
            .set(f_hopx::ho_lastraat, "INDUSTRIEPARK 7")
            .set(f_hopx::ho_lapnr, "9160")
            .set(f_hopx::ho_lawpl, "LOKEREN");
    });
    for (db::Row& line : ctx.db.rows(db::Query(f_dopx::table)))
        ctx.db.save(line.set(f_dopx::do_magnr, "00000003").set(f_dopx::do_vke, "DOOS").set(f_dopx::do_nulev, 1));
    db::Row slip(f_magpx::table);
    ctx.db.insert(
        slip.set(f_magpx::mg_code, "00000003").set(f_magpx::mg_klt, "K1").set(f_magpx::mg_dat, ctx.clock.today()));
    const QStringList picked = detailRows("magbon", slipPrint(ctx, slip, ctx.clock.today()));
    EXPECT_EQ(picked.mid(2),
              QStringList({"KB XVB3G25|Kabel XVB 3G2,5|1|DOOS|0",
                           "FAB-XVB|Order 00000002  ·  MAGAZIJN VANDERMEEREN, INDUSTRIEPARK 7,|9160\u00a0LOKEREN"}));

    // A line of quantity 0 is charged as one unit, its levy too: both show the price that they are charged at.
    const db::Row unitless = addOrder(
        3,
        {lines[0],
         {.group = "KB", .article = "XVB3G25", .text = "Kabel XVB 3G2,5", .quantity = 0, .price = 2, .levy = 0.12_d}});
    EXPECT_EQ(detailRows("order", orderPrint(ctx, unitless, {.printDate = ctx.clock.today()})),
              QStringList({"Levering op de werf, poort 3", "Kabel XVB 3G2,5|ST|2,00|2,00", "Recupel|0,12|0,12"}));
}

TEST_F(DocumentLayoutsTest, EveryPageStartsWithALineUnderItsHeadings)
{
    const db::Row header = addNote(60, manyLines(60));
    for (db::Row& section : ctx.db.rows(db::Query(f_rlpx::table)))
        ctx.db.save(section.set(f_rlpx::rl_afdhf, true));
    // A line keeps its levy and its parts on its page; each page repeats the section and the order.
    const std::vector<PageStart> note =
        pageStarts("levbon", deliveryNotePrint(ctx, header, {.printDate = ctx.clock.today(), .prices = true}));
    ASSERT_GE(note.size(), 3u);
    for (const PageStart& page : note) {
        EXPECT_EQ(page.headings.mid(0, 2), (QStringList{"Rubriek 000020", "Uw bestelling 00000007"}));
        EXPECT_TRUE(page.firstRow.startsWith("Artikel")) << page.firstRow.toStdString();
    }

    // A composite whose parts fill more than a page: the page that starts with its parts still has the heading.
    addArticle("SCH", "BORD", "FAB-BORD", "L-BORD", "");
    for (int n = 1; n <= 70; ++n)
        ctx.db.insert(db::Row(f_sarpx::table)
                          .set(f_sarpx::sar_cod, "L-BORD")
                          .set(f_sarpx::sar_lnr, NullLead(Decimal(n), 6))
                          .set(f_sarpx::sar_art, "P" + QString::number(n))
                          .set(f_sarpx::sar_omn, QString("Onderdeel %1").arg(n))
                          .set(f_sarpx::sar_aant, 1));
    const db::Row board = addNote(
        61, {{.group = "SCH", .article = "BORD", .text = "Verdeelbord", .quantity = 1, .price = 900, .parts = true}});
    for (db::Row& section : ctx.db.rows(db::Query(f_rlpx::table).where(f_rlpx::rl_lnr == board[f_hlpx::hl_nrl])))
        ctx.db.save(section.set(f_rlpx::rl_afdhf, true));
    const std::vector<PageStart> parts = pageStarts("levbon", deliveryNotePrint(ctx, board, {.prices = true}));
    ASSERT_GE(parts.size(), 2u);
    EXPECT_TRUE(parts[1].firstRow.startsWith("Onderdeel")) << parts[1].firstRow.toStdString();
    EXPECT_EQ(parts[1].headings.value(0), "Rubriek 000020");

    const std::vector<PageStart> order =
        pageStarts("order", orderPrint(ctx, addOrder(70, manyLines(70)), {.printDate = ctx.clock.today()}));
    ASSERT_GE(order.size(), 3u);
    for (const PageStart& page : order)
        EXPECT_TRUE(page.firstRow.startsWith("Artikel")) << page.firstRow.toStdString();
}

TEST_F(DocumentLayoutsTest, TheFlowingWordDocumentOfEachDocumentShowsEveryAmountWholeInAWordProcessor)
{
    if (const std::optional<QString> missing = flowReadersMissing())
        GTEST_SKIP() << missing->toStdString();
    const NotePrintOptions withPrices{.printDate = ctx.clock.today(), .prices = true, .totals = true, .formula = true};
    const std::pair<QString, DocumentPrint> prints[] = {
        {"order", orderPrint(ctx, addOrder(1, manyLines(6), [](db::Row& h) { h.set(f_hopx::ho_glkort, 2); }),
                             {.printDate = ctx.clock.today()})},
        {"levbon", deliveryNotePrint(ctx, addNote(2, manyLines(6)), withPrices)},
        {"retbon", returnSlipPrint(ctx, addReturnSlip(3, manyLines(4)), withPrices)},
    };
    const QString folder = qEnvironmentVariable("ORBELIN_SHOTS", files.path());
    for (const auto& [layout, print] : prints) {
        const PrintSource source{.data = print.data, .lastRecord = qint64(print.lines.size())};
        const std::optional<FlowRead> read = readFlow(ctx, layout, source, folder, layout + "_flow");
        ASSERT_TRUE(read) << layout.toStdString();
        expectAmountsWhole(*read, layout);
        expectTotalReadable(*read, {"Totaal", "EUR"}, folder, layout + "_flow");
    }
}

TEST_F(DocumentLayoutsTest, ASlipPrintsItsLinesByLocation)
{
    addOrder(1, manyLines(12), [](db::Row& h) {
        h.set(f_hopx::ho_lanaam, "Werf Zuid")
            .set(f_hopx::ho_lastraat, "Havenlaan 4")
            .set(f_hopx::ho_lapnr, "9000")
            .set(f_hopx::ho_lawpl, "Gent");
    });
    ctx.db.insert(db::Row(f_kapx::table)
                      .set(f_kapx::ka_ref, "K1")
                      .set(f_kapx::ka_cod, "000040")
                      .set(f_kapx::ka_nam, "Magazijn Noord")
                      .set(f_kapx::ka_str, "Kaai 12")
                      .set(f_kapx::ka_pnr, "2030")
                      .set(f_kapx::ka_gem, "Antwerpen")
                      .set(f_kapx::ka_opm, "Levering via poort 3, niet voor 8 uur"));
    addOrder(2, manyLines(2), [](db::Row& h) { h.set(f_hopx::ho_levad, "000040"); });
    int n = 0;
    for (db::Row& line : ctx.db.rows(db::Query(f_dopx::table))) {
        ++n;
        ctx.db.save(line.set(f_dopx::do_magnr, "00000005")
                        .set(f_dopx::do_nulev, n)
                        .set(f_dopx::do_magazijn, QString("%1-%2").arg(QChar('A' + n % 3)).arg(n, 2, 10, QChar('0')))
                        .set(f_dopx::do_vanbob, n == 2 ? "R123" : "")
                        .set(f_dopx::do_wijze, n == 2 ? "C" : ""));
    }
    db::Row slip(f_magpx::table);
    ctx.db.insert(
        slip.set(f_magpx::mg_code, "00000005").set(f_magpx::mg_klt, "K1").set(f_magpx::mg_dat, ctx.clock.today()));
    EXPECT_EQ(render("magbon", slipPrint(ctx, slip, ctx.clock.today()), "magbon"), 1);
}

} // namespace
} // namespace orbelin::test
