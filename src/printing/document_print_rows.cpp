/*
 * Builds the pieces that document prints put in their layouts: texts, records, the document head
 * and the totals. The helpers either return a value or write into a report::Data or DocumentHead
 * that the caller owns. A customer's document starts with documentParty, whose row and language
 * feed customerHead; addTermFacts then appends to that head and takes its language from it. Rows
 * that are not found lead to blanks, fewer facts or a default value.
 */
#include "printing/document_print_rows.h"

#include "core/currency.h"
#include "core/translation.h"
#include "platform/db/database.h"
#include "platform/values/number_text.h"
#include "pricing/composition.h"
#include "pricing/levies.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_kapx.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"

namespace orbelin::printing {

QString globalDiscountText(const Decimal& percentage, const QString& language)
{
    // The number is padded to five characters with two decimals: 5 becomes " 5.00", hence two
    // spaces after the comma, while 12.5 fills the width as "12.50".
    return Kt(language, "Globale documentkorting, ", "Réduction globale, ", "Global Discount, ", "Gesamtrabatt, ") +
           fixedNumber(percentage, 5, 2) + " %";
}

QString deliveryDateText(const Decimal& day, const Decimal& week, const Decimal& year)
{
    return QStringList{xSTR(day), xSTR(week), xSTR(year)}.join('/');
}

std::optional<db::Row> lineArticle(Context& ctx, const QString& group, const QString& code)
{
    return ctx.db.find(f_arpx::tag::arcod, {group, code});
}

std::array<QString, 3> lineLevyTexts(Context& ctx, const std::optional<db::Row>& article, const QString& group,
                                     const QString& code)
{
    // Without an article the three texts are empty strings, so setCharge can still index the array
    // by levy.
    return article ? orbelin::levyTexts(ctx, {group, code}) : std::array<QString, 3>{};
}

std::vector<db::Row> compositionOf(Context& ctx, const db::Row& article)
{
    const QString& link = article[f_arpx::ar_link];
    return link.isEmpty() ? std::vector<db::Row>{} : compositionParts(ctx, link);
}

std::optional<db::Row> counterRow(Context& ctx, const QString& code)
{
    using namespace nrpx;
    return ctx.db.first(db::Query(table).where(nr_cod == code && nr_master == true));
}

void setCounter(Context& ctx, report::Data& data, const QString& code)
{
    const std::optional<db::Row> counter = counterRow(ctx, code);
    setRecord(data, nrpx::table, counter);
    // Set also when no counter is found: the text is then empty, beside the blank record from
    // setRecord.
    data.set("doc_voorwaarden", counter ? (*counter)[nrpx::nr_tekst].trimmed() : QString());
}

void setRecord(report::Data& data, const db::Table& table, const std::optional<db::Row>& found)
{
    data.set(found ? *found : db::Row(table));
}

DocumentParty documentParty(Context& ctx, const QString& customer)
{
    DocumentParty party{.customer = ctx.db.find(klpx::tag::code, {customer})};
    if (party.customer)
        party.taal = (*party.customer)[klpx::kl_t];
    // Comes after the look-up because it depends on the customer's letter, which stays empty when
    // the customer is not found.
    party.language = documentLanguage(party.taal);
    return party;
}

DocumentHead customerHead(Context& ctx, const DocumentParty& party, const QString& titleWord, const QString& number,
                          QDate date, const QString& name, const QString& reference)
{
    using namespace klpx;
    const QString& language = party.language;
    // Without a customer row the address holds only the name that the caller passed.
    DocumentHead head{.title = documentWord(ctx, language, titleWord).toUpper(),
                      .number = number,
                      .date = date,
                      .language = language,
                      .customer = name,
                      .address = party.customer ? postalAddress(ctx, *party.customer) : QStringList{name}};
    addFact(ctx, head, "NUM", number);
    addFact(ctx, head, "DAT", date.toString("dd/MM/yyyy"));
    // Facts are added in the order NUM, DAT, KLT, BTWNR, UREF; without a customer row KLT and
    // BTWNR are left out.
    if (party.customer) {
        const db::Row& customer = *party.customer;
        addFact(ctx, head, "KLT", customer[kl_cod]);
        // The prefix of the VAT number is read from the row of the customer's country, not from
        // the customer.
        const QString prefix = ctx.db.lookup(ldpx::tag::ldcod, {customer[kl_lnd]}, ldpx::ld_btw);
        addFact(ctx, head, "BTWNR", vatNumberText(prefix, customer[kl_nbtw]));
    }
    addFact(ctx, head, "UREF", reference);
    return head;
}

void addTermFacts(Context& ctx, DocumentHead& head, const QString& deliveryTerm, const QString& paymentTerm)
{
    const QString& language = head.language;
    // Each term stands on its own: one that is not found adds no fact and does not hold back the
    // other.
    if (const auto term = ctx.db.find(lwpx::tag::lwcod, {deliveryTerm})) {
        using namespace lwpx;
        addFact(ctx, head, "LVW", Kt(language, (*term)[lw_oms], (*term)[lw_omsf], (*term)[lw_omse], (*term)[lw_omsd]));
    }
    if (const auto term = ctx.db.find(bwpx::tag::bwcod, {paymentTerm})) {
        using namespace bwpx;
        addFact(ctx, head, "BVW", Kt(language, (*term)[bw_oms], (*term)[bw_omsf], (*term)[bw_omse], (*term)[bw_omsd]));
    }
}

QString deliveryAddressLine(Context& ctx, const QString& customer, const QString& code, const QStringList& typed)
{
    QStringList parts = typed;
    if (!code.isEmpty()) {
        using namespace f_kapx;
        const std::optional<db::Row> address = ctx.db.find(tag::adres, {customer, code});
        // A code overrules the typed parts: they are dropped even when no address is found for it,
        // and the line is then empty.
        parts = address
                    ? QStringList{(*address)[ka_nam], (*address)[ka_str], (*address)[ka_pnr] + ' ' + (*address)[ka_gem]}
                    : QStringList{};
    }
    // Trimming comes before removing, so that parts of only spaces go too and leave no stray
    // comma: "Depot ", "  " and "9000 Gent" give "Depot, 9000 Gent".
    for (QString& part : parts)
        part = part.trimmed();
    parts.removeAll(QString());
    return parts.join(", ");
}

void addDocumentTotals(Context& ctx, report::Data& data, const DocumentTotals& totals, const CurrencyFigures& currency,
                       const QString& language)
{
    addTotals(data, {.totals = totals, .currency = currency, .language = language});
    // Has to follow addTotals: both copies take the `btw` table as it stands in `data` at this
    // moment.
    data.tables.insert("tfakbtw", data.tables.value("btw"));
    data.tables.insert("tvznbtw", data.tables.value("btw"));
    // `doc_formule` is blanked here, so a print that shows the formula has to set it after this
    // call.
    data.set("TotKort", totals.tFakBTW.TotKort.value())
        .set("doc_formule", QString())
        .set("doc_vatnotes", vatMentions(ctx, language, totals.tFakBTW));
}

QString certificationFormula(const QString& language)
{
    return Kt(language, "Voor waar en echt verklaard.", "Certifié sincère et véritable.", "Certified true and correct.",
              "Für richtig und wahrheitsgemäß erklärt.");
}

Decimal exchangeCoefficient(Context& ctx, const QString& currency, QDate date)
{
    return ctx.db.exists(mntpx::tag::munt, {currency}) ? PrMuntCoef(ctx, date, currency) : Decimal(1);
}

void setCurrencyValues(report::Data& data, const CurrencyFigures& currency)
{
    data.set("MntRND", currency.MntRND).set("MntRndTot", currency.MntRndTot);
}

} // namespace orbelin::printing
