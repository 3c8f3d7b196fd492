#include "documents/document_header.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "core/workstation.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/f_brief.h"
#include "schema/f_hfpx.h"
#include "schema/f_hopx.h"
#include "schema/f_kapx.h"
#include "schema/f_ofhpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "schema/oorspr.h"

namespace orbelin {

namespace {

template <class T>
void setIf(db::Row& row, const db::Field<T>* field, const std::type_identity_t<T>& value)
{
    if (field)
        row.set(*field, value);
}

QString letterText(Context& ctx, const QString& code)
{
    return ctx.db.lookup(f_brief::tag::brcod, {code}, f_brief::br_brief);
}

constexpr const char* languages[] = {"N", "F", "E", "D"};

/// The text of a standard letter in a language: the first letter of that language that carries its description, else
/// the letter itself.
QString letterText(Context& ctx, const QString& code, const QString& language)
{
    using namespace f_brief;
    const std::optional<db::Row> letter = ctx.db.find(tag::brcod, {code});
    if (!letter)
        return {};
    if ((*letter)[br_taal] != language) {
        const db::Query translations =
            db::Query(tag::brcod).where(br_taal == language && br_oms == (*letter)[br_oms]).limit(1);
        if (const std::optional<db::Row> translation = ctx.db.first(translations))
            return (*translation)[br_brief];
    }
    return (*letter)[br_brief];
}

QString totalLineText(const QString& language)
{
    return Kt(language, "TOTAAL : ", "TOTAL : ", "TOTAL : ", "GESAMTBETRAG : ");
}

} // namespace

void initialValues(Context& ctx, DocumentKind kind, db::Row& header)
{
    const DocumentHeaderFields& h = headerOf(kind);
    const QDate today = ctx.clock.today();
    header.set(*h.taal, "N").set(*h.dat, today);
    if (kind != DocumentKind::Order)
        header.set(*h.mnt, ctx.ms.ms_munt);
    setIf(header, h.stimp, ctx.ms.ms_imp);
    setIf(header, h.stbtw, ctx.ms.ms_btw);
    setIf(header, h.stkom, ctx.ms.ms_kom);
    header.set(*h.detail, false);
    setIf(header, h.fisk, false);
    if (kind != DocumentKind::ReturnSlip) {
        setIf(header, h.transkost, true);
        setIf(header, h.trans, ctx.sysvar.transporteur);
        setIf(header, h.opmaak, ctx.appl.user);
        // The firm's usual origin, so that a new document can take lines before one is chosen.
        setIf(header, h.oorspr, ctx.sysvar.oorsprong);
    }
    if (kind != DocumentKind::Order) {
        setIf(header, h.uurkost, ctx.ms.ms_uurkost);
        setIf(header, h.vastekost, ctx.ms.ms_vastekost);
        setIf(header, h.kmkost, ctx.ms.ms_kmkost);
    }
    setIf(header, h.progTarief, ctx.sysvar.prog_tarief);

    switch (kind) {
    case DocumentKind::Quote:
        header.set(f_ofhpx::oh_begin, letterText(ctx, "000020"))
            .set(f_ofhpx::oh_slot, letterText(ctx, "000040"))
            .set(f_ofhpx::oh_prttot, true)
            .set(f_ofhpx::oh_omstotaal, totalLineText("N"));
        break;
    case DocumentKind::Order:
        header.set(f_hopx::ho_levjj, today.year());
        break;
    case DocumentKind::Invoice:
    case DocumentKind::CreditNote:
        header.set(f_hfpx::hf_datc, today)
            .set(f_hfpx::hf_stock, true)
            .set(f_hfpx::hf_pc, workstationId().section('#', 0, 0));
        // The firm's currency is set from the start, so its abbreviation shows above the pages at once.
        currencyChosen(ctx, kind, header);
        break;
    default:
        break;
    }
}

CustomerCheck checkCustomer(Context& ctx, DocumentKind kind, const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    const QString padded = kind == DocumentKind::Order ? code.trimmed().rightJustified(6, '0') : code;
    const std::optional<db::Row> customer = ctx.db.find(klpx::tag::code, {padded});
    if (!customer)
        return {};
    if ((*customer)[klpx::kl_geblok])
        return {false, "Klant is geblokkeerd!"};
    if (kind == DocumentKind::Order && !(*customer)[klpx::kl_rvc9].trimmed().isEmpty()) {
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
    return current;
}

void customerDefaults(Context& ctx, DocumentKind kind, db::Row& header, bool hasLines)
{
    using namespace klpx;
    const DocumentHeaderFields& h = headerOf(kind);
    const QString code = header[*h.klt];
    if (code.isEmpty())
        return;
    const std::optional<db::Row> found = ctx.db.find(klpx::tag::code, {code});
    if (!found)
        return;
    const db::Row& customer = *found;

    if (kind == DocumentKind::Quote) {
        using namespace f_ofhpx;
        header.set(oh_naam1, customer[kl_nam])
            .set(oh_naam2, customer[kl_nam2])
            .set(oh_opv, customer[kl_opv])
            .set(oh_straat, customer[kl_str])
            .set(oh_pnr, customer[kl_pnr])
            .set(oh_wpl, customer[kl_wpl])
            .set(oh_tel, customer[kl_tel])
            .set(oh_fax, customer[kl_fax])
            .set(oh_gsm, customer[kl_gsm])
            .set(oh_email, customer[kl_email]);
    } else {
        header.set(*h.naam, customer[kl_opv]);
    }
    if (kind == DocumentKind::Order)
        header.set(f_hopx::ho_wpl, customer[kl_wpl]);

    header.set(*h.taal, customer[kl_t]);
    if (kind == DocumentKind::Quote)
        quoteLanguageChosen(ctx, header);
    if (!hasLines)
        header.set(*h.mnt, customer[kl_mnt]);
    header.set(*h.agent, customer[kl_agt]).set(*h.srt, customer[kl_srt]);
    setIf(header, h.bvw, customer[kl_bvw]);
    setIf(header, h.stkom, customer[kl_kom]);
    setIf(header, h.kkon, customer[kl_kkon]);
    setIf(header, h.glkort, customer[kl_kort]);
    setIf(header, h.regie, customer[kl_regie]);
    setIf(header, h.transkost, customer[kl_port]);
    setIf(header, h.geenProgrammatie, customer[kl_geen_programmatie]);
    // A customer without a tariff of its own is charged the firm's.
    if (!customer[kl_prog_tarief].isEmpty())
        setIf(header, h.progTarief, customer[kl_prog_tarief]);
    if (h.vermind)
        header.set(*h.vermind, kind == DocumentKind::Invoice ? Decimal() : customer[kl_onkost]);
    if (h.stbtw && !hasLines)
        header.set(*h.stbtw, vatStatusOfKind(ctx, customer[kl_srt], header[*h.stbtw]));
    if (kind == DocumentKind::Order) {
        const std::optional<db::Row> address = ctx.db.first(db::Query(f_kapx::tag::klant, {code}).limit(1));
        if (address)
            header.set(f_hopx::ho_levad, (*address)[f_kapx::ka_cod]);
    }
    if (!hasLines)
        currencyChosen(ctx, kind, header);
}

void quoteLanguageChosen(Context& ctx, db::Row& quote)
{
    using namespace f_ofhpx;
    const QString language = quote[oh_taal];
    for (const auto& [code, field] : {std::pair{"000020", &oh_begin}, {"000040", &oh_slot}}) {
        const QString text = quote[*field];
        const bool standard =
            std::ranges::any_of(languages, [&](const char* other) { return text == letterText(ctx, code, other); });
        if (standard)
            quote.set(*field, letterText(ctx, code, language));
    }
    // The stored text loses its trailing blank.
    const QString total = quote[oh_omstotaal].trimmed();
    if (std::ranges::any_of(languages, [&](const char* other) { return total == totalLineText(other).trimmed(); }))
        quote.set(oh_omstotaal, totalLineText(language));
}

void currencyChosen(Context& ctx, DocumentKind kind, db::Row& header)
{
    const DocumentHeaderFields& h = headerOf(kind);
    if (const std::optional<db::Row> currency = ctx.db.find(mntpx::tag::munt, {header[*h.mnt]}))
        header.set(*h.mntafk, (*currency)[mntpx::mt_munt]);
}

void originChosen(Context& ctx, DocumentKind kind, db::Row& header)
{
    if (kind != DocumentKind::Order)
        return;
    const std::optional<db::Row> origin = ctx.db.find(oorspr::tag::code, {header[f_hopx::ho_oorspr]});
    if (origin && !(*origin)[oorspr::or_port])
        header.set(f_hopx::ho_transkost, false);
}

} // namespace orbelin
