#include "core/appl.h"
#include "core/code_lists.h"
#include "core/global_settings.h"
#include "dataentry/forms/code_choices.h"
#include "parties/forms/customer_form.h"
#include "parties/forms/party_controls.h"
#include "platform/db/database.h"
#include "schema/klpx.h"
#include "schema/prog_tarieven.h"
#include "schema/users.h"
#include "ui/button_menu.h"

namespace orbelin {

using namespace klpx;

Klanten::Klanten(Context& ctx, CustomerFormSwitches switches) : KivKlanten(ctx, switches, {.postage = true})
{
    build();
}

/// Only users who may see all customer data get the commercial tabs.
bool Klanten::showsCustomerData() const
{
    const std::optional<db::Row> user = ctx.db.find(users::tag::code, {ctx.appl.user});
    return user && (*user)[users::us_klgeg];
}

/// The price group and the agent, to be read; they are edited on the tab "Data".
Item Klanten::identityExtras()
{
    const FormStatus keyEntry = FormStatus::KeyEntry;
    return Fields{{"Prijzen",
                   combo(kl_prijsgroep, choicesOf(ctx.ms.tpgk)).named("PRIJSGROEP_GEGEVENS").status(keyEntry).width(16),
                   "Agent",
                   combo(kl_agt, agentChoices()).allowEmpty().named("AGENT_GEGEVENS").status(keyEntry).width(20)}};
}

Item Klanten::dossierOptions()
{
    return Row{
        Column{
            Group("Klantenbezoek", Fields{{"Laatste klantenbezoek", date(kl_bezocht)},
                                          {"Regelmaat van bezoek: om de", spinner(kl_dagen).range(0, 999), "dagen"}}),
            Group("Retourbon/Kredietnota", Fields{{"Vermindering% prijzen", spinner(kl_onkost).range(0, 99)}}),
            check("Geblokkeerd ?", kl_geblok), check("Portkosten ?", kl_port), Stretch()},
        Column{Group("Programmatie",
                     Fields{{"", check("Nooit aanrekenen", kl_geen_programmatie)},
                            {"Tarief", combo(kl_prog_tarief, Choices::of(prog_tarieven::pt_oms, prog_tarieven::pt_code))
                                           .allowEmpty()
                                           .width(24)}}),
               check("Geen kortingen toekennen, altijd bruto prijs nemen", kl_bruto_prijs),
               check("Aanmaak prijzenbestand voor Cd-Rom", kl_disk).showOnlyIf([] { return false; }), Stretch()}};
}

/// The form's own list takes the place of the one of the customer master.
void Klanten::addActions()
{
    KivButtonMenu& menu = actions();
    const auto notBrowsing = [this] { return !browsing(); };
    const auto item = [&](const QString& caption, const QString& form, bool withCustomer = true) {
        menu.addFormItem(
            caption, form,
            [this, form, withCustomer] {
                forms().open(form, withCustomer ? FormArguments{editor().key()} : FormArguments{});
            },
            notBrowsing);
    };
    menu.addSeparator(notBrowsing);
    item("Orders", "DocOrd");
    item("LevBons", "DocLvb");
    item("Facturen", "DocFact");
    menu.addSeparator(notBrowsing);
    item("Laatste klantprijzen", "KlPrz");
    menu.addSeparator(notBrowsing);
    item("Speciale klantprijzen", "KltPrz");
    item("Lijst klantprijzen", "PrtKlPrz");
    item("Copieren klantprijzen ", "CopyKlPr");
    item("Nettoprijslijst", "PrtNetto");
    menu.addSeparator(notBrowsing);
    item("Berekenen saldo's kredieten", "UpdSal", false);
    item("Afdruk kredietlimieten", "PrtKrLim", false);
}

} // namespace orbelin
