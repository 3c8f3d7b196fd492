#include "parties/forms/party_prints.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/postcode_input.h"
#include "parties/customer_log_lines.h"
#include "parties/form_names.h"
#include "parties/forms/party_controls.h"
#include "parties/supplier_list.h"
#include "platform/db/database.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/ltpx.h"
#include "schema/lvpx.h"
#include "ui/builder.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace orbelin {

// The supplier list

PrtLev::PrtLev(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken leverancierslijst"})
{
    m_settings.rapport = "leveran";
    m_settings.bestandscode = "LST";
    setLists({{"Leverancierslijst", selections(true)},
              {"Leveranciersetiketten", selections(false)},
              {"Leveranciersfiche", Stretch()}},
             {"Naam", "Code", "Landcode + postnr"});
}

Item PrtLev::selections(bool withStatus)
{
    const QString suffix = withStatus ? "" : "2";
    ComboBox& country = combo(Binding(land).like(lvpx::lv_lnd), inCapitals(ldpx::ld_oms, ldpx::ld_cod));
    ComboBox& language = combo(Binding(taal).like(lvpx::lv_t), choicesOf(lists::talen(ctx)));
    ComboBox& type = combo(Binding(levtype).like(lvpx::lv_typ), Choices::of(ltpx::lt_oms, ltpx::lt_cod));
    for (ComboBox* box : {&country, &language, &type})
        box->allowEmpty().width(24);
    country.named("land" + suffix);
    language.named("taal" + suffix);
    type.named("levtype" + suffix);
    const PostcodeInput postcode = postcodeInput(*this, Binding(postnr).like(lvpx::lv_pnr),
                                                 Binding(gemeente).like(lvpx::lv_wpl), {.AllowInvalidInput = true});
    postcode.post.named("postnr" + suffix);
    std::vector<Labelled> fields{{"Code land", country},
                                 {"Code taal", language},
                                 {withStatus ? "Postnummer" : "Woonplaats", postcode.item()},
                                 {"Type leverancier", type}};
    if (withStatus)
        fields.emplace_back("Status", combo(sel_status, choicesOf(lists::tlvstatus())).width(24).named("sel_status"));
    return Group("Selecties", Fields(std::move(fields)));
}

bool PrtLev::initvar()
{
    lev = parameters().text(1);
    return KivMultiPrint::initvar();
}

std::optional<printing::PrintSource> PrtLev::printData()
{
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    report::Data& data = source.data;
    if (lijst == 3) {
        m_settings.rapport = "Fiche_Leverancier";
        const db::Query card = supplierCard(lev);
        data.rows = report::Rows(ctx.db, card);
        data.set("sel_taal", languageName(ctx, ctx.db.lookup(lvpx::tag::code, {lev}, lvpx::lv_t)));
        // An unknown supplier prints an empty card.
        if (data.rows.isEmpty())
            data.rows =
                report::Rows(data.rows.columns(), {report::Values(data.rows.columns().size(), Value(QString()))});
        return source;
    }
    m_settings.rapport = lijst == 2 ? "LBLev" : "leveran";
    data.rows = report::Rows(ctx.db, supplierList({.land = land,
                                                   .taal = taal,
                                                   .postnr = postnr,
                                                   .levtype = levtype,
                                                   .sel_status = sel_status,
                                                   .order = volgorde}));
    return source;
}

// The customer log

KlantenLogPrint::KlantenLogPrint(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken"})
{
    m_settings.rapport = "klanten_log";
    m_settings.bestandscode = "LST";
    // The customer comes with the opening; the log prints the type and the customer by their names.
    declared.add("sel_klant", sel_klant);
    declared.add("sel_type", sel_type)
        .caption("Type")
        .edit([](KivForm& form, Binding binding) -> Control& {
            return form.combo(std::move(binding), choicesOf(lists::tLogTypes())).allowEmpty().width(20);
        })
        .reportedAs([this] { return Value(lists::tLogTypes().captionOf(sel_type)); });
    declared.addWorked("sel_naam",
                       [this] { return Value(this->ctx.db.lookup(klpx::tag::code, {sel_klant}, klpx::kl_nam)); });
    setLists({{"Logging klanten", Group("Selecties", Fields{declared.line(sel_type)})}}, {});
}

bool KlantenLogPrint::initvar()
{
    sel_klant = parameters().text(1);
    return KivMultiPrint::initvar();
}

std::optional<printing::PrintSource> KlantenLogPrint::printData()
{
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    m_settings.rapport = "klanten_log";
    source.data.rows = report::Rows(ctx.db, customerLogLines(sel_klant, sel_type), {logTypeColumn});
    return source;
}

void registerPartyPrints(FormRegistry& forms)
{
    forms.add<PrtLev>(formNames::prtlev);
    forms.add<KlantenLogPrint>(formNames::klanten_log_print);
}

} // namespace orbelin
