/*
 * Turns one stored quote into a `DocumentPrint`: the rows for the layout, the document head and
 * the loose values beside them. `quotePrint` settles the currency first, then loads the quote's
 * lines, has their charges worked out and adds one cursor row for each charge. The local helpers
 * fill the fields that the rows share and translate the standard section title. The rows are
 * sorted before the cursor moves into the result, because the report data takes its rows from
 * there.
 */
#include "printing/quote_print.h"

#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/translation.h"
#include "finance/sales_document.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/f_arpx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_ofrpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"

namespace orbelin::printing {

namespace {

using namespace f_ofhpx;
using namespace f_ofdpx;
using Kind = Charge::Kind;

/// The rows of a quote, each with the quote's and its section's fields.
struct QuoteColumns : CursorColumns {
    Column nr = text("nr", 8);
    Column volgcode = text("volgcode", 10);
    Column rubvolgcode = text("rubvolgcode", 10);
    Column naam1 = text("naam1", 30);
    Column naam2 = text("naam2", 30);
    Column straat = text("straat", 30);
    Column pnr = text("pnr", 5);
    Column wpl = text("wpl", 30);
    Column begin = text("begin");
    Column tel = text("tel", 15);
    Column fax = text("fax", 15);
    Column slot = text("slot");
    Column omstotaal = text("omstotaal", 50);
    Column omskort = text("omskort", 50);
    Column bedkor = number("bedkor", 3);
    Column perkor = number("perkor", 2);
    Column dat = date("dat");
    Column oms = text("oms", 50);
    Column beheer = text("beheer", 3);
    Column datc = date("datc");
    Column rnr = text("rnr", 6);
    Column roms = text("roms", 50);
    Column omstot = text("omstot", 50);
    Column afdtot = logical("afdtot");
    Column variant = logical("variant");
    Column arcod = text("arcod", 25);
    Column det = text("det", 24);
    Column lnr = text("lnr", 6);
    Column doms = text("doms", 200);
    Column aant = number("aant", 2);
    Column vke = text("vke", 4);
    Column prijs = number("prijs", 4);
    Column totprijs = number("totprijs", 3);
    Column versie = number("versie", 2);
    Column agent = text("agent", 40);
    Column fabcode = text("fabcode", 25);
};
const QuoteColumns column;

/// The title with which the quote window starts a quote's first section. Left as it is, it prints in the quote's
/// language.
constexpr char firstSectionTitle[] = "Elektrische materialen";

QString sectionTitle(const QString& title, const QString& language)
{
    // Spaces around the title don't count in the comparison, but a title that differs otherwise
    // comes back untouched: " Elektrische materialen " is translated, "Elektrische materialen 2"
    // is not.
    if (title.trimmed() != firstSectionTitle)
        return title;
    return Kt(language, firstSectionTitle, "Matériel électrique", "Electrical materials", "Elektromaterial");
}

/// Every row carries the quote's and its section's fields, so that the layout can print them from any row.
void setCommon(PrintCursor::Line& row, const db::Row& quote, const QDate& datum, const QString& agent,
               const std::optional<db::Row>& section)
{
    // `dat` is the date chosen for this print; the quote's own stored date goes into `datc`.
    row.set(column.nr, quote[oh_nr])
        .set(column.naam1, quote[oh_naam1])
        .set(column.naam2, quote[oh_naam2])
        .set(column.straat, quote[oh_straat])
        .set(column.pnr, quote[oh_pnr])
        .set(column.wpl, quote[oh_wpl])
        .set(column.begin, quote[oh_begin])
        .set(column.tel, quote[oh_tel])
        .set(column.fax, quote[oh_fax])
        .set(column.slot, quote[oh_slot])
        .set(column.omstotaal, quote[oh_omstotaal])
        .set(column.omskort, quote[oh_omskort])
        .set(column.bedkor, quote[oh_bedkor])
        .set(column.perkor, quote[oh_perkor])
        .set(column.dat, datum)
        .set(column.oms, quote[oh_oms])
        .set(column.beheer, quote[oh_beheer])
        .set(column.datc, quote[oh_dat])
        .set(column.agent, agent);
    // Without a section record these fields stay unset; the caller still fills `rnr` from the line
    // itself.
    if (section) {
        using namespace f_ofrpx;
        row.set(column.rnr, (*section)[or_rnr])
            .set(column.roms, sectionTitle((*section)[or_oms], documentLanguage(quote[oh_taal])))
            .set(column.omstot, (*section)[or_omstot])
            .set(column.afdtot, (*section)[or_afdtot]);
    }
}

} // namespace

std::optional<DocumentPrint> quotePrint(Context& ctx, const db::Row& quote, const QuotePrintOptions& options)
{
    const QString own = ctx.ms.ms_munt.trimmed();
    // An empty currency on the quote falls back on `ms_munt`; the resolved code serves both the
    // lookup and the `sel_munt` value.
    const QString sel_munt = quote[oh_mnt].isEmpty() ? own : quote[oh_mnt];
    const std::optional<db::Row> currency = ctx.db.find(mntpx::tag::mntcod, {sel_munt});
    if (!currency) {
        ctx.prompt.tell("Munt niet gevonden");
        return std::nullopt;
    }

    const QString agent = ctx.db.lookup(agpx::tag::agcod, {quote[oh_vtw]}, agpx::ag_naam);
    const LoadedDocument document = loadQuote(ctx, quote);
    // `totals.lines` is read below by the same index as `document.lines`, so the lines must not be
    // reordered or dropped after this call.
    const DocumentTotals totals = documentTotals(ctx, document.figures);

    // Section records by section number. A section that isn't found is kept too, as an empty
    // optional, so its next line doesn't search for it again.
    std::map<QString, std::optional<db::Row>> sections;
    PrintCursor cursor("of_", column);
    for (size_t index = 0; index < document.lines.size(); ++index) {
        const db::Row& line = document.lines[index];
        // `added` is true only for a number not seen before, so five lines over two sections cost
        // two lookups.
        auto [section, added] = sections.try_emplace(line[od_rnr]);
        if (added)
            section->second = ctx.db.find(f_ofrpx::tag::ofrcod, {quote[oh_nr], line[od_rnr]});
        const std::optional<db::Row> article = lineArticle(ctx, line[od_grc], line[od_art]);
        const std::array<QString, 3> levyTexts = lineLevyTexts(ctx, article, line[od_grc], line[od_art]);
        // A line charged for itself and two levies gives three rows with the same section and line
        // number; a line without charges gives none.
        for (const Charge& charge : totals.lines[index]) {
            PrintCursor::Line row = cursor.add();
            setCommon(row, quote, options.datum, agent, section->second);
            // `rnr` is set again after `setCommon`, so that a line whose section record is missing
            // still sorts under its section number.
            row.set(column.rnr, line[od_rnr]).set(column.det, line[od_lnr]).set(column.lnr, line[od_lnr]);
            setCharge(row, column, charge, levyTexts, DiscountShown::No);
            // Rows of the other kinds keep what `setCharge` gave them. An article that isn't found
            // leaves `fabcode` empty.
            if (charge.kind == Kind::Line)
                row.set(column.arcod, line[od_art])
                    .set(column.doms, line[od_oms])
                    .set(column.vke, line[od_vke])
                    .set(column.fabcode, article ? (*article)[f_arpx::ar_fabcode] : QString());
        }
    }
    // `nr` is equal in all rows, so the section number decides and then `det`, which holds the
    // line number.
    cursor.sortBy({column.nr, column.rnr, column.det});

    DocumentPrint print{.lines = std::move(cursor), .title = jobTitle(ctx, "OT", quote[oh_nr])};
    report::Data& data = print.data;
    data.rows = print.lines.rows();
    const QString language = documentLanguage(quote[oh_taal]);
    // The addressee is written on the quote; a customer's country comes from the customer.
    const QString customerCountry =
        quote[oh_klt].isEmpty() ? QString() : ctx.db.lookup(klpx::tag::code, {quote[oh_klt]}, klpx::kl_lnd);
    // The filter drops address parts without a visible character. With an empty second name,
    // postcode and town, two of the five parts fall away, so no blank lines stand in the address.
    DocumentHead head{.title = documentWord(ctx, language, "OT").toUpper(),
                      .number = quote[oh_nr],
                      .date = options.datum,
                      .language = language,
                      .customer = quote[oh_naam1],
                      .address = QStringList{quote[oh_naam1], quote[oh_naam2], quote[oh_straat],
                                             QString(quote[oh_pnr] + ' ' + quote[oh_wpl]).trimmed(),
                                             countryLine(ctx, customerCountry)}
                                     .filter(QRegularExpression("\\S"))};
    addFact(ctx, head, "NUM", quote[oh_nr]);
    addFact(ctx, head, "DAT", options.datum.toString("dd/MM/yyyy"));
    addFact(ctx, head, "KLT", quote[oh_klt]);
    addFact(ctx, head, "UREF", quote[oh_ref]);
    addFact(ctx, head, "OMS", quote[oh_oms]);
    addFact(ctx, head, "LT", quote[oh_levtermijn]);
    // This label is worded here instead of through a fact code, and the fact is added even when
    // `agent` is empty.
    head.facts.push_back({Kt(language, "Contactpersoon", "Personne de contact", "Contact", "Ansprechpartner"), agent});
    addDocumentHead(data, head);
    data.set(quote);
    data.set(*currency);
    // `sel_munt` is filled even where the quote's own currency field is empty. `totaal` is the
    // total of the lines.
    data.set("sel_munt", sel_munt)
        .set("sel_muntafk", (*currency)[mntpx::mt_munt])
        .set("sel_boolVar", false)
        .set("RndDet", document.figures.currency.priceDecimals)
        .set("RndTot", document.figures.currency.MntRND)
        .set("appl.buffer1", options.detailPrices)
        .set("printForm.print_fabcode", options.print_fabcode)
        .set("printForm.datum", options.datum)
        .set("totaal", totals.linesTotal.value());
    setCurrencyValues(data, document.figures.currency);
    print.totals = totals;
    return print;
}

} // namespace orbelin::printing
