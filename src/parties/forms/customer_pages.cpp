// The tabs of the customer form, one function each.

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/enterprise_number.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/postcode_input.h"
#include "parties/bank_details.h"
#include "parties/customer_lines.h"
#include "parties/form_names.h"
#include "parties/forms/customer_form.h"
#include "parties/forms/interest_forms.h"
#include "parties/forms/party_controls.h"
#include "parties/party_fields.h"
#include "parties/vat_service.h"
#include "platform/values/clock.h"
#include "reference/form_names.h"
#include "schema/agpx.h"
#include "schema/bezoeken.h"
#include "schema/bwpx.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/klant_log.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"
#include "schema/rtpx.h"
#include "schema/sector.h"
#include "schema/titels.h"
#include "ui/label.h"

#include <QLineEdit>

namespace orbelin {

using namespace klpx;

namespace {

Choices countries()
{
    return Choices::of(ldpx::ld_oms, ldpx::ld_cod).inCapitals();
}

} // namespace

/// The postcode and the municipality of an address, checked against the postcode table.
Item KivKlanten::postcode(Binding code, Binding municipality, bool readOnly, Action changed)
{
    // The bindings are handed over to the input, which joins the postcode box and the boxes for
    // the municipality into one item.
    const PostcodeInput input = postcodeInput(*this, std::move(code), std::move(municipality));
    // All three boxes are closed together, otherwise the municipality could be changed apart from
    // its postcode.
    if (readOnly) {
        input.post.readOnly();
        input.gemeente.readOnly();
        input.gemeente2.readOnly();
    }
    // Most callers pass no action. The contact page does, to stamp the contact when its postcode
    // changes.
    if (changed)
        input.post.onChange(std::move(changed));
    return input.item();
}

// Builds the tab with the customer's identity. The handlers that fill or check other fields first
// ask couplings(); when it says no, they leave the record alone and the check of the VAT number
// passes. A new handler that derives one field from another should keep to this.
Page& KivKlanten::identityPage()
{
    const bool net = ctx.sysvar.facturatie_net;
    // With facturatie_net, the fields wrapped in this become read-only; those left bare, such as
    // the mobile number and the website, stay open. It returns the control itself with its own
    // type, so that calls can still be chained to it.
    const auto elsewhere = [net](auto& control) -> auto&
    {
        return net ? control.readOnly() : control;
    };
    TextBox& street = text(kl_str);
    TextBox& street2 = text(kl_str2);
    // Addresses are put in capitals unless the setting adreslower allows small letters. Both
    // street lines follow the same rule.
    if (!ctx.sysvar.adreslower) {
        street.upper();
        street2.upper();
    }
    // The name is derived when the box is left, not at each change, so it works from the complete
    // search name.
    TextBox& searchName = elsewhere(text(kl_opv).upper().onLeave([this] {
        if (couplings())
            nameFromSearchName(customerFields(), record());
    }));
    firstfieldfocus = &searchName;

    TextBox& vatNumber = elsewhere(text(kl_nbtw).upper().width(16));
    // The check takes the prefix, the number and the customer's own code together, all from the
    // record.
    vatNumber.onValidate(
        [this] { return !couplings() || ControleBTW(ctx, record()[kl_eeg], record()[kl_nbtw], record()[kl_cod]); });
    vatNumber.onChange([this] {
        if (couplings())
            vatNumberChanged(record());
    });
    TextBox& prefix = text(kl_eeg).upper().width(3).editOnlyIf([this] { return ctx.sysvar.klanten_update_btw_land; });
    // The prefix is part of the VAT number, so changing it has the same consequences as changing
    // the number itself.
    prefix.onChange([this] {
        if (couplings())
            vatNumberChanged(record());
    });

    const bool service = ctx.sysvar.optie_vatservice;
    // The outcome and the date of the check are read-only: they show what was found and are not
    // typed by the user. The stored outcome is 1 for not checked, 2 for valid and 3 for invalid.
    // The log button has a setting of its own within that of the service.
    Item check = createOnlyIf(
        service,
        Row{button("Controleer", [this] { ondernemingsnummer_controleer(); })
                .toolTip("Controleer ondernemingsnummer")
                .always()
                .tabStop(false),
            combo(kl_rvn2,
                  Choices{{"Niet Gecontroleerd", Decimal(1)}, {"Geldig", Decimal(2)}, {"Ongeldig", Decimal(3)}})
                .readOnly()
                .width(18),
            date(kl_rvdat2).readOnly(),
            createOnlyIf(ctx.sysvar.optie_vatservice_log,
                         button("L", [this] { exportVatLog(); }).toolTip("Log controle btw-nummers").always())});

    ComboBox& country = elsewhere(combo(kl_lnd, countries()).width(20));
    // The country is handled on leaving the box, so scrolling through the list does not work out
    // the consequences for each country passed.
    country.onLeave([this] {
        if (couplings())
            countryChosen(ctx, record());
    });

    // The left column holds the name, address and contact details, the right one the codes and the
    // dates that the program keeps itself, which are read-only.
    return page(
        "&Gegevens",
        Row{Column{Fields{
                {"Opvraag", searchName},
                {"Naam", elsewhere(text(kl_nam).upper().onChange([this] {
                     if (couplings())
                         nameChanged(record());
                 }))},
                {"Naam 2", elsewhere(text(kl_nam2).upper().maxLength(30))},
                {"Titel",
                 combo(kl_titel, Choices::of(titels::ti_omn, titels::ti_cod).inCapitals()).allowEmpty().width(20)},
                {"Adres", elsewhere(street)},
                {"Adres 2", createOnlyIf(ctx.sysvar.klant_straat2, elsewhere(street2))},
                {"Postnr", postcode(kl_pnr, kl_wpl, net)},
                {"Land", country},
                {"BTW Nr", prefix, vatNumber},
                {"", check},
                {"Taal", elsewhere(combo(kl_t, choicesOf(lists::talen(ctx))).width(14))},
                {"Telefoon", elsewhere(text(kl_tel)), "Fax", elsewhere(text(kl_fax))},
                {"GSM", text(kl_gsm)},
                {"E-Mail", elsewhere(hyperlink(kl_email).onChange([this] {
                     if (couplings())
                         emailChanged(record());
                 }))},
                {"Website", hyperlink(kl_website)},
            }},
            Column{Fields{
                       {"Munt", elsewhere(combo(kl_mnt, Choices::of(mntpx::mt_munt, mntpx::mt_cod)).width(8))},
                       {"Banknr", text(kl_bank)},
                       {"Soort", elsewhere(combo(kl_srt, choicesOf(lists::tKlantSoort())).allowEmpty().width(24))},
                       {"Info", text(kl_rvc4)},
                       {"Sector", key(kl_sector, {.mainindex = sector::tag::code,
                                                  .opzform = formNames::sersect,
                                                  .dataform = formNames::sectors})
                                      .described(sector::se_oms)},
                       {"Status",
                        elsewhere(combo(kl_klstatus, choicesOf(lists::tklstatus(ctx))).tabStop(false).width(24))},
                       {"Creatie", date(kl_datc).readOnly(), "Wijziging", date(kl_datw).readOnly()},
                       {"Verkoop", date(kl_datv).readOnly(), "door", text(kl_userw).readOnly().width(4)},
                   },
                   Stretch()}});
}

// Builds the tab with discounts, agent and terms of sale. Choices that affect other fields pass
// the record to a function of their own, under the same couplings() condition as on the identity
// tab. With ctx.appl.pontel set, the agent's group and several of the terms are left out.
Page& KivKlanten::salesPage()
{
    const bool garage = ctx.appl.pontel;
    Spinner& commission = spinner(kl_kom).range(0, 100);
    ComboBox& agent = combo(kl_agt, agentChoices()).allowEmpty().width(24);
    // The handler works on the record and not on the controls, so it does not matter which of the
    // group's fields are on the screen.
    agent.onChange([this] {
        if (couplings())
            agentChosen(ctx, record());
    });
    ComboBox& type = combo(kl_typ, Choices::of(ktpx::kt_oms, ktpx::kt_cod,
                                               [] { return db::Query(ktpx::table).where(ktpx::kt_rvc1 == ""); })
                                       .inCapitals())
                         .allowEmpty()
                         .width(24);
    // The subtypes are the rows whose kt_rvc1 holds the code of the chosen type. The query is a
    // function because it must read kl_typ at the moment the list is filled, and dependingOn()
    // ties the list to that field.
    ComboBox& subtype =
        combo(kl_typ2,
              Choices::of(
                  ktpx::kt_oms, ktpx::kt_cod,
                  [this] {
                      return db::Query(ktpx::table).where(ktpx::kt_rvc1 == record()[kl_typ] && ktpx::kt_rvc1 != "");
                  })
                  .dependingOn([this] { return Value(record()[kl_typ]); }))
            .allowEmpty()
            .width(24);
    // Attached to the type only: the subtype follows from it and sets nothing else here.
    type.onChange([this] {
        if (couplings())
            typeChosen(record());
    });
    ComboBox& payment = combo(kl_bvw, Choices::of(bwpx::bw_oms, bwpx::bw_cod).inCapitals()).allowEmpty().width(24);
    // With facturatie_net the payment term is closed like the fields on the identity tab, but the
    // box stays visible.
    if (ctx.sysvar.facturatie_net)
        payment.readOnly();
    payment.onLeave([this] {
        if (couplings())
            paymentTermChosen(ctx, record());
    });
    // The second term is chosen from the same table as the first and exists only with the setting
    // ms_twbet.
    Item secondTerm =
        createOnlyIf(ctx.ms.ms_twbet, combo(kl_rvc5, Choices::of(bwpx::bw_oms, bwpx::bw_cod)).allowEmpty().width(24));
    // Offers only the delivery addresses of this customer, by name, and stores the code of the
    // address. These are the lines that deliveryPage() maintains, so the list depends on kl_cod
    // and changes with the record.
    Item addresses = combo(kl_rvc6, Choices::of(f_kapx::ka_nam, f_kapx::ka_cod,
                                                [this] {
                                                    return db::Query(f_kapx::table)
                                                        .where(f_kapx::ka_ref == record()[kl_cod])
                                                        .orderBy({f_kapx::ka_nam});
                                                })
                                        .dependingOn([this] { return Value(record()[kl_cod]); }))
                         .allowEmpty()
                         .width(30);
    // The interests button reads and writes kl_intresses in the current record each time it is
    // used, so it stays right when the form moves to another customer.
    return page(
        "&Data",
        Row{Column{Group("Korting", Fields{{"% korting kontant", spinner(kl_kkon).range(0, 99)},
                                           {"% documentkorting", spinner(kl_kort).range(0, 99)},
                                           {"Code kortingsmatrix",
                                            createOnlyIf(ctx.sysvar.kortmatrix, spinner(kl_kortcode).range(0, 20))}}),
                   createOnlyIf(!garage,
                                Group("Vertegenwoordiger",
                                      Fields{{"Agent", agent},
                                             {"Kommissie", commission},
                                             {"Prijsgroep",
                                              combo(kl_prijsgroep, choicesOf(ctx.ms.tpgk)).allowEmpty().width(20)}})),
                   Stretch()},
            Column{
                Group(
                    "Voorwaarden",
                    Fields{{"Leveradres", addresses},
                           {"Levering",
                            combo(kl_lvw, Choices::of(lwpx::lw_oms, lwpx::lw_cod).inCapitals()).allowEmpty().width(24)},
                           {"Betaling", payment},
                           {"", secondTerm},
                           {"Type", type},
                           {"Subtype", subtype},
                           {"Oud klantnr", createOnlyIf(!garage, text(kl_oudnr))},
                           {"Nr domiciliering", text(kl_rvc7)}}),
                check("Afdrukken formule 'Voor waar en echt ...'", kl_form),
                check("Geen klantenkaart bijhouden", kl_rvl1),
                createOnlyIf(!garage, check("Opmaak wisselbrieven", kl_wissel)),
                createOnlyIf(!garage, check("Promotie ontvangen", kl_rvl4)),
                createOnlyIf(ctx.sysvar.interesses,
                             interestsButton(
                                 *this, [this] { return QString(record()[kl_intresses]); },
                                 [this](const QString& flags) { record().set(kl_intresses, flags); })
                                 .named("KL_INTRESSES")),
                Stretch()}});
}

// Builds the tab with the choices for delivery notes and invoices, and fills in the name for
// invoicing when the tab is opened during editing.
Page& KivKlanten::invoicingPage()
{
    const bool garage = ctx.appl.pontel;
    const bool extra = ctx.sysvar.kltextra;
    // The postal address is another customer: the key searches the customers' own table and shows
    // the name of the one found.
    Item postal = createOnlyIf(
        ctx.sysvar.postadres,
        key(kl_postadres, {.mainindex = tag::code, .opzform = formNames::serklt, .nulllead = true}).described(kl_nam));
    Page& invoicing = page(
        "&Fakturatie",
        Row{Column{Group("Verzendnotas", Fields{{"Postadres", postal},
                                                {"Per factuur", combo(kl_vznfak, choicesOf(lists::vznfak())).width(30)},
                                                {"Prijzen", combo(kl_vznpr, choicesOf(lists::vznpr())).width(30)}}),
                   Group("Fakturatie", Fields{{"Frequentie", combo(kl_fak, choicesOf(lists::fak())).width(20)},
                                              {"Copies faktuur", spinner(kl_cop).range(1, 100)}}),
                   Stretch()},
            Column{Group("Prijzen", Fields{{"Tarief regiewerk", createOnlyIf(!garage, text(kl_regie))},
                                           {"Km afstand heen", createOnlyIf(!garage, text(kl_km))}}),
                   Group("Fakturen",
                         Fields{{"Info bij ingave order/factuur", createOnlyIf(!garage, text(kl_rvc9).upper())},
                                {"", createOnlyIf(!garage, text(kl_rvc10).upper())},
                                {"", createOnlyIf(!garage, check("Factuur mailen", kl_factuur_via_mail))}}),
                   createOnlyIf(extra, Group("Uitgebreide Facturatiegegevens", Fields{{"Naam", text(kl_namext).upper()},
                                                                                      {"", text(kl_nam2).upper()},
                                                                                      {"", text(kl_nam3).upper()}})),
                   Stretch()}});
    // Filling in the name writes to the record, so it happens only while the form is being edited.
    // Looking at the tab while browsing leaves the customer unchanged.
    invoicing.onActivate([this] {
        if (status() == FormStatus::Edit)
            fillInvoicingName(record());
    });
    return invoicing;
}

// Builds the tab with visiting days, bank details and direct debit. The account number and the
// IBAN work in the same way: the value is checked first, and on leaving the box the related bank
// fields are filled from it.
Page& KivKlanten::infoPage()
{
    // The handlers keep a reference to this object and run after the function has returned, so
    // customerFields() must return something that lives as long as the form.
    const PartyFields& party = customerFields();
    TextBox& account = text(kl_bank);
    // Without couplings the number is accepted unchecked, and the handler below fills nothing
    // either.
    account.onValidate([this, &party] { return !couplings() || checkAccountNumber(ctx, party, record()); });
    account.onLeave([this, &party] {
        if (couplings())
            fillFromAccountNumber(ctx, party, record());
    });
    TextBox& iban = text(kl_iban).width(24);
    // The IBAN has functions of its own, but gets the same description of the party's fields and
    // the same record as the account number.
    iban.onValidate([this, &party] { return !couplings() || checkIban(ctx, party, record()); });
    iban.onLeave([this, &party] {
        if (couplings())
            fillFromIban(ctx, party, record());
    });
    DateBox& mandate = date(kl_dom_datum_mandaat).editOnCreate();
    // The date of the mandate affects other fields of the record; mandateDated() works these out
    // from the record.
    mandate.onChange([this] {
        if (couplings())
            mandateDated(record());
    });
    // One list of weekdays serves both the visiting day and the closing day, so their codes mean
    // the same and the printed card can translate both alike.
    const Choices days = choicesOf(lists::tdagen());
    // The interval in days is the same field, kl_dagen, as on the visits tab. Both boxes allow 0
    // to 999 and should keep the same range, or a value entered on one tab would fall outside the
    // other.
    return page(
        "&Info",
        Row{Column{Fields{{"Bezoekdag", combo(kl_bezoek, days).allowEmpty().width(14)},
                          {"Regelmaat van bezoek: om de ", spinner(kl_dagen).range(0, 999), "dagen"},
                          {"Sluitingsdag", combo(kl_gesloten, days).allowEmpty().width(14)},
                          {"Openingsuren", Column{label("Algemene info"), memo(kl_infopen).lines(5)}},
                          {"Routing", key(kl_routing, {.mainindex = rtpx::tag::code,
                                                       .opzform = formNames::serrout,
                                                       .dataform = formNames::routing})
                                          .described(rtpx::rt_oms)},
                          {"Eid nr", text(kl_rvc8)}},
                   Stretch()},
            Column{
                Group("Bankgegevens", Fields{{"Rekeningnr", account},
                                             {"BIC code", text(kl_swift)},
                                             {"Iban nr", iban},
                                             {"Bank", text(kl_bankgeg1)},
                                             {"Rekeninghouder", text(kl_bank_houder)}}),
                Group("Domiciliering",
                      Fields{{"Ondertekening mandaat", mandate},
                             {"Laatste inning", date(kl_dom_datum_laatste).editOnCreate()},
                             {"Mandaatnr", text(kl_dom_mandaat_nr)},
                             {"Soort",
                              combo(kl_dom_soort, Choices{{"CORE", "CORE"}, {"B2B", "B2B"}}).allowEmpty().width(8)}}),
                Stretch()}});
}

// Builds the tab with the delivery addresses: a grid of names on the left and the fields of the
// current line on the right.
Page& KivKlanten::deliveryPage()
{
    using namespace f_kapx;
    // The key is a function, so the lines are looked up by the code of whichever customer is in
    // the record.
    auto& lines = make<KivDataDetail>(deliveryAddressLines([this] { return db::Key{record()[kl_cod]}; }),
                                      GridColumns{GridColumn("Naam", ka_nam).width(30)});
    // The standard buttons are replaced by the two below, which have their own place, hints and
    // condition.
    lines.withoutButtons();
    TextBox& name = text(ka_nam);
    // Typing a line begins at the name, which is also the only column of the grid.
    lines.firstInput(name);
    // Lines can be added or removed only while the form is being edited and no filter is being
    // set. In the second case the boxes hold search values and there is no customer to attach a
    // line to.
    const auto editable = [this] { return status() == FormStatus::Edit && !setfilter(); };
    Button& add = lines.commandButton(" Toevoegen", LineCommand::New);
    add.toolTip("Nieuw leveringsadres toevoegen (CTRL - PgUp)").editOnlyIf(editable);
    Button& remove = lines.commandButton(" Schrappen", LineCommand::Delete);
    remove.toolTip("Schrap dit leveringsadres (CTRL - DEL)").editOnlyIf(editable);
    // The address uses the same postcode input as the customer himself, here without an extra
    // action. The language and the Babelway code depend on settings.
    return page("&Levering",
                Row{Column{lines, Row{add, remove}},
                    Column{Fields{{"Naam", name},
                                  {"Straat", text(ka_str)},
                                  {"Gemeente", postcode(ka_pnr, ka_gem)},
                                  {"Land", combo(ka_lnd, countries()).width(20)},
                                  {"Telefoon", text(ka_tel)},
                                  {"Fax", text(ka_fax)},
                                  {"Opmerking", text(ka_opm).width(40)},
                                  {"Taal", createOnlyIf(m_switches.show_taal_leveradres,
                                                        combo(ka_taal, choicesOf(lists::talen(ctx))).width(14))},
                                  {"Babelway", createOnlyIf(ctx.sysvar.babelway, text(ka_babelway).upper())}},
                           Stretch()}});
}

// Builds the tab with the contact persons, arranged like the delivery addresses, with the addition
// that changes to a contact are stamped.
Page& KivKlanten::contactPage()
{
    using namespace f_kppx;
    auto& lines = make<KivDataDetail>(contactLines([this] { return db::Key{record()[kl_cod]}; }),
                                      GridColumns{GridColumn("Naam", kp_nam).width(30)});
    // Kept so that other methods of the form can reach the contact lines outside this function.
    m_contacts = &lines;
    lines.withoutButtons();
    // Wraps an input so that a change to it runs stampContact(). An input added without this
    // wrapper would change the contact without stamping it. The postcode gets the same action
    // through postcode(), and the Mailing box runs it on leaving. The control comes back with its
    // own type, so it can be used at once in the layout.
    const auto stamped = [this](auto& control) -> auto&
    {
        return control.onChange([this] { stampContact(); });
    };
    TextBox& name = stamped(text(kp_nam));
    lines.firstInput(name);
    // The same condition as for the delivery addresses: editing, and not setting a filter.
    const auto editable = [this] { return status() == FormStatus::Edit && !setfilter(); };
    Button& add = lines.commandButton("", LineCommand::New);
    add.named("NIEUW_KONTAKT")
        .icon("list-add")
        .toolTip("Nieuw kontaktadres toevoegen (CTRL - PgUp)")
        .editOnlyIf(editable);
    Button& remove = lines.commandButton("", LineCommand::Delete);
    remove.named("SCHRAP_KONTAKT")
        .icon("list-remove")
        .toolTip("Schrap dit kontaktadres (CTRL - DEL)")
        .editOnlyIf(editable);
    // The interests button works on the current line and not on the customer. Without a line there
    // is nothing to read into or write to, which is why it is closed for an empty grid and the
    // write tests for this again. The dates and the user at the bottom are read-only because the
    // program fills them.
    return page(
        "&Kontakt",
        Row{Column{lines, Row{add, remove, Stretch()}},
            Column{
                Fields{{"Naam", name},
                       {"Straat", stamped(text(kp_str))},
                       {"Gemeente", postcode(kp_pnr, kp_gem, false, [this] { stampContact(); })},
                       {"Land", stamped(combo(kp_lnd, countries()).width(20))},
                       {"Telefoon", stamped(text(kp_tel)), "Fax", stamped(text(kp_fax))},
                       {"GSM", stamped(text(kp_gsm))},
                       {"Email", stamped(hyperlink(kp_email))},
                       {"Funktie", stamped(text(kp_funktie))},
                       {"Titel", stamped(combo(kp_titel, Choices::of(titels::ti_omn, titels::ti_cod).inCapitals())
                                             .allowEmpty()
                                             .width(20))},
                       {"Taal", stamped(combo(kp_taal, choicesOf(lists::talen(ctx))).width(14))},
                       {"", check("Mailing", kp_mailing).onLeave([this] { stampContact(); })},
                       {"Opmerking", stamped(memo(kp_opm).lines(3))},
                       {"", createOnlyIf(ctx.sysvar.interesses,
                                         interestsButton(
                                             *this, [&lines] { return QString(lines.line()[kp_interesse]); },
                                             [&lines](const QString& flags) {
                                                 // A choice of interests is no change of the contact.
                                                 if (!lines.engine().isEmpty())
                                                     lines.line().set(kp_interesse, flags);
                                             })
                                             .named("KP_INTERESSE")
                                             .editOnlyIf([&lines] { return !lines.engine().isEmpty(); }))},
                       {"Laatste mailing op", date(kp_datmail).readOnly()},
                       {"Laatst bijgewerkt op", text(kp_datw).readOnly(), "door", text(kp_userw).readOnly().width(4)}},
                Stretch()}});
}

Page& KivKlanten::notesPage()
{
    return page("&Nota", memo(kl_nota).lines(14));
}

// Only the credit limit can be typed; the five amounts below it are totals for display.
Page& KivKlanten::creditPage()
{
    return page("Kredieten", Column{Fields{{"Kredietlimiet", text(kl_limiet), "Kredietverzekering"},
                                           {"Openstaand bedrag boekhouding", display(kl_totop)},
                                           {"Bedrag vervallen facturen", display(kl_totvv)},
                                           {"Bedrag orders", display(kl_totord)},
                                           {"Bedrag  leveringsbons - retourbons", display(kl_totlvb)},
                                           {"Bedrag facturen - creditnota's", display(kl_totfak)}},
                                    Stretch()});
}

/// A time as "HH:MM", whatever was typed around the colon; an empty box becomes "00:00".
static QString hoursAndMinutes(const QString& typed)
{
    // Everything before the first colon counts as hours and the rest as minutes; without a colon
    // it is all hours. So "9:5" becomes "09:05", "12:" becomes "12:00" and "7" becomes "07:00".
    // Padding comes first and cutting to two characters after it, which gives both parts a fixed
    // width.
    const qsizetype colon = typed.indexOf(':');
    const QString hours = (colon < 0 ? typed : typed.left(colon)).trimmed();
    const QString minutes = colon < 0 ? QString() : typed.mid(colon + 1).trimmed();
    return hours.rightJustified(2, '0').right(2) + ':' + minutes.rightJustified(2, '0').right(2);
}

// Builds the tab with the visits to the customer. Its lines have hooks that fill in a new visit
// and carry its date over to the customer's record, and time boxes that bring what was typed into
// one form.
Page& KivKlanten::visitsPage()
{
    using namespace bezoeken;
    // The field bz_klant ties a visit to its customer, and masterfield supplies the code from the
    // current record, so the grid follows the form.
    auto& lines = make<KivDataDetail>(
        LineSettings{.basefile = bezoeken::table,
                     .hoofd = {bz_klant},
                     .masterfield = [this] { return db::Key{record()[kl_cod]}; },
                     .detail = &bz_det,
                     .storage = LineStorage::Offline,
                     .allowinsert = false,
                     .updaterecalways = true,
                     .sqlupdate = true,
                     .sqlupdatenewfields = true,
                     .detmainindex = &bezoeken::tag::code},
        GridColumns{GridColumn("Datum", bz_datum), GridColumn("Van", bz_van), GridColumn("Tot", bz_tot),
                    GridColumn("Agent",
                               [this](const db::Row& visit) {
                                   // The visit stores only the agent's code; the name is looked up
                                   // in the agents' table for each row shown.
                                   return Value(ctx.db.lookup(agpx::tag::agcod, {visit[bz_agent]}, agpx::ag_naam));
                               })
                        .width(24),
                    GridColumn("Opmerking", bz_info).width(40)});
    lines.keepOnDelete();
    // A new visit belongs to the customer on the screen and starts with today's date, which the
    // user can still change in the date box.
    lines.hooks().setkey = [this](db::Row& visit) {
        visit.set(bz_klant, record()[kl_cod]).set(bz_datum, ctx.clock.today());
    };
    // A later visit raises the date of the last one; nothing ever lowers it.
    lines.hooks().updaterecproc = [this](db::Row& visit, const db::Row&) {
        // The customer's field is set only when recordVisit() returns a date. An empty result
        // leaves kl_bezocht as it was. Setting it in the open record as well keeps the form in
        // step with the visit just recorded.
        if (const std::optional<QDate> last = recordVisit(ctx, visit))
            record().set(kl_bezocht, *last);
        return false;
    };
    KivDataDetail& visits = lines;
    // The handlers keep a reference to the field, so it must outlive this function. The schema's
    // own fields bz_van and bz_tot do; a temporary would not.
    const auto timeBox = [this, &visits](const db::TextField& field) -> TextBox& {
        // The mask fixes the colon at position 2, so the minutes begin at position 3. The handling
        // of the point below relies on this.
        TextBox& box = text(field).mask("99:99");
        // A point goes to the minutes.
        box.onKey([&box](const KeyStroke& key) {
            // Only the point is dealt with here; for other keys the handler reports that it did
            // nothing.
            if (key.text != ".")
                return false;
            QLineEdit* edit = box.lineEdit();
            // What stands before the cursor counts as the hours. The colon is removed because the
            // cursor may already have passed it. After "9" and a point the box reads "09:", and
            // after "12" and a point "12:", with the cursor ready for the minutes.
            const QString hours = edit->text().left(edit->cursorPosition()).remove(':').trimmed();
            edit->setText(hours.rightJustified(2, '0').right(2) + ':' + edit->text().mid(3));
            // Setting the text moves the cursor, so it is put on the first digit of the minutes
            // afterwards.
            edit->setCursorPosition(3);
            return true;
        });
        return box.onLeave([this, &visits, &field] {
            // With an empty grid there is no line to write the time to. The form is refreshed in
            // either case, so that the box shows the stored value again.
            if (!visits.engine().isEmpty())
                visits.line().set(field, hoursAndMinutes(visits.line()[field]));
            refreshform();
        });
    };
    // The interval and the check for not following up visits belong to the customer; the fields
    // under the grid belong to the selected visit.
    return page(
        "&Bezoeken",
        Column{Row{check("Geen bezoekopvolging bijhouden", kl_rvl5),
                   Fields{{"Regelmaat van bezoek: om de", spinner(kl_dagen).range(0, 999), "dagen"}}, Stretch()},
               lines,
               Fields{{"Datum", date(bz_datum), "Agent", combo(bz_agent, agentChoices()).allowEmpty().width(24)},
                      {"Van", timeBox(bz_van), "Tot", timeBox(bz_tot)},
                      {"Opmerking", memo(bz_info).lines(3)}}});
}

// Builds the tab with the turnover table, the addresses for reminders and invoices, and the ledger
// account. The table keeps its figures per customer, so without the reset on opening the tab it
// would go on showing what was read earlier for the same customer.
Page& KivKlanten::accountingPage()
{
    Page& tab = page(
        "&Lobrak",
        // The table reads the accounting, where the statistics read the invoice history without the levies.
        Column{Row{Group("Omzetgegevens",
                         Column{turnoverTable(), label("Uit de boekhouding: excl. BTW, met de bijdragen")}),
                   Stretch()},
               Row{Group("Rappels",
                         Fields{{"Mail rappels", hyperlink(kl_email_rappels)},
                                {"Mail facturen", hyperlink(kl_email_facturen)},
                                {"", createOnlyIf(!ctx.appl.pontel, check("Geen rappel sturen", kl_geen_rappel))}}),
                   Group("Algemeen", Fields{{"Reknr bh", key(kl_imp, {.mainindex = rkpx::tag::code,
                                                                      .opzform = formNames::serimp,
                                                                      .dataform = formNames::impu})
                                                             .described(rkpx::rk_oms)},
                                            {"", check("Automatisch afpunten", kl_rvl2)}}),
                   Stretch()},
               Stretch()});
    // The turnover is read again each time the tab comes to the front.
    return tab.onActivate([this] { m_turnoverOf.reset(); });
}

// Builds the tab with the customer's log. The code comes from the record through a function, so
// the lines follow the customer, and the print button opens its form with the key of the customer
// being edited.
Page& KivKlanten::logPage()
{
    LogTab tab = makeLogTab(
        *this, customerLog(), [this] { return QString(record()[kl_cod]); },
        button("Print", [this] { forms().open(formNames::klanten_log_print, {editor().key()}); }).always());
    // KlantLog_Add() writes through this pointer, so notes can be added only once this tab has
    // been built.
    m_log = &tab.lines;
    return tab.page;
}

// Adds a note to the log through the lines of the log tab. Returns false if the form has no such
// tab, and otherwise what append() reports. The customer's code comes from the caller and is not
// compared with the record on the screen.
bool KlantLog_Add(KivKlanten& form, const QString& customer, const QString& text, const QString& type)
{
    if (!form.m_log)
        return false;
    Context& ctx = form.context();
    // Type, date, time and text are taken from this one note, so the date and the time belong to
    // the same moment.
    const LogEntry note = noteOfNow(ctx, text, type);
    db::Row line(klant_log::table);
    line.set(klant_log::kl_klant, customer)
        .set(klant_log::kl_type, note.type)
        .set(klant_log::kl_user, loginName(ctx))
        .set(klant_log::kl_datum, note.date)
        .set(klant_log::kl_uur, note.time)
        .set(klant_log::kl_oms, note.text);
    // The line is handed over and must not be used after this.
    return form.m_log->engine().append(std::move(line));
}

} // namespace orbelin
