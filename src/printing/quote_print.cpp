#include "printing/quote_print.h"

#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/translation.h"
#include "finance/sales_document.h"
#include "platform/db/database.h"
#include "pricing/levies.h"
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

PrintCursor quoteCursor()
{
    using enum ValueType;
    return PrintCursor("of_", {
                                  {"nr", Text, 8},          {"volgcode", Text, 10},  {"rubvolgcode", Text, 10},
                                  {"naam1", Text, 30},      {"naam2", Text, 30},     {"straat", Text, 30},
                                  {"pnr", Text, 5},         {"wpl", Text, 30},       {"begin", Text},
                                  {"tel", Text, 15},        {"fax", Text, 15},       {"slot", Text},
                                  {"omstotaal", Text, 50},  {"omskort", Text, 50},   {"bedkor", Number, 0, 3},
                                  {"perkor", Number, 0, 2}, {"dat", Date},           {"oms", Text, 50},
                                  {"beheer", Text, 3},      {"datc", Date},          {"rnr", Text, 6},
                                  {"roms", Text, 50},       {"omstot", Text, 50},    {"afdtot", Logical},
                                  {"variant", Logical},     {"arcod", Text, 25},     {"det", Text, 24},
                                  {"lnr", Text, 6},         {"doms", Text, 200},     {"aant", Number, 0, 2},
                                  {"vke", Text, 4},         {"prijs", Number, 0, 4}, {"totprijs", Number, 0, 3},
                                  {"versie", Number, 0, 2}, {"agent", Text, 40},     {"fabcode", Text, 25},
                              });
}

/// The title with which the quote window starts a quote's first section. Left as it is, it prints in the quote's
/// language.
constexpr char firstSectionTitle[] = "Elektrische materialen";

QString sectionTitle(const QString& title, const QString& language)
{
    if (title.trimmed() != firstSectionTitle)
        return title;
    return Kt(language, firstSectionTitle, "Matériel électrique", "Electrical materials", "Elektromaterial");
}

/// Every row carries the quote's and its section's fields, so that the layout can print them from any row.
void setCommon(PrintCursor::Line& row, const db::Row& quote, const QDate& datum, const QString& agent,
               const std::optional<db::Row>& section)
{
    row.set("nr", quote[oh_nr])
        .set("naam1", quote[oh_naam1])
        .set("naam2", quote[oh_naam2])
        .set("straat", quote[oh_straat])
        .set("pnr", quote[oh_pnr])
        .set("wpl", quote[oh_wpl])
        .set("begin", quote[oh_begin])
        .set("tel", quote[oh_tel])
        .set("fax", quote[oh_fax])
        .set("slot", quote[oh_slot])
        .set("omstotaal", quote[oh_omstotaal])
        .set("omskort", quote[oh_omskort])
        .set("bedkor", quote[oh_bedkor])
        .set("perkor", quote[oh_perkor])
        .set("dat", datum)
        .set("oms", quote[oh_oms])
        .set("beheer", quote[oh_beheer])
        .set("datc", quote[oh_dat])
        .set("agent", agent);
    if (section) {
        using namespace f_ofrpx;
        row.set("rnr", (*section)[or_rnr])
            .set("roms", sectionTitle((*section)[or_oms], documentLanguage(quote[oh_taal])))
            .set("omstot", (*section)[or_omstot])
            .set("afdtot", (*section)[or_afdtot]);
    }
}

} // namespace

std::optional<DocumentPrint> quotePrint(Context& ctx, const db::Row& quote, const QuotePrintOptions& options)
{
    const QString own = ctx.ms.ms_munt.trimmed();
    const QString sel_munt = quote[oh_mnt].isEmpty() ? own : quote[oh_mnt];
    const std::optional<db::Row> currency = ctx.db.find(mntpx::tag::mntcod, {sel_munt});
    if (!currency) {
        ctx.prompt.tell("Munt niet gevonden");
        return std::nullopt;
    }

    const QString agent = ctx.db.lookup(agpx::tag::agcod, {quote[oh_vtw]}, agpx::ag_naam);
    const LoadedDocument document = loadQuote(ctx, quote);
    const DocumentTotals totals = documentTotals(ctx, document.figures);

    std::map<QString, std::optional<db::Row>> sections;
    PrintCursor cursor = quoteCursor();
    for (size_t index = 0; index < document.lines.size(); ++index) {
        const db::Row& line = document.lines[index];
        auto [section, added] = sections.try_emplace(line[od_rnr]);
        if (added)
            section->second = ctx.db.find(f_ofrpx::tag::ofrcod, {quote[oh_nr], line[od_rnr]});
        const std::optional<db::Row> article = lineArticle(ctx, line[od_grc], line[od_art]);
        const std::array<QString, 3> levyTexts =
            article ? orbelin::levyTexts(ctx, {line[od_grc], line[od_art]}) : std::array<QString, 3>{};
        for (const Charge& charge : totals.lines[index]) {
            PrintCursor::Line row = cursor.add();
            setCommon(row, quote, options.datum, agent, section->second);
            row.set("rnr", line[od_rnr])
                .set("det", line[od_lnr])
                .set("lnr", line[od_lnr])
                .set("aant", charge.quantity)
                .set("prijs", charge.price)
                .set("totprijs", charge.total);
            switch (charge.kind) {
            case Kind::Line:
                row.set("arcod", line[od_art])
                    .set("doms", line[od_oms])
                    .set("vke", line[od_vke])
                    .set("fabcode", article ? (*article)[f_arpx::ar_fabcode] : QString());
                break;
            case Kind::Levy:
                row.set("doms", levyTexts[size_t(charge.levy)]);
                break;
            case Kind::Programming:
                row.set("doms", programmingText);
                break;
            }
        }
    }
    cursor.sortBy({"nr", "rnr", "det"});

    DocumentPrint print{.lines = std::move(cursor), .title = jobTitle(ctx, "OT", quote[oh_nr])};
    report::Data& data = print.data;
    data.rows = print.lines.rows();
    const QString language = documentLanguage(quote[oh_taal]);
    // The addressee is written on the quote; a customer's country comes from the customer.
    const QString customerCountry =
        quote[oh_klt].isEmpty() ? QString() : ctx.db.lookup(klpx::tag::code, {quote[oh_klt]}, klpx::kl_lnd);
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
    head.facts.push_back({Kt(language, "Contactpersoon", "Personne de contact", "Contact", "Ansprechpartner"), agent});
    addDocumentHead(data, head);
    data.set(quote);
    data.set(*currency);
    data.set("sel_munt", sel_munt)
        .set("sel_muntafk", (*currency)[mntpx::mt_munt])
        .set("sel_boolVar", false)
        .set("RndDet", document.figures.currency.priceDecimals)
        .set("RndTot", document.figures.currency.MntRND)
        .set("appl.buffer1", options.detailPrices)
        .set("printForm.print_fabcode", options.print_fabcode)
        .set("printForm.datum", options.datum)
        .set("totaal", totals.linesTotal);
    setCurrencyValues(data, document.figures.currency);
    print.totals = totals;
    return print;
}

} // namespace orbelin::printing
