/*
 * Works on one line of a sales document in memory: fills a new line, takes an article's data onto
 * it, prices it, and checks price and discount against the group's minimum. The kind's rules and
 * field maps decide which steps apply, so the same functions serve every kind. They change the
 * caller's row and hand back what must follow, such as the quantity to move or messages to show. A
 * line first gets its defaults, then its article, then its quantity, which prices it again. The
 * functions at the end only read, and compute the texts and amounts shown for the line.
 */
#include "documents/document_lines.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "finance/document_totals.h"
#include "platform/db/database.h"
#include "platform/db/reads_together.h"
#include "platform/values/number_text.h"
#include "pricing/copper_prices.h"
#include "pricing/levies.h"
#include "pricing/selling_price.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_oprpx.h"

namespace orbelin {

namespace {

using namespace f_arpx;

constexpr char promotionPrice[] = "PROMOTIEPRIJS";
constexpr char marginBroken[] = "Minimum winstmarge groep is overschreden!";

// True for a VAT status that is a number other than zero: "2" passes, while "0" and "B" do not.
// Only such a status lets an article bring its own VAT code.
bool isRateDigit(const QString& status)
{
    const std::optional<Decimal> number = Decimal::parse(status.trimmed());
    return number && !number->isZero();
}

bool underFiscalRepresentation(DocumentKind kind, const db::Row& header)
{
    const DocumentHeaderFields& h = headerOf(kind);
    return h.fisk.in(header, false);
}

/// The account of a line without an article of its own.
QString defaultAccount(const Context& ctx, DocumentKind kind, const db::Row& header)
{
    // With `ms_vastimp` on, the account of the settings overrides whatever the header holds.
    return ctx.ms.ms_vastimp ? ctx.ms.ms_imp : headerOf(kind).stimp.in(header);
}

/// Description and unit in the document's language, falling back on the Dutch ones.
std::pair<QString, QString> inLanguage(const db::Row& article, const QString& language)
{
    // Starts from the Dutch words, so a language code other than F, E or D keeps them.
    std::pair<QString, QString> words{article[ar_omn], article[ar_nve]};
    if (language == "F")
        words = {article[ar_omf], article[ar_fve]};
    else if (language == "E")
        words = {article[ar_ome], article[ar_eve]};
    else if (language == "D")
        words = {article[ar_omd], article[ar_dve]};
    // Description and unit fall back separately: an article with a French description but no
    // French unit gets the French description with the Dutch unit.
    if (words.first.isEmpty())
        words.first = article[ar_omn];
    if (words.second.isEmpty())
        words.second = article[ar_nve];
    return words;
}

/// The packing is text, often with its unit: it counts as far as it forms a number, so "10 ST" packs ten.
Decimal packingQuantity(const db::Row& article)
{
    return xVAL(article[ar_verp]);
}

// The quantity comes apart from the line because choosing an article asks for the price at 0,
// while leaving the quantity asks for it at the quantity typed.
PriceRequest priceRequest(DocumentKind kind, const db::Row& header, const db::Row& line, const Decimal& quantity)
{
    const DocumentHeaderFields& h = headerOf(kind);
    const DocumentLineFields& l = linesOf(kind);
    return {.customer = header[h.klt],
            .article = {line[l.grc], line[l.art]},
            .currency = header[h.mnt],
            .date = header[h.dat],
            .quantity = quantity};
}

/// Prices the line for its customer with the price found. Returns the information text of the price.
QString setPrice(Context& ctx, DocumentKind kind, db::Row& line, const SellingPrice& found)
{
    const DocumentLineFields& l = linesOf(kind);
    // Price and discount are replaced together, so a price typed by hand gives way each time the
    // line is priced.
    line.set(l.vkp, found.price).set(l.kort, found.discount);
    l.promo.set(line, found.promotion);
    l.speciaal.set(line, found.special);
    // Keeps the net price with the same rounding that the red marking of the price input uses. The
    // two must stay alike, or an untouched price would show as changed. A price of 200 with 10
    // percent discount is kept as 180.
    if (l.systeem)
        l.systeem.set(line, MinPercent(found.price, found.discount).rounded(ctx.ms.ms_rndvkp));
    return found.info;
}

db::Query articleQuery(DocumentKind kind, const db::Row& line)
{
    const DocumentLineFields& l = linesOf(kind);
    return db::Query(f_arpx::tag::arcod, {line[l.grc], line[l.art]});
}

// Type "U" is an article that is running out. With 3 in stock a quantity of 5 gives true and a
// quantity of 3 gives false; an article that was not found gives false.
bool sellsMoreThanRunOutStock(const std::vector<db::Row>& article, const Decimal& quantity)
{
    return !article.empty() && article.front()[ar_type] == "U" && article.front()[ar_vor] < quantity;
}

bool takesPackingAsQuantity(DocumentKind kind)
{
    return rulesOf(kind).packingAsQuantity;
}

Decimal netOf(const db::Row& line, const DocumentLineFields& l, const Decimal& discount)
{
    return MinPercent(line[l.vkp], discount);
}

// Where lines deliver in parts, the line's quantity is only what is still open, so the delivered
// part is added back: 4 open and 6 delivered count as 10.
Decimal quantityOfServices(DocumentKind kind, const db::Row& line)
{
    const DocumentLineFields& l = linesOf(kind);
    if (l.gelev)
        return line[l.aant] + l.gelev.in(line);
    return line[l.aant];
}

// Takes the quantity as a parameter because `lineAmount` uses the line's own, while services and
// kilometres use the one with deliveries added back.
Decimal amountAt(const Context& ctx, DocumentKind kind, const db::Row& line, const Decimal& quantity)
{
    const DocumentLineFields& l = linesOf(kind);
    return pageAmounts::lineAmount(ctx, quantity, line[l.vkp], line[l.kort], line[l.vke]);
}

} // namespace

// The line must already have its document, section and line number, as the key is built from them.
void newLineDefaults(Context& ctx, DocumentKind kind, const db::Row& header, db::Row& line, const QString& lastGroup)
{
    const DocumentHeaderFields& h = headerOf(kind);
    const DocumentLineFields& l = linesOf(kind);
    l.doc.set(line, h.doc.in(header));
    // The kind letter is stored just before this because the key starts with it. Changing one of
    // the four parts later leaves the key behind unless it is built again.
    line.set(l.key, l.doc.in(line) + line[l.nr] + line[l.rub] + line[l.det]);
    line.set(l.afddet, rulesOf(kind).detailFromNoteSetting ? ctx.ms.ms_detlev : ctx.ms.ms_detfak);
    // Kinds without VAT and account stop here, so they also get no delivery date, origin or
    // repeated group from the steps below.
    if (!rulesOf(kind).linesHaveVatAndAccount)
        return;
    if (ctx.ms.ms_kommissie)
        line.set(l.kom, ctx.ms.ms_kom);
    // Under fiscal representation the code is "B", whatever VAT status the header has.
    line.set(l.btw, underFiscalRepresentation(kind, header) ? QString("B") : h.stbtw.in(header));
    line.set(l.imp, defaultAccount(ctx, kind, header));
    l.klt.set(line, header[h.klt]);
    // Only the day is tested, on both line and header; a kind that has the day must therefore have
    // week and year too.
    if (l.levdd && h.levdd) {
        l.levdd.set(line, h.levdd.in(header));
        l.levww.set(line, h.levww.in(header));
        l.levjj.set(line, h.levjj.in(header));
    }
    if (h.oorspr && rulesOf(kind).lineOriginFromHeader)
        l.oorspr.set(line, h.oorspr.in(header));
    if (rulesOf(kind).repeatsGroup)
        line.set(l.grc, lastGroup);
}

/// What choosing an article reads besides the article; none of it waits on the article.
struct LineArticleReads {
    // Each member registers its queries with `reads`, and the price also uses the rate, so that
    // one run answers them together. The price is asked for at quantity 0, as the real quantity is
    // priced when its input is left.
    LineArticleReads(Context& ctx, DocumentKind kind, const db::Row& header, const db::Row& line)
        : reads(ctx.db), article(reads.rows(articleQuery(kind, line).limit(1))),
          rate(ctx, header[headerOf(kind).dat], header[headerOf(kind).mnt], reads),
          surcharges({line[linesOf(kind).grc], line[linesOf(kind).art]}, header[headerOf(kind).mnt], reads),
          price(ctx, priceRequest(kind, header, line, 0), reads, &rate)
    {
        // Must come after the members are built: a query registered later would not be part of
        // this run.
        reads.run();
    }

