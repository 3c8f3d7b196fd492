/*
 * Lays out the employee window: code and name on top, three pages of fields below. A new record
 * gets its starting values through `InitValues`; at a save, `controledata` pads the badge number
 * and turns a clash with a colleague into a refusal. The rules themselves live in the personnel
 * functions, which the window only calls. Padding happens twice, on leaving the box and at the
 * save.
 */
#include "reference/forms/personnel_form.h"

#include "core/code_lists.h"
#include "core/global_settings.h"
#include "dataentry/forms/key_input.h"
#include "dataentry/forms/postcode_input.h"
#include "reference/form_names.h"
#include "reference/forms/choices.h"
#include "reference/personnel.h"
#include "schema/f_pnpx.h"
#include "schema/f_uspx.h"
#include "ui/controls.h"

namespace orbelin {

using namespace f_pnpx;

Personeel::Personeel(Context& ctx)
    : KivDataForm(ctx, {.caption = "Personeelsleden", .sizeable = true},
                  {.table = table, .formfield = EditMode::Record, .lookup = {.opzform = formNames::serpers}})
{
    masterKey().mask("!!!!!!");
    PostcodeInput address = postcodeInput(*this, pn_pnr, pn_wpl);
    TextBox& badge = text(pn_batch);
    // Shows the number in its stored form as soon as the box is left: "42" becomes "000042". A
    // blank box is skipped and keeps what it holds.
    badge.maxLength(6).onLeave([this, &badge] {
        if (!badge.value().toString().trimmed().isEmpty())
            badge.setValue(paddedBadge(badge.value().toString()));
    });
    // A second, display-only view of the name that is typed on the first page; it stands beside
    // the code above the pages, so it stays in sight on each of them.
    DisplayBox& name = display(pn_naam);
    name.named("naamkop");

    // Unlike the other drop-down lists here, this one takes its rows from a table, through a query
    // sorted by `us_oms`.
    const Choices hourKinds =
        Choices::of(f_uspx::us_oms, f_uspx::us_cod, [] { return db::Query(f_uspx::table).orderBy({f_uspx::us_oms}); });
    Page& data =
        page("&Gegevens", Fields{{"Naam", text(pn_naam).upper()},
                                 {"Woonplaats", text(pn_adres)},
                                 {"Gemeente", address.item()},
                                 {"Telefoon", text(pn_tel)},
                                 {"Geboorteplaats", text(pn_geboor), "Geboortedatum", date(pn_gebdat)},
                                 {"Nationaliteit", text(pn_national)},
                                 {"In dienst", date(pn_indienst), "Uit dienst", date(pn_uitdienst)},
                                 {"Badge Nr", badge},
                                 {"Beginuur", text(pn_begin1).mask("99:99"), "tot", text(pn_begin2).mask("99:99")}});
    Page& other = page("&Andere", Fields{{"", check("Echtgenote ten laste", pn_echtgen)},
                                         {"Kinderen ten laste", text(pn_kind)},
                                         {"Nr Kinderfonds", text(pn_kindf)},
                                         {"Burgelijke stand", combo(pn_burg, choicesOf(lists::burg()))},
                                         {"Geslacht", combo(pn_gesl, choicesOf(lists::geslacht()))},
                                         {"Nr identiteitskaart", text(pn_iden)},
                                         {"Nr rijksregister", text(pn_rijks)},
                                         {"Nr pensioen rekening", text(pn_pensioen)},
                                         {"Nr bankrekening", text(pn_bank)},
                                         {"Naam echtgenoot(e)", text(pn_nechtg)},
                                         {"Verwittig", text(pn_verwittig)}});
    // Of the drop-down lists in this window only the hour kind is marked `allowEmpty`, so an
    // employee can be kept without one.
    Page& money = page("&Financieel", Fields{{"Uurloon", text(pn_uurloon)},
                                             {"Maandwedde", text(pn_maandloon)},
                                             {"Tarief", text(pn_tarief)},
                                             {"Funktieoms.", text(pn_funktie)},
                                             {"Uursoort", combo(pn_uursoort, hourKinds).allowEmpty()},
                                             {"", check("Vergoeding heen/terug", pn_heenterug)},
                                             {"Beroepskwalif.", combo(pn_kwalif, choicesOf(ctx.ms.uursrt))},
                                             {"Kostprijs / Uur", text(pn_uurkost)}});
    setContent(Column{Fields{{"Code personeelslid", masterKey(), name}}, pages({data, other, money})});
}

void Personeel::InitValues()
{
    startEmployee(ctx, record());
}

SaveCheck Personeel::controledata()
{
    // Pads again because the row, not the box, is what gets stored and compared: `badgeRefusal`
    // looks for equal text, so "42" and "000042" would otherwise count as two different badges.
    record().set(pn_batch, paddedBadge(record()[pn_batch]));
    return SaveCheck::of(badgeRefusal(ctx, record()));
}

} // namespace orbelin
