/*
 * Times the entry of one more line on an invoice that already holds 10 or 1000 of them. invoiceOf
 * saves a header, inserts the lines straight into the database and opens the invoice for editing;
 * line then picks an article, enters a quantity and asks for the totals. The new line is deleted
 * again while the timer is paused, so the document keeps its length throughout the run.
 */
#include "large_firm.h"
#include "reading_clerk.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "documents/document_editor.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// An invoice being edited that holds `count` lines.
std::unique_ptr<DocumentEditor> invoiceOf(Context& ctx, int count)
{
    auto invoice = std::make_unique<DocumentEditor>(ctx, DocumentKind::Invoice);
    invoice->form().nvNew();
    invoice->header()
        .set(f_hfpx::hf_klt, "000001")
        .set(f_hfpx::hf_mnt, ctx.ms.ms_munt)
        .set(f_hfpx::hf_oorspr, "BU")
        .set(f_hfpx::hf_agent, "000020");
    // Saved before the lines are built, because they take their invoice number from this header.
    invoice->form().nvSave();
    const std::vector<LargeFirmArticle>& articles = scatteredArticles();
    std::vector<db::Row> lines;
    for (int number = 1; number <= count; ++number) {
        using namespace f_dfpx;
        const LargeFirmArticle& article = articles[number % articles.size()];
        const QString code = NullLead(20 * number, 6);
        lines.push_back(db::Row(f_dfpx::table)
                            .set(df_doc, "F")
                            .set(df_nr, invoice->header()[f_hfpx::hf_nr])
                            .set(df_rnr, "000020")
                            .set(df_det, code)
                            .set(df_grc, article.group)
                            .set(df_art, article.code)
                            .set(df_aant, 2)
                            .set(df_vkp, 10)
                            .set(df_btw, "3"));
    }
    // The rows bypass the editor and are there before nvEdit, so editing starts on a document of
    // full length.
    ctx.db.transaction([&] { ctx.db.insertAll(lines); });
    invoice->form().nvEdit();
    return invoice;
}

/// Enter, price, post and total one line, as a clerk does on a document of that many lines.
void line(benchmark::State& state, int count)
{
    // A copy of its own, so that what the other run wrote weighs on neither.
    LargeFirmCopy copy;
    Context& firm = copy.context();
    ReadingClerk clerk(Answer::No);
    Context ctx(firm.db, firm.appl, firm.sysvar, firm.ms, firm.clock, clerk);
    ctx.appl.bevcre = false;
    auto invoice = invoiceOf(ctx, count);
    const std::vector<LargeFirmArticle>& articles = scatteredArticles();
    size_t next = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const LargeFirmArticle& article = articles[next++ % articles.size()];
        invoice->newLine();
        invoice->chooseArticle(article.group, article.code);
        invoice->enterQuantity(3);
        benchmark::DoNotOptimize(invoice->totals());
        state.PauseTiming();
        invoice->lines().Delete(true);
        state.ResumeTiming();
    }
    // newLine and Delete cancel out. Had a line not been added, Delete would have taken a prepared
    // one and the count would have dropped.
    if (invoice->lines().count() != count)
        state.SkipWithError("the lines were not entered");
    invoice->save();
}
// The second argument only labels the case; the third is `count`.
BENCHMARK_CAPTURE(line, 10, 10)->Name("documents/line_10")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(line, 1000, 1000)->Name("documents/line_1000")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orbelin::bench