    // Members are initialised in the order of declaration, so `reads` must stay first and `rate`
    // before `price`. `article` refers to rows that `reads` hands out.
    db::ReadsTogether reads;
    const std::vector<db::Row>& article;
    ExchangeRateRead rate;
    SurchargesRead surcharges;
    SellingPriceRead price;
};

// Group and article must be on the line before this is built, since the queries take them from it.
// An unknown article leaves `m_article` empty, which `chooseArticle` treats as clearing the line.
LineArticle::LineArticle(Context& ctx, DocumentKind kind, const db::Row& header, const db::Row& line)
    : m_reads(std::make_unique<LineArticleReads>(ctx, kind, header, line))
{
    if (!m_reads->article.empty())
        m_article = m_reads->article.front();
}

// Defined here because deleting through the `unique_ptr` needs the complete `LineArticleReads`.
LineArticle::~LineArticle() = default;

// An empty result means the article may be used. An unknown code is not refused here either.
QString articleRefusal(DocumentKind kind, const QString& code, const std::optional<db::Row>& article)
{
    if (code.trimmed().isEmpty() || !article)
        return {};
    if ((*article)[ar_type] == "G")
        return rulesOf(kind).articleCancelled;
    // Looks only at whether stock is left: with 1 in stock the article passes, however many are
    // wanted. The quantity itself is compared in `leaveQuantity`.
    if (rulesOf(kind).refusesRunOut && (*article)[ar_type] == "U" && (*article)[ar_vor] <= 0)
        return "Dit artikel is uitlopend en niet meer voorradig, het kan niet meer worden opgenomen in het order";
    return {};
}

// `chosen` must have been read for the group and article now on the line, as its results are used
// without comparing them. The result carries the quantity to move and the messages.
LineChange chooseArticle(Context& ctx, DocumentKind kind, const db::Row& header, db::Row& line, LineArticle& chosen)
{
    const std::optional<db::Row>& found = chosen.article();
    LineArticleReads& read = chosen.reads();
    const DocumentHeaderFields& h = headerOf(kind);
    const DocumentLineFields& l = linesOf(kind);
    LineChange change;

    // Nothing of the article that was there before may stay behind on the line.
    for (const db::NumberField& levy : l.levies)
        line.set(levy, 0);
    l.progeenh.set(line, Decimal());
    l.progTarief.set(line, Decimal());
    line.set(l.promotie, false);
    l.promo.set(line, QString());
    const bool booked = rulesOf(kind).linesHaveVatAndAccount;
    if (booked)
        line.set(l.imp, defaultAccount(ctx, kind, header));

    if (!found) {
        line.set(l.oms, {}).set(l.vke, {}).set(l.kort, 0);
        l.link.set(line, QString());
        l.magazijn.set(line, QString());
        if (booked)
            line.set(l.btw, h.stbtw.in(header));
        return change;
    }
    const db::Row& article = *found;
    const auto [description, unit] = inLanguage(article, header[h.taal]);
    line.set(l.oms, description).set(l.vke, unit);
    l.link.set(line, article[ar_link]);

    // The article's cost prices are converted at the rate of the header's date and currency.
    // Without a rate the line's two cost fields are not touched.
    const std::optional<ExchangeRate> rate = read.rate.rate(ctx);
    if (rate)
        line.set(l.akp, rate->fromStandard(article[ar_akp])).set(l.gak, rate->fromStandard(article[ar_gak]));

    if (booked) {
        // Overrides the default account set above, so this has to come after it.
        if (!article[ar_imp].isEmpty())
            line.set(l.imp, article[ar_imp]);
        const QString status = h.stbtw.in(header);
        // With header status "2", an article with code "1" gives "1" and one without a code gives
        // "2". With status "0", or under fiscal representation, the line keeps the VAT code it
        // had.
        if (isRateDigit(status) && !underFiscalRepresentation(kind, header))
            line.set(l.btw, article[ar_btw].isEmpty() ? status : article[ar_btw]);
    }
    if (rulesOf(kind).showsCopperRate && !article[ar_kopkoers].isZero())
        line.set(l.oms, line[l.oms] + copperRateNote(article[ar_kopkoers]));
    l.bobijn.set(line, article[ar_bobijn]);
    l.magazijn.set(line, article[ar_magazijn]);

    const Surcharges surcharges = read.surcharges.surcharges(ctx, &read.rate);
    for (size_t levy = 0; levy < l.levies.size(); ++levy)
        line.set(l.levies[levy].get(), surcharges.levies[levy]);
    // Without programming units the zeros set at the start stay.
    if (surcharges.programmingUnits && l.progeenh) {
        const bool fromHeader = rulesOf(kind).programmingFromHeader;
        const QString tariffCode = h.progTarief.in(header);
        // The message does not stop the choice; the units and a tariff for the empty code are
        // still set.
        if (fromHeader && tariffCode.isEmpty())
            change.messages << "Er is geen programmatie tarief geselecteerd!!";
        l.progeenh.set(line, *surcharges.programmingUnits);
        l.progTarief.set(line, fromHeader ? programmingTariff(ctx, tariffCode) : ctx.sysvar.program_tarief);
    }

    // Has to precede the posting below, so that the packing is what moves: "10 ST" sets the
    // quantity to 10 and posts 10.
    if (takesPackingAsQuantity(kind)) {
        const Decimal quantity = packingQuantity(article);
        line.set(l.aant, quantity);
        l.nulev.set(line, quantity);
    }
    // Nothing moved for the line while it had no article, so all of its quantity moves now; a quantity typed before
    // the article included.
    change.posted = line[l.aant];

    const QString info = setPrice(ctx, kind, line, read.price.price(ctx));
    if (info == promotionPrice)
        line.set(l.promotie, true);
    if (rulesOf(kind).showsPriceInfo && !info.isEmpty())
        change.messages << info;
    return change;
}

// `entered` is the quantity the line had before the input. The difference is posted: going from 5
// to 8 posts 3, going from 8 to 5 posts -3.
LineChange leaveQuantity(Context& ctx, DocumentKind kind, const db::Row& header, db::Row& line, const Decimal& entered,
                         bool undoing)
{
    const DocumentLineFields& l = linesOf(kind);
    LineChange change;
    const Decimal quantity = line[l.aant];
    const bool changed = quantity != entered;
    if (changed)
        change.posted = quantity - entered;

    const RunOutCheck runOut = rulesOf(kind).runOutCheck;
    const bool checksRunOut = runOut == RunOutCheck::Always || (runOut == RunOutCheck::WhenChanged && changed);
    // The price and the article's stock do not wait on each other.
    db::ReadsTogether reads(ctx.db);
    SellingPriceRead price(ctx, priceRequest(kind, header, line, quantity), reads);
    // Null means that the stock is not checked; otherwise the rows are filled only once `reads`
    // has run.
    const std::vector<db::Row>* article = checksRunOut ? &reads.rows(articleQuery(kind, line).limit(1)) : nullptr;
    reads.run();

    // Taken before the flag is set below; otherwise the notice could not tell a new promotion from
    // one the line already had.
    const bool wasPromotion = line[l.promotie];
    const QString info = setPrice(ctx, kind, line, price.price(ctx));
    if (info == promotionPrice) {
        line.set(l.promotie, true);
        if (rulesOf(kind).repeatsPromotionNotice || !wasPromotion)
            change.messages << promotionPrice;
    }
    l.nulev.set(line, quantity);
    // Undoing can bring a line back to zero, which is no reason to warn.
    if (quantity.isZero() && rulesOf(kind).warnsZeroQuantity && !undoing)
        change.messages << "Opgelet! Aantal is 0!";
    if (article && sellsMoreThanRunOutStock(*article, quantity))
        change.messages << "Opgelet! Er is onvoldoende stock voor dit UITLOPENDE artikel!";
    return change;
}

// The line's purchase price raised by the margin of its group: 80 with a margin of 25 percent
// gives 100. Without the group there is no minimum, and the checks below let the price pass.
std::optional<Decimal> minimumPrice(Context& ctx, DocumentKind kind, const db::Row& line)
{
    const DocumentLineFields& l = linesOf(kind);
    const std::optional<db::Row> group = ctx.db.find(f_grpx::tag::grcod, {line[l.grc]});
    if (!group)
        return std::nullopt;
    return PlusPercent(line[l.akp], (*group)[f_grpx::gr_marge]);
}

bool priceIsLocked(const Context& ctx, DocumentKind kind, const db::Row& line)
{
    const DocumentLineFields& l = linesOf(kind);
    return ctx.sysvar.minmarge && l.speciaal.in(line);
}

// `entered` is the price before the input. A changed price is judged without discount, as
// accepting it clears the discount; an unchanged one is judged with the discount it has.
PriceCheck leavePrice(Context& ctx, DocumentKind kind, db::Row& line, const Decimal& entered)
{
    const DocumentLineFields& l = linesOf(kind);
    if (!rulesOf(kind).hasMargin) {
        if (line[l.vkp] != entered)
            line.set(l.kort, 0);
        return {};
    }
    const std::optional<Decimal> lowest = minimumPrice(ctx, kind, line);
    if (line[l.vkp] != entered) {
        if (lowest && line[l.vkp] < *lowest) {
            // A user held to the margin gets the old price back with its discount; others keep the
            // new price, without discount, and are warned.
            if (ctx.sysvar.minmarge) {
                line.set(l.vkp, entered);
                return {false, marginBroken};
            }
            line.set(l.kort, 0);
            return {true, marginBroken};
        }
        line.set(l.kort, 0);
        return {};
    }
    // With a minimum of 100, a price of 110 less 10 percent is 99 and breaks it. It is refused
    // only if the kind says so and the user is held to the margin.
    if (lowest && netOf(line, l, line[l.kort]) < *lowest)
        return {!(rulesOf(kind).heldPriceRefused && ctx.sysvar.minmarge), marginBroken};
    return {};
}

PriceCheck leaveDiscount(Context& ctx, DocumentKind kind, db::Row& line, const Decimal& entered)
{
    const DocumentLineFields& l = linesOf(kind);
    if (!rulesOf(kind).hasMargin)
        return {};
    const std::optional<Decimal> lowest = minimumPrice(ctx, kind, line);
    // A net price exactly at the minimum passes.
    if (!lowest || netOf(line, l, line[l.kort]) >= *lowest)
        return {};
    if (line[l.kort] != entered) {
        // Puts the earlier discount back for a user held to the margin; for others the typed one
        // stays, with the warning.
        if (ctx.sysvar.minmarge) {
            line.set(l.kort, entered);
            return {false, marginBroken};
        }
        return {true, marginBroken};
    }
    return {!(rulesOf(kind).heldPriceRefused && ctx.sysvar.minmarge), marginBroken};
}

LineInformation lineInformation(Context& ctx, DocumentKind kind, const db::Row& header, const db::Row& line)
{
    const DocumentHeaderFields& h = headerOf(kind);
    const DocumentLineFields& l = linesOf(kind);
    LineInformation info;
    const Decimal net = netOf(line, l, line[l.kort]);
    info.netPrice = rulesOf(kind).roundsNetPrice ? net.rounded(2) : net;
    const std::optional<db::Row> found = ctx.db.find(f_arpx::tag::arcod, {line[l.grc], line[l.art]});
    // Without an article only the net price is filled in.
    if (!found)
        return info;
    const db::Row& article = *found;
    info.stock = "In voorraad: " + article[ar_vor].rounded(0).toString(0);
    // The second stock appears only when it is not zero, as in "12/3".
    if (!article[ar_vor2].isZero())
        info.stock += "/" + article[ar_vor2].rounded(0).toString(0);
    info.onOrder = "Bestelling leverancier: " + article[ar_ilb].toString();
    info.reserved = "Order klant: " + article[ar_ibo].toString();
    info.packing = "Verpakt per " + article[ar_verp];
    if (rulesOf(kind).showsAverageCost) {
        const std::optional<Decimal> cost = PrMunt(ctx, header[h.dat], header[h.mnt], article[ar_gak]);
        info.averageCost = "Gem netto akp " + cost.value_or(Decimal()).toString(4);
    }

    using namespace f_oprpx;
    if (const std::optional<db::Row> history =
            ctx.db.find(f_oprpx::tag::code, {header[h.klt], line[l.grc], line[l.art]})) {
        const db::Row& last = *history;
        // The last price and the last quote stand apart in the history: a customer who only had a
        // quote gets no last price but can still get the quote text below.
        if (!last[op_dat].isNull()) {
            info.lastPrice = "Laatste prijs van " + last[op_dat].toString("dd/MM/yyyy") + ": " +
                             last[op_aant].toString(2) + " x  " + last[op_prijsvv].toString(4);
            if (rulesOf(kind).marksQuotedPrice && last[op_offerte])
                info.lastPrice += " (Off)";
            if (last[op_promotie])
                info.lastPrice += " (P)";
        }
        if (rulesOf(kind).showsLastQuote && !last[op_prijs_offerte].isZero())
            info.lastQuote = "Laatste offerte prijs van " + last[op_dat_offerte].toString("dd/MM/yyyy") + ": " +
                             last[op_aant_offerte].toString() + " x  " + last[op_prijs_offerte].toString();
    }
    // Markup and margin reveal the purchase price, so they depend on `akgeg` as the inputs for
    // them do.
    if (ctx.sysvar.akgeg && rulesOf(kind).hasMargin) {
        if (article[ar_berek] != 1)
            info.markup = VykKlPrijsArt(ctx, {.customer = header[h.klt],
                                              .article = {line[l.grc], line[l.art]},
                                              .currency = header[h.mnt],
                                              .date = header[h.dat],
                                              .quantity = line[l.aant]})
                              .markup;
        info.margin = marginPercent(lineAmount(ctx, kind, line), lineCost(ctx, kind, line));
    }
    return info;
}

Decimal lineAmount(const Context& ctx, DocumentKind kind, const db::Row& line)
{
    return amountAt(ctx, kind, line, line[linesOf(kind).aant]);
}

Decimal lineCost(const Context& ctx, DocumentKind kind, const db::Row& line)
{
    const DocumentLineFields& l = linesOf(kind);
    return pageAmounts::lineCost(ctx, line[l.aant], line[l.gak], line[l.vke]);
}

// A line of group "900" counts with its amount, and programming is added on top, so one line can
// give both. A quantity of 10 with 2 units each is charged as 20 units at the line's tariff.
Decimal lineServices(const Context& ctx, DocumentKind kind, const db::Row& line, bool noProgramming)
{
    const DocumentLineFields& l = linesOf(kind);
    const Decimal quantity = quantityOfServices(kind, line);
    Decimal services;
    if (line[l.grc] == "900")
        services += amountAt(ctx, kind, line, quantity);
    if (l.progeenh && !l.progeenh.in(line).isZero() && !noProgramming)
        services += pageAmounts::programming(quantity * l.progeenh.in(line), l.progTarief.in(line));
    return services;
}

// Only group "902" counts. As with services, the delivered part is included, so the total does not
// shrink as the line is delivered.
Decimal lineKilometres(const Context& ctx, DocumentKind kind, const db::Row& line)
{
    if (line[linesOf(kind).grc] != "902")
        return 0;
    return amountAt(ctx, kind, line, quantityOfServices(kind, line));
}

} // namespace orbelin
