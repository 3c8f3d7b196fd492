/*
 * Fills in and checks the header of a document as its main fields are chosen. A new header first
 * gets the firm's defaults; a chosen customer is checked separately and then lays his own values
 * over them, which in turn brings the texts into his language and looks up the currency. The
 * functions keep no state: they read the database and write only to the header row they are given,
 * so storing it is up to the caller. Each reads its key from that row, so the code of the
 * customer, language, currency or origin must be set before the call.
 */
#include "documents/document_header.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "core/workstation.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/f_brief.h"
#include "schema/f_kapx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "schema/oorspr.h"

namespace orbelin {

namespace {

// Takes the letter by its code alone, whatever its language; new documents start with this text.
QString letterText(Context& ctx, const QString& code)
{
    return ctx.db.lookup(f_brief::tag::brcod, {code}, f_brief::br_brief);
}

// A text is recognised as standard only in these languages. A language added to the texts but not
// here would leave its standard texts standing when the language changes.
constexpr const char* languages[] = {"N", "F", "E", "D"};
/// The standard letters that open and close a document with texts.
constexpr const char* openingLetter = "000020";
constexpr const char* closingLetter = "000040";

/// The text of a standard letter in a language: the first letter of that language that carries its description, else
/// the letter itself.
QString letterText(Context& ctx, const QString& code, const QString& language)
{
    using namespace f_brief;
    const std::optional<db::Row> letter = ctx.db.find(tag::brcod, {code});
    if (!letter)
        return {};
    if ((*letter)[br_taal] != language) {
        // Translations are tied together by an equal br_oms, not by their code. Changing the
        // description of one letter alone breaks the link, and the letter itself is then used for
        // that language.
        const db::Query translations =
            db::Query(tag::brcod).where(br_taal == language && br_oms == (*letter)[br_oms]).limit(1);
        if (const std::optional<db::Row> translation = ctx.db.first(translations))
            return (*translation)[br_brief];
    }
    return (*letter)[br_brief];
}

QString totalLineText(const QString& language)
{
    // Two languages share the same text. Each text ends in a blank, which languageChosen() trims
    // on both sides before it compares.
    return Kt(language, "TOTAAL : ", "TOTAL : ", "TOTAL : ", "GESAMTBETRAG : ");
}

} // namespace

void initialValues(Context& ctx, DocumentKind kind, db::Row& header)
{
    const DocumentKindRules& rules = rulesOf(kind);
    const DocumentHeaderFields& h = headerOf(kind);
    const QDate today = ctx.clock.today();
    // The language set here must agree with the one given to totalLineText() below.
    header.set(h.taal, "N").set(h.dat, today);
    // Without this rule the currency stays as it was until a customer or the user fills it in.
    if (rules.firmCurrencyAtStart)
        header.set(h.mnt, ctx.ms.ms_munt);
    h.stimp.set(header, ctx.ms.ms_imp);
    h.stbtw.set(header, ctx.ms.ms_btw);
    h.stkom.set(header, ctx.ms.ms_kom);
    // There are no lines yet; the line editor turns the flag on and off with them.
    header.set(h.detail, false);
    h.fisk.set(header, false);
    h.transkost.set(header, true);
    if (rules.transporterAtStart)
        h.trans.set(header, ctx.sysvar.transporteur);
    h.opmaak.set(header, ctx.appl.user);
    // The firm's usual origin, so that a new document can take lines before one is chosen.
    h.oorspr.set(header, ctx.sysvar.oorsprong);
    // The rates are copied into the header, so the document carries its own figures from here on.
    h.uurkost.set(header, ctx.ms.ms_uurkost);
    h.vastekost.set(header, ctx.ms.ms_vastekost);
    h.kmkost.set(header, ctx.ms.ms_kmkost);
    h.progTarief.set(header, ctx.sysvar.prog_tarief);
    h.levjj.set(header, today.year());

    // A document with texts opens and closes with the standard letters, and prints its total line.
    if (h.opening)
        h.opening.set(header, letterText(ctx, openingLetter));
    if (h.closing)
        h.closing.set(header, letterText(ctx, closingLetter));
    h.printsTotal.set(header, true);
    h.totalText.set(header, totalLineText("N"));

    h.created.set(header, today);
    h.stock.set(header, true);
    // Keeps the part before the first '#': "A#B" gives "A", and an id without '#' is kept whole.
    h.workstation.set(header, workstationId().section('#', 0, 0));
    // The firm's currency is looked up at once, so that its abbreviation shows above the pages.
    if (rules.currencyNamedAtStart)
        currencyChosen(ctx, kind, header);
}

// Only a blocked customer is refused. An empty code, an unknown one and a customer without remarks
// all give the same default result, so this does not tell whether the customer exists.
CustomerCheck checkCustomer(Context& ctx, DocumentKind kind, const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    const DocumentKindRules& rules = rulesOf(kind);
    // "123" becomes "000123"; a code of six or more characters is not cut. The padded code serves
    // the search only and is not handed back.
    const QString padded = rules.padsCustomerCode ? code.trimmed().rightJustified(6, '0') : code;
    const std::optional<db::Row> customer = ctx.db.find(klpx::tag::code, {padded});
    if (!customer)
        return {};
    // Comes before the notice, so a blocked customer is refused even when he also has a notice.
    if ((*customer)[klpx::kl_geblok])
        return {false, "Klant is geblokkeerd!"};
    // The second line is looked at only when the first holds text. A notice is a message with an
    // accepted customer, not a refusal.
    if (rules.showsCustomerNotice && !(*customer)[klpx::kl_rvc9].trimmed().isEmpty()) {
        QString notice = (*customer)[klpx::kl_rvc9].trimmed();
        if (!(*customer)[klpx::kl_rvc10].trimmed().isEmpty())
            notice += '\n' + (*customer)[klpx::kl_rvc10].trimmed();
        return {true, notice};
    }
    return {};
}

QString vatStatusOfKind(const Context& ctx, const QString& customerKind, const QString& current)
{
    if (customerKind == "B" || customerKind == "P" || customerKind == "V")
        return ctx.ms.ms_btw;
    if (customerKind == "U")
        return "E";
    if (customerKind == "N")
        return "N";
    // Any other kind, also an empty one, keeps the status that the header already had.
    return current;
}

// With lines present the currency and the VAT status stay as they are, because the lines were
// entered under them; the other defaults are still taken. Without a customer, or with an unknown
// one, the header is left untouched.
void customerDefaults(Context& ctx, DocumentKind kind, db::Row& header, bool hasLines)
{
    using namespace klpx;
    const DocumentKindRules& rules = rulesOf(kind);
    const DocumentHeaderFields& h = headerOf(kind);
    const QString code = header[h.klt];
    if (code.isEmpty())
        return;
    const std::optional<db::Row> found = ctx.db.find(klpx::tag::code, {code});
    if (!found)
        return;
    const db::Row& customer = *found;

    for (const TextFromCustomer& text : rules.fromCustomer)
        header.set(text.header, customer[text.customer]);
    // Must precede languageChosen(), which reads the new language from the header.
    header.set(h.taal, customer[kl_t]);
    if (h.opening)
        languageChosen(ctx, kind, header);
    if (!hasLines)
        header.set(h.mnt, customer[kl_mnt]);
    header.set(h.agent, customer[kl_agt]).set(h.srt, customer[kl_srt]);
    h.bvw.set(header, customer[kl_bvw]);
    h.stkom.set(header, customer[kl_kom]);
    h.kkon.set(header, customer[kl_kkon]);
    h.glkort.set(header, customer[kl_kort]);
    h.regie.set(header, customer[kl_regie]);
    h.transkost.set(header, customer[kl_port]);
    h.geenProgrammatie.set(header, customer[kl_geen_programmatie]);
    // A customer without a tariff of its own is charged the firm's.
    if (!customer[kl_prog_tarief].isEmpty())
        h.progTarief.set(header, customer[kl_prog_tarief]);
    // Kinds without this rule get 0 and not the old value, so no reduction remains from an earlier
    // customer.
    h.vermind.set(header, rules.reductionFromCustomer ? customer[kl_onkost] : Decimal());
    // The present status goes along as the fallback: kind "U" gives "E", while a kind that is not
    // listed changes nothing.
    if (!hasLines)
        h.stbtw.set(header, vatStatusOfKind(ctx, customer[kl_srt], h.stbtw.in(header)));
    if (rules.firstDeliveryAddress) {
        const std::optional<db::Row> address = ctx.db.first(db::Query(f_kapx::tag::klant, {code}).limit(1));
        if (address)
            h.levad.set(header, (*address)[f_kapx::ka_cod]);
    }
    // Follows the currency set above, so that the abbreviation belongs to the customer's currency.
    if (!hasLines)
        currencyChosen(ctx, kind, header);
}

void languageChosen(Context& ctx, DocumentKind kind, db::Row& header)
{
    const DocumentHeaderFields& h = headerOf(kind);
    const QString language = header[h.taal];
    for (const auto& [code, texts] : {std::pair{openingLetter, &h.opening}, {closingLetter, &h.closing}}) {
        const QString text = texts->in(header);
        // A text is replaced only while it equals a standard letter in one of the languages; one
        // that the user edited is kept. An unchanged "N" text on a document that goes to "F" is
        // found under "N" and becomes the "F" letter.
        const bool standard =
            std::ranges::any_of(languages, [&](const char* other) { return text == letterText(ctx, code, other); });
        if (standard)
            texts->set(header, letterText(ctx, code, language));
    }
    // The stored text loses its trailing blank.
    const QString total = h.totalText.in(header).trimmed();
    // "TOTAAL :" is recognised and becomes "GESAMTBETRAG : " for "D"; a total text of the user's
    // own stays.
    if (std::ranges::any_of(languages, [&](const char* other) { return total == totalLineText(other).trimmed(); }))
        h.totalText.set(header, totalLineText(language));
}

// Must be called after each change of h.mnt, as the abbreviation is a stored copy and does not
// follow by itself.
void currencyChosen(Context& ctx, DocumentKind kind, db::Row& header)
{
    const DocumentHeaderFields& h = headerOf(kind);
    if (const std::optional<db::Row> currency = ctx.db.find(mntpx::tag::munt, {header[h.mnt]}))
        header.set(h.mntafk, (*currency)[mntpx::mt_munt]);
}

void originChosen(Context& ctx, DocumentKind kind, db::Row& header)
{
    const DocumentHeaderFields& h = headerOf(kind);
    if (!rulesOf(kind).originDecidesTransport || !h.oorspr)
        return;
    const std::optional<db::Row> origin = ctx.db.find(oorspr::tag::code, {h.oorspr.in(header)});
    // An origin can only switch the transport cost off. One with or_port set leaves the header's
    // value, which may come from the customer, as it is.
    if (origin && !(*origin)[oorspr::or_port])
        h.transkost.set(header, false);
}

} // namespace orbelin
