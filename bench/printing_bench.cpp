/*
 * Measures printing from a single page up to a long preview: a list exported to PDF, the same
 * texts drawn directly, one stored invoice, a run of 100 invoices, and the first page or all pages
 * of a list of 200,000 rows. The list benchmarks take their jobs from a temporary folder with two
 * layouts and read rows computed from a counter. The invoice benchmarks put their invoices in the
 * shared writable firm before the timed loop, and only when they are not there yet, because the
 * library may enter a benchmark function more than once. An unexpected result ends a benchmark
 * with an error instead of a time.
 */
#include "large_firm.h"

#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "platform/report/export.h"
#include "platform/report/page_store.h"
#include "platform/report/printers.h"
#include "platform/report/run.h"
#include "platform/values/fixed_text.h"
#include "printing/invoice_print.h"
#include "printing/range_run.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace orbelin::bench {
namespace {

constexpr auto list = R"json({
  "title": "Voorraadbewegingen",
  "groups": [{"by": "groep", "heading": "Groep {groep}", "footer": "Totaal groep {groep}"}],
  "columns": [
    {"title": "Artikel", "value": "artikel", "width": 30},
    {"title": "Omschrijving", "value": "naam"},
    {"title": "Aantal", "value": "aantal", "width": 20, "decimals": 0, "total": true},
    {"title": "Bedrag", "value": "bedrag", "width": 25, "decimals": 2, "total": true}
  ]
})json";

// Must stay equal to the groups line of the list above, with its two leading spaces and its line
// end: a replace that finds no match changes nothing, and the one-page layout would silently keep
// its group bands.
constexpr auto groups =
    R"json(  "groups": [{"by": "groep", "heading": "Groep {groep}", "footer": "Totaal groep {groep}"}],
)json";

/// Rows that are made as they are read, so that a long list costs no memory of its own.
report::Rows movements(qint64 count)
{
    // The values of a row below are given by position, so they must keep this order; pdfPage also
    // picks its texts by these positions.
    const std::vector<report::Column> columns = {
        "groep", "artikel", "naam", {"aantal", ValueType::Number, 0}, {"bedrag", ValueType::Number, 2}};
    // The count of rows made lives in the reader and not in the rows, so each reader starts again
    // at the first row and one job can be run repeatedly.
    return report::Rows(columns, [count]() -> report::Rows::Reader {
        return [count, done = qint64(0)](report::Values& row) mutable {
            if (done == count)
                return false;
            // Counted before the values are made, so the first row is 1: group G1, article
            // ART000001, quantity 2 and amount 25.00. G1 therefore holds 999 rows, row 1000 opens
            // G2, and row 200,000 stands alone in G201.
            ++done;
            row = {QString("G%1").arg(done / 1000 + 1), QString("ART%1").arg(done, 6, 10, QChar('0')),
                   QString("Installatiekabel %1 x 2,5 mm²").arg(done % 7 + 2), Decimal(done % 40 + 1),
                   Decimal(done % 40 + 1) * 12.50_d};
            return true;
        };
    });
}

// Holds the layouts on disk for as long as it lives: the temporary folder is removed with it, so
// it must outlive the jobs whose library points there.
struct ListFolder {
    ListFolder()
    {
        QDir(folder.path()).mkpath("REPORTS");
        writeFile(folder.filePath("REPORTS/bewvoor.json"), list);
        // The second layout is the first without its group bands, so that both keep the same title
        // and columns.
        writeFile(folder.filePath("REPORTS/pagina.json"), QByteArray(list).replace(groups, ""));
    }
    report::Job job(qint64 rows, const QString& layout = "bewvoor") const
    {
        report::Job made{.layout = layout, .library = report::Library(folder.path())};
        made.data.rows = movements(rows);
        made.data.firm = "Elektro Proef";
        return made;
    }
    QTemporaryDir folder;
};

/// The rows that fill the first page of the list, in one group.
constexpr int pageRows = 60;

