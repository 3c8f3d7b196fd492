/*
 * Builds the data on which a layout is tried: the print of a stored document, completed with the
 * firm's settings. layoutSample() normalises the layout's name and documentSample() picks the
 * print that belongs to it; a name that it does not know itself goes to the sources in
 * `ctx.layoutSamples`. Without a print, the settings alone are the answer.
 */
#include "printing/layout_sample.h"

#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "printing/delivery_note_print.h"
#include "printing/invoice_print.h"
#include "printing/order_print.h"
#include "printing/print_run.h"
#include "printing/quote_print.h"
#include "printing/slip_print.h"
#include "schema/f_fhhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_magpx.h"
#include "schema/f_ofhpx.h"

#include <algorithm>

namespace orbelin::printing {

namespace {

std::optional<db::Row> latest(Context& ctx, const db::Table& table, const db::TextField& number)
{
    // The number decides what is latest, not a date. It is a text field, so the database's text
    // order applies.
    return ctx.db.first(db::Query(table).orderBy({db::descending(number)}).limit(1));
}

// The empty row lets a print be made, and its customer field be read, where the table has no
// document.
db::Row latestOrEmpty(Context& ctx, const db::Table& table, const db::TextField& number)
{
    std::optional<db::Row> found = latest(ctx, table, number);
    return found ? std::move(*found) : db::Row(table);
}

NotePrintOptions noteOptions(Context& ctx, const QString& customer, bool returnSlip)
{
    NotePrintOptions options = customerNoteOptions(ctx, customer, returnSlip);
    options.printDate = ctx.clock.today();
    return options;
}

// Unlike the other documents, an invoice gets no empty print: without a header the result is
// nothing, and layoutSample() falls back to the settings.
std::optional<report::Data> invoiceSample(Context& ctx, InvoiceBook book)
{
    const bool open = book == InvoiceBook::Open;
    const std::optional<db::Row> header =
        open ? latest(ctx, f_hfpx::table, f_hfpx::hf_nr) : latest(ctx, f_fhhpx::table, f_fhhpx::fhh_nr);
    if (!header)
        return std::nullopt;
    // Only the kind and number are taken from this header; invoicePrint() reads the document by
    // them.
    const QString kind = open ? (*header)[f_hfpx::hf_doc] : (*header)[f_fhhpx::fhh_doc];
    const QString number = open ? (*header)[f_hfpx::hf_nr] : (*header)[f_fhhpx::fhh_nr];
    std::optional<InvoicePrint> print = invoicePrint(ctx, book, kind, number, {.from = number, .to = number});
    if (!print)
        return std::nullopt;
    return std::move(print->source.data);
}

std::optional<report::Data> documentSample(Context& ctx, const QString& layout)
{
    const QDate today = ctx.clock.today();
    if (layout == "order")
        return orderPrint(ctx, latestOrEmpty(ctx, f_hopx::table, f_hopx::ho_nr), {.printDate = today}).data;
    if (layout == "magbon")
        return slipPrint(ctx, latestOrEmpty(ctx, f_magpx::table, f_magpx::mg_code), today).data;
    if (layout == "levbon") {
        const db::Row note = latestOrEmpty(ctx, f_hlpx::table, f_hlpx::hl_nrl);
        return deliveryNotePrint(ctx, note, noteOptions(ctx, note[f_hlpx::hl_klt], false)).data;
    }
    if (layout == "retbon") {
        const db::Row slip = latestOrEmpty(ctx, f_hrpx::table, f_hrpx::hr_nr);
        return returnSlipPrint(ctx, slip, noteOptions(ctx, slip[f_hrpx::hr_klt], true)).data;
    }
    if (layout == "offerte") {
        std::optional<DocumentPrint> print =
            quotePrint(ctx, latestOrEmpty(ctx, f_ofhpx::table, f_ofhpx::oh_nr), {.datum = today});
        return print ? std::optional(std::move(print->data)) : std::nullopt;
    }
    if (layout == "factuur")
        return invoiceSample(ctx, InvoiceBook::Open);
    if (layout == "factuur2")
        return invoiceSample(ctx, InvoiceBook::History);
    // The names above are tested first, so a source cannot replace them. The first source that
    // returns true wins, and each gets a fresh `sample`, so nothing is left over from one that
    // declined.
    for (const LayoutSampleSource source : ctx.layoutSamples) {
        report::Data sample;
        if (source(ctx, layout, sample))
            return sample;
    }
    return std::nullopt;
}

} // namespace

void addLayoutSamples(Context& ctx, LayoutSampleSource source)
{
    // Registering the same function again changes nothing, so a source is asked once per sample.
    if (std::ranges::find(ctx.layoutSamples, source) == ctx.layoutSamples.end())
        ctx.layoutSamples.push_back(source);
}

report::Data layoutSample(Context& ctx, const QString& layout)
{
    report::Data context = contextData(ctx);
    // The names are compared exactly and in small letters: " Factuur2 " has to become "factuur2"
    // first.
    std::optional<report::Data> sample = documentSample(ctx, layout.trimmed().toLower());
    if (!sample)
        return context;
    // These three replace whatever the print brought along; its language stays unless it is empty.
    sample->outer = context.outer;
    sample->functions = context.functions;
    sample->firm = context.firm;
    if (sample->language.isEmpty())
        sample->language = context.language;
    return std::move(*sample);
}

} // namespace orbelin::printing
