/*
 * Assembles a compact customer form in its constructor: the tabs are built first, then the
 * optional dial button, the content and the menu. The constructor and tab builders keep pointers
 * to the page frame, the dial button and the first field, which later steps use to choose a tab or
 * change a caption. Box handlers and the rules for adding lines look at `setfilter()`, because the
 * same boxes also serve to enter a filter, when nothing may be derived or checked. Starting a new
 * customer or an edit passes through the base class first, and this form adds its own step only if
 * the base agrees.
 */
#include "parties/forms/compact_customer_form.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/enterprise_number.h"
#include "core/global_settings.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/postcode_input.h"
#include "parties/customer_lines.h"
#include "parties/customer_record.h"
#include "parties/form_names.h"
#include "parties/forms/party_controls.h"
#include "parties/party_fields.h"
#include "platform/values/clock.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/codes.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/titels.h"
#include "ui/button_menu.h"
#include "ui/combo_box.h"
#include "ui/pages.h"
#include "ui/value_boxes.h"

namespace orbelin {

using namespace klpx;

namespace {

/// The customer form's options, over the customer row itself; a copy would leave the addresses behind.
DataFormOptions compactOptions()
{
    // The shared customer options are taken by value, so the two changes below hold for this form
    // and leave other users of `customerOptions()` as they were.
    DataFormOptions options = customerOptions();
    options.formfield = EditMode::Field;
    options.rights.allowcopy = false;
    return options;
}

/// The drop-downs of this form show their texts in capitals.
Choices inCapitals(const db::AnyField& text, const db::AnyField& value)
{
    return Choices::of(text, value).inCapitals();
}

// One list for two places: the customer's own title and the title of a contact. The first field is
// the text shown, the second the code that goes into the row.
Choices titles()
{
    return inCapitals(titels::ti_omn, titels::ti_cod);
}

/// A percentage typed up to 99 and spun up to 99.99.
Spinner& percentage(Spinner& box)
{
    // `fromUnits(9999, 2)` is 9999 units of two decimals, thus 99.99.
    return box.range(0, 99).spinRange(0, Decimal::fromUnits(9999, 2));
}

} // namespace

// `modem` may be left out by the caller. It is moved into the dialer before the body runs, so the
// handlers below can already use `m_modem`.
KivKlant::KivKlant(Context& ctx, ModemDialer::LinkFactory modem)
    : KivDataForm(ctx, {.caption = "Beheer klanten", .sizeable = true}, compactOptions()),
      m_modem(ctx, std::move(modem))
{
    // The braces run the tab builders from left to right. "Gegevens" is therefore the first page,
    // which `nvNew` relies on when it activates the front one.
    PageFrame& frame = pages({identityPage(), dataPage(), invoicingPage(), deliveryPage(), contactPage(),
                              page("&Nota", memo(kl_nota).lines(14))});
    m_pages = &frame;
    frame.named("DATA");
    // Key entry shows only the key.
    frame.showOnlyIf([this] { return editor().status() != RecordStatus::KeyEntry; });

    // Stays an empty item when `ms_bellen` is off. The row below is then laid out without a
    // button, and `m_dial` remains null.
    Item dial;
    if (ctx.ms.ms_bellen) {
        // The caption depends on the state of the call, which can also end without a click here;
        // the handler for a dropped call therefore runs `showCall` as well.
        m_dial = &button("Bellen", [this] { bellen(); }).named("BELLEN").always();
        dial = *m_dial;
        m_modem.onDropped([this] { showCall(); });
    }
    // The key and the name stand above the frame, so they stay in view whichever tab is in front.
    setContent(
        Column{Row{Fields{{"KlantNummer", masterKey(), display(kl_nam).named("KLANTNAAM").width(30)}}, dial, Stretch()},
               frame});
    addActions();
}

// The boxes that have handlers are made before the page, because the handlers and the layout both
// refer to them. The creation and change dates are only displayed: `InitValues` and `nvEdit` write
// them.
Page& KivKlant::identityPage()
{
    TextBox& searchName = text(kl_opv).upper().onLeave([this] {
        // In a filter, leaving the search name must not fill the name as well, or the filter would
        // hold a value the user did not enter.
        if (!setfilter())
            nameFromSearchName(customerFields(), record());
    });
    firstfieldfocus = &searchName;
    ComboBox& country = combo(kl_lnd, inCapitals(ldpx::ld_oms, ldpx::ld_cod)).width(20);
    // Made before the country's handler, which captures it. The capture refers to the box itself
    // and not to this local name, so it still holds after the function has returned.
    TextBox& prefix = display(kl_eeg).named("BTWLAND").width(3);
    // Also when the country stays as it was.
    country.onLeave([this, &prefix] {
        if (setfilter())
            return;
        // The prefix is written into the row and not typed into its box, hence the refresh after
        // it.
        prefixFromCountry(ctx, customerFields(), record());
        prefix.refresh();
    });
    // `setfilter()` is tested first and ends the test, so in a filter any text passes. Otherwise
    // prefix and number are judged together.
    TextBox& vatNumber = text(kl_nbtw).upper().width(16);
    // Without the customer's number: no check on numbers that others have.
    vatNumber.onValidate([this] { return setfilter() || ControleBTW(ctx, record()[kl_eeg], record()[kl_nbtw]); });
    const PostcodeInput postcode = postcodeInput(*this, kl_pnr, kl_wpl);
    return page("&Gegevens",
                Row{Column{Fields{{"Opvraag", searchName},
                                  {"Naam", text(kl_nam).upper()},
                                  {"", text(kl_nam2).upper()},
                                  {"Titel", combo(kl_titel, titles()).allowEmpty().width(20)},
                                  {"Adres", text(kl_str).upper()},
                                  {"Postnr", postcode.item()},
                                  {"Land", country},
                                  {"Taal", combo(kl_t, choicesOf(lists::talen(ctx))).width(14)},
                                  {"BTW Nr", prefix, vatNumber}},
                           Stretch()},
                    Column{Fields{{"Telefoon", text(kl_tel)},
                                  {"Fax", text(kl_fax)},
                                  {"GSM", text(kl_gsm)},
                                  {"E-Mail", text(kl_email)},
                                  {"Muntcode", combo(kl_mnt, Choices::of(mntpx::mt_munt, mntpx::mt_cod)).width(8)},
                                  {"Banknummer", text(kl_bank)},
                                  {"Creatie", display(kl_datc), "Wijziging", display(kl_datw)},
                                  {"Verkoop", display(kl_datv)},
                                  {"Soort", combo(kl_srt, choicesOf(lists::soort())).allowEmpty().width(24)}},
                           Stretch()}});
}

// The former number can be changed only when `editing()` holds: the status is Edit and no filter
// is being set.
Page& KivKlant::dataPage()
{
    // A former number is mostly no customer's any more: the renumbering leaves a current one alone.
    Item oldNumber =
        key(kl_oudnr,
            {.mainindex = tag::code, .opzform = formNames::serklt, .nulllead = true, .AllowInvalidInput = true})
            .editOnlyIf([this] { return editing(); });
    // The commission runs from 0 to 100 in steps of `fromUnits(5, 1)`, which is 0.5: from 2 the
    // spinner goes to 2.5, then to 3.
    return page(
        "&Data",
        Row{Column{
                Group("Korting", Fields{{"% korting voor kontant", percentage(spinner(kl_kkon))},
                                        {"% documentkorting", percentage(spinner(kl_kort))}}),
                Group("Vertegenwoordiger",
                      Fields{{"Agent", combo(kl_agt, inCapitals(agpx::ag_naam, agpx::ag_cod)).allowEmpty().width(24)},
                             {"Kommissie", spinner(kl_kom).range(0, 100).increment(Decimal::fromUnits(5, 1))}}),
                Stretch()},
            Column{
                Group("Voorwaarden",
                      Fields{{"Levering", combo(kl_lvw, inCapitals(lwpx::lw_oms, lwpx::lw_cod)).allowEmpty().width(24)},
                             {"Betaling", combo(kl_bvw, inCapitals(bwpx::bw_oms, bwpx::bw_cod)).allowEmpty().width(24)},
                             {"", check("Afdrukken formule 'Voor waar en echt ...'", kl_form)}}),
                Group("Soort",
                      Fields{{"Prijzen", combo(kl_prijsgroep, choicesOf(ctx.ms.tpgk)).allowEmpty().width(20)},
                             {"Type", combo(kl_typ, inCapitals(ktpx::kt_oms, ktpx::kt_cod)).allowEmpty().width(24)},
                             {"Oud klantnr", oldNumber}}),
                Stretch()}});
}

// At least one invoice copy is asked for, and the distance takes at most five digits.
Page& KivKlant::invoicingPage()
{
    return page("&Fakturatie",
                Row{Column{Group("Fakturen", Fields{{"Copies faktuur", spinner(kl_cop).range(1, 100)}}),
                           Group("Fakturatie", combo(kl_fak, choicesOf(lists::fak())).width(24)),
                           Group("Verzendnotas", combo(kl_vznfak, choicesOf(lists::vznfak())).width(30)), Stretch()},
                    Column{Group("Prijzen", combo(kl_vznpr, choicesOf(lists::vznpr())).width(30)),
                           Fields{{"Tarief regiewerk", text(kl_regie)}, {"km afstand heen", text(kl_km).mask("99999")}},
                           Stretch()}});
}

/// A tab of delivery addresses or contacts: the names in a list, the fields of the one chosen, and the buttons that add
/// and delete one in an edit, by mouse only.
Page& KivKlant::linesPage(const QString& caption, KivDataDetail& lines, const QString& what, Item fields)
{
    lines.withoutButtons();
    // `what` completes the tips of both buttons: "leveringsadres" gives "Nieuw leveringsadres
    // toevoegen (CTRL - PgUp)". The captions are empty, so the icon and the tip are what explain a
    // button.
    Button& add = lines.commandButton("", LineCommand::New);
    add.named("NIEUW")
        .icon("list-add")
        .mouseOnly()
        .toolTip(QString("Nieuw %1 toevoegen (CTRL - PgUp)").arg(what))
        .editOnlyIf([this] { return editing(); });
    Button& remove = lines.commandButton("", LineCommand::Delete);
    remove.named("SCHRAP")
        .icon("list-remove")
        .mouseOnly()
        .toolTip(QString("Schrap dit %1 (CTRL - DEL)").arg(what))
        .editOnlyIf([this] { return editing(); });
    return page(caption, Row{Column{lines, Row{add, remove, Stretch()}}, Column{fields, Stretch()}});
}

Page& KivKlant::deliveryPage()
{
    using namespace f_kapx;
    // The key is passed as a function because the tab is built once while the customer changes.
    // Read here as a plain value, it would tie the list to whatever the row held during
    // construction.
    auto& lines = make<KivDataDetail>(deliveryAddressLines([this] { return db::Key{record()[kl_cod]}; }),
                                      GridColumns{GridColumn("Naam", ka_nam).width(30)});
    lines.grid().named("NAMEN");
    TextBox& name = text(ka_nam);
    lines.firstInput(name);
    const PostcodeInput postcode = postcodeInput(*this, ka_pnr, ka_gem);
    Page& tab = linesPage("&Levering", lines, "leveringsadres",
                          Fields{{"Naam", name},
                                 {"Straat", text(ka_str)},
                                 {"Gemeente", postcode.item()},
                                 {"Opmerking", text(ka_opm).width(40)}});
    // The grids of this tab and of the contacts share the name "NAMEN"; the tabs' own names
    // differ.
    return tab.named("LEVERING");
}

// Built like the delivery tab, but over the contact lines, and with the same title list as the
// customer.
Page& KivKlant::contactPage()
{
    using namespace f_kppx;
    auto& lines = make<KivDataDetail>(contactLines([this] { return db::Key{record()[kl_cod]}; }),
                                      GridColumns{GridColumn("Naam", kp_nam).width(30)});
    lines.grid().named("NAMEN");
    TextBox& name = text(kp_nam);
    lines.firstInput(name);
    const PostcodeInput postcode = postcodeInput(*this, kp_pnr, kp_gem);
    Page& tab = linesPage("&Kontakt", lines, "kontaktadres",
                          Fields{{"Naam", name},
                                 {"Straat", text(kp_str)},
                                 {"Gemeente", postcode.item()},
                                 {"Opmerking", memo(kp_opm).lines(3)},
                                 {"Telefoon", text(kp_tel), "Fax", text(kp_fax)},
                                 {"Funktie", text(kp_funktie)},
                                 {"Titel", combo(kp_titel, titles()).allowEmpty().width(20)},
                                 {"GSM", text(kp_gsm)}});
    return tab.named("KONTAKT");
}

/// Every entry is offered only while a customer is shown, not while one is edited or a key typed.
void KivKlant::addActions()
{
    KivButtonMenu& menu = actions();
    // The menu takes conditions for leaving an entry out, so true means not offered.
    const auto notBrowsing = [this] { return status() != FormStatus::Browse; };
    // The inner action copies `form`, since it runs long after this function's parameters are
    // gone. It asks for the key at the click, so "Orders" opens "DocOrd" for the customer shown at
    // that moment.
    const auto item = [&](const QString& caption, const QString& form, Condition skip) {
        menu.addFormItem(
            caption, form, [this, form] { forms().open(form, {editor().key()}); }, std::move(skip));
    };
    menu.addSeparator(notBrowsing);
    item("Orders", "DocOrd", notBrowsing);
    item("LevBons", "DocLvb", notBrowsing);
    item("facturen", "DocFact", notBrowsing);
    menu.addSeparator(notBrowsing);
    // Opened without a key, unlike the entries made by `item`.
    menu.addFormItem(
        "Aanpassen Nummers", formNames::updklt, [this] { forms().open(formNames::updklt); }, notBrowsing);
    // Copies `notBrowsing`, which is local to this function. While browsing with `ms_zelfdeprijs`
    // off, this gives false or true, thus true, and both price entries are left out.
    const auto withoutSamePrice = [this, notBrowsing] { return notBrowsing() || !ctx.ms.ms_zelfdeprijs; };
    item("Aanp. Klantprijzen", "UpdKlPrz", withoutSamePrice);
    item("Toon Klantprijzen", "KlPrz", withoutSamePrice);
}

bool KivKlant::nvNew()
{
    if (!KivDataForm::nvNew())
        return false;
    // Reached only once the base class has started the new customer; after a refusal the user
    // stays on the tab he was on. The front tab holds the first field to be filled.
    m_pages->activate(*m_pages->pages().front());
    return true;
}

bool KivKlant::nvEdit()
{
    if (!KivDataForm::nvEdit())
        return false;
    // The date is that of the start of the edit, not of the save: an edit begun before midnight
    // and saved after it keeps the earlier day.
    if (status() == FormStatus::Edit)
        record().set(kl_datw, ctx.clock.today());
    // The date was set in the row directly, so the form has to show it again.
    refreshform();
    return true;
}

void KivKlant::InitValues()
{
    // Read once, so that the creation and change dates of a new customer are equal even around
    // midnight.
    const QDate today = ctx.clock.today();
    record()
        .set(kl_datc, today)
        .set(kl_datw, today)
        .set(kl_mnt, ctx.ms.ms_munt)
        .set(kl_lnd, codes::belgium)
        .set(kl_t, "N")
        .set(kl_prijsgroep, ctx.ms.ms_klprgroep)
        .set(kl_cop, Decimal(ctx.ms.ms_klcop))
        .set(kl_srt, "B");
}

/// A customer with documents or bookings stays, as on the customer master.
QString KivKlant::deleteRefusal()
{
    return customerDeleteRefusal(ctx, record()[kl_cod]);
}

void KivKlant::bellen()
{
    // One button for both actions, chosen by the state of the modem and not by the caption.
    if (m_modem.isCalling()) {
        m_modem.hangUp();
    } else {
        m_modem.dial(record()[kl_tel]);
    }
    // Runs after either branch and asks the modem again, so a dial that brings no call about
    // leaves "Bellen" standing.
    showCall();
}

void KivKlant::showCall()
{
    // `bellen()` is public and can be called when the settings gave the form no button.
    if (m_dial)
        m_dial->setCaption(m_modem.isCalling() ? "Opnemen" : "Bellen");
}

/// A key ends the second that the modem is given before it dials.
bool KivKlant::keyPress(const KeyStroke& key)
{
    // The key is used up by shortening the wait. It does not reach the base class, so it cannot
    // also trigger something on the form.
    if (m_modem.isWaiting()) {
        m_modem.hurry();
        return true;
    }
    return KivDataForm::keyPress(key);
}

} // namespace orbelin