void listPage(benchmark::State& state)
{
    const ListFolder folder;
    // One page: the list's head, its 60 rows and their total, without the group bands of a longer list.
    report::Job job = folder.job(pageRows, "pagina");
    // The layout is loaded here once, before the timed loop, and given to the job as its draft.
    job.draft = std::make_shared<report::Layout>(job.library.load(job.layout));
    const QString path = folder.folder.filePath("lijst.pdf");
    for (auto _ : state) {
        const report::Outcome outcome = report::exportFile(job, report::Format::Pdf, path);
        if (!outcome.ok() || outcome.pages != 1)
            return state.SkipWithError("The list did not make one page.");
    }
}
BENCHMARK(listPage)->Name("printing/list_page")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The same texts at the same places, drawn straight onto a PDF.
void pdfPage(benchmark::State& state)
{
    // The texts are made before the loop, so that only the drawing and writing of the PDF are
    // timed.
    const QTemporaryDir folder;
    const QString path = folder.filePath("floor.pdf");
    QStringList lines;
    for (report::Rows::Reader read = movements(pageRows).read(); true;) {
        report::Values row;
        if (!read(row))
            break;
        // Four texts per row, the group left out: row n starts at index 4n, and the 60 rows fill
        // indexes 0 to 239. The drawing below depends on this stride.
        lines << row[1].text() << row[2].text() << row[3].toString() << row[4].toString();
    }
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.setFont(QFont("Liberation Sans", 9));
        // Device units per millimetre, about 47.24. The 1200 must be the resolution set on the
        // writer, or every position shifts.
        const double mm = 1200 / 25.4;
        painter.drawText(QPointF(15 * mm, 20 * mm), "Voorraadbewegingen");
        for (const char* heading : {"Artikel", "Omschrijving", "Aantal", "Bedrag"})
            painter.drawText(QPointF(15 * mm, 30 * mm), heading);
        for (int row = 0; row < pageRows; ++row) {
            // Rows lie 4.2 mm apart: the first at 36 mm, the second at 40.2 mm, the last at 283.8
            // mm.
            const double y = (36 + row * 4.2) * mm;
            painter.drawText(QPointF(15 * mm, y), lines[row * 4]);
            painter.drawText(QPointF(45 * mm, y), lines[row * 4 + 1]);
            painter.drawText(QPointF(150 * mm, y), lines[row * 4 + 2]);
            painter.drawText(QPointF(175 * mm, y), lines[row * 4 + 3]);
        }
        // Ended explicitly so that the PDF is finished while the writer still exists.
        painter.end();
    }
}
BENCHMARK(pdfPage)->Name("floor/pdf_page")->Unit(benchmark::kMillisecond)->UseRealTime();

/// One invoice of ten lines at two rates with levies, from reading it to the PDF of its one page.
void invoicePdf(benchmark::State& state)
{
    Context& ctx = writableLargeFirm().context();
    const std::vector<LargeFirmArticle>& articles = scatteredArticles();
    const QString number = "09900001";
    // The return inside the lambda leaves only the transaction; the benchmark itself goes on with
    // the invoice that is already stored.
    ctx.db.transaction([&] {
        if (ctx.db.exists(f_hfpx::tag::code, {"F", number}))
            return;
        using namespace f_hfpx;
        ctx.db.insert(db::Row(f_hfpx::table)
                          .set(hf_doc, "F")
                          .set(hf_nr, number)
                          .set(hf_klt, NullLead(Decimal(17), 6))
                          .set(hf_naam, "Klant")
                          .set(hf_dat, largeFirmDay)
                          .set(hf_mnt, ctx.ms.ms_munt)
                          .set(hf_taal, "N")
                          .set(hf_stbtw, "3")
                          .set(hf_glkort, 2)
                          .set(hf_kkon, 2));
        // The lines take articles 1 to 10 of the scattered list; the remainder keeps the index in
        // range if the list is shorter.
        for (int line = 1; line <= 10; ++line)
            ctx.db.insert(benchInvoiceLine(number, line, articles[size_t(line) % articles.size()]));
    });
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("factuur.pdf");
    printing::PrintDialogCore dialog(ctx, printing::DialogKind::Document);
    for (auto _ : state) {
        const std::optional<printing::InvoicePrint> print =
            printing::invoicePrint(ctx, printing::InvoiceBook::Open, "F", number, {});
        if (!print)
            return state.SkipWithError("The invoice is not there.");
        // The dialog is reused over the iterations, so its source and last record are set again
        // for each print, before the job is built from it.
        dialog.print_alias = print->source;
        dialog.PV_LastRec = print->source.lastRecord;
        const report::Job job = dialog.overPrintCursor(
            dialog.rapport_command({.name = "factuur", .folder = print->source.layoutFolder}, {}));
        const report::Outcome outcome = report::exportFile(job, report::Format::Pdf, path);
        if (!outcome.ok() || outcome.pages != 1)
            return state.SkipWithError("The invoice did not make one page.");
    }
}
BENCHMARK(invoicePdf)->Name("printing/invoice_pdf")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The range print of 100 one-page invoices to the PDF folder printer, per invoice: each is read and printed as a
/// print of its own, while the layout and the printers are prepared once for the run.
void rangePrint(benchmark::State& state)
{
    Context& ctx = writableLargeFirm().context();
    const std::vector<LargeFirmArticle>& articles = scatteredArticles();
    constexpr int documents = 100;
    // Gives 09910001 to 09910100 for the 100 documents, apart from the 09900001 that invoicePdf
    // stores in the same firm.
    const auto numberOf = [](int n) { return NullLead(Decimal(9910000 + n), 8); };
    ctx.db.transaction([&] {
        // The first number stands for all hundred, since they are inserted together in this one
        // transaction.
        if (ctx.db.exists(f_hfpx::tag::code, {"F", numberOf(1)}))
            return;
        for (int n = 1; n <= documents; ++n) {
            using namespace f_hfpx;
            // The customers rotate over twenty numbers, 000017 to 000036: invoice 1 goes to 000018
            // and invoice 20 to 000017.
            ctx.db.insert(db::Row(f_hfpx::table)
                              .set(hf_doc, "F")
                              .set(hf_nr, numberOf(n))
                              .set(hf_klt, NullLead(Decimal(17 + n % 20), 6))
                              .set(hf_naam, "Klant")
                              .set(hf_dat, largeFirmDay)
                              .set(hf_mnt, ctx.ms.ms_munt)
                              .set(hf_taal, "N")
                              .set(hf_stbtw, "3"));
            for (int line = 1; line <= 5; ++line)
                ctx.db.insert(benchInvoiceLine(numberOf(n), line, articles[size_t(n + line) % articles.size()]));
        }
    });
    const QTemporaryDir folder;
    for (auto _ : state) {
        // Taken before the run is made, so that its preparation is counted and spread over the
        // hundred invoices.
        const auto started = std::chrono::steady_clock::now();
        printing::RangeRun run(ctx, {.rapport = "factuur", .printer = report::Printers::folderPrinter},
                               report::Printers(folder.path()));
        for (int n = 1; n <= documents; ++n) {
            std::optional<printing::InvoicePrint> print =
                printing::invoicePrint(ctx, printing::InvoiceBook::Open, "F", numberOf(n), {});
            if (!print)
                return state.SkipWithError("An invoice is not there.");
            if (run.print(print->source) != printing::RunEnd::Done)
                return state.SkipWithError("An invoice did not print.");
        }
        // With manual time this value is what gets reported: a run of 2 seconds counts as 0.02
        // seconds, the time per invoice. It is set before the files are removed, which therefore
        // stays out of it.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() /
                               documents);
        state.PauseTiming();
        // The folder is emptied so that files do not pile up over the iterations and each run
        // starts from the same state.
        for (const QString& file : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(QDir(folder.path()).filePath(file));
        state.ResumeTiming();
    }
}
BENCHMARK(rangePrint)->Name("printing/range_print")->Unit(benchmark::kMillisecond)->UseManualTime();

// The highest resident size the process has had so far, which Linux gives in kilobytes. It never
// falls, so a difference between two readings shows only growth beyond the earlier peak: work that
// needs less than an earlier benchmark did shows as 0.
long maxResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// What the preview does before its window shows: the first page of a list of 200,000 rows, kept in its scratch
/// file. The growth of the process's memory is reported beside it.
void previewFirstPage(benchmark::State& state)
{
    const ListFolder folder;
    const report::Job job = folder.job(200'000);
    // Read after the folder and the job are made, so that these do not count as growth.
    const long before = maxResidentKilobytes();
    for (auto _ : state) {
        // A new run and a new store for every iteration, so that each one starts at the first row
        // with no pages kept.
        report::Run run(job);
        report::PageStore pages;
        const std::optional<report::Page> first = run.nextPage();
        if (!first)
            return state.SkipWithError("No first page.");
        pages.add(*first);
        benchmark::DoNotOptimize(pages.count());
    }
    state.counters["extra_MB"] = double(maxResidentKilobytes() - before) / 1024;
}
BENCHMARK(previewFirstPage)->Name("printing/preview_first_page_200k")->Unit(benchmark::kMillisecond)->UseRealTime();

/// All pages of the same list into the preview's scratch file: memory stays flat however long the list is.
void previewAllPages(benchmark::State& state)
{
    const ListFolder folder;
    const report::Job job = folder.job(200'000);
    const long before = maxResidentKilobytes();
    for (auto _ : state) {
        report::Run run(job);
        report::PageStore pages;
        // The loop ends when the run gives no further page; each page goes to the store before the
        // next one is made, so only one is held here.
        while (const auto page = run.nextPage())
            pages.add(*page);
        state.counters["pages"] = pages.count();
    }
    state.counters["extra_MB"] = double(maxResidentKilobytes() - before) / 1024;
}
// One pass over the 200,000 rows is the whole measurement. Entering the function again would start
// from the peak the first pass had left, and the extra memory would read too low.
BENCHMARK(previewAllPages)
    ->Name("printing/preview_all_pages_200k")
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
} // namespace orbelin::bench
