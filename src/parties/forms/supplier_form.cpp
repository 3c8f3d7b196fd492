/*
 * Builds the supplier form: the constructor joins the key row, the tabs and an extra action, and
 * each page function makes the controls of one tab. All tabs work on the editor's current record,
 * so that leaving a field such as the search name or the account number can fill other fields of
 * it. When `facturatie_net` is set, adding is switched off and many of the fields become
 * read-only. Contacts are lines in a grid of their own, and a change in a contact stamps the time
 * on its line.
 */
#include "parties/forms/supplier_form.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/postcode_input.h"
#include "parties/bank_details.h"
#include "parties/forms/party_controls.h"
#include "parties/party_fields.h"
#include "platform/values/clock.h"
#include "reference/form_names.h"
#include "schema/btwak.h"
#include "schema/bwpx.h"
#include "schema/f_kplvpx.h"
#include "schema/ldpx.h"
#include "schema/ltpx.h"
#include "schema/lvpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"
#include "ui/button_menu.h"

namespace orbelin {

using namespace lvpx;

Leveran::Leveran(Context& ctx, SupplierFormSwitches switches)
    : KivDataForm(ctx, {.caption = "Leveranciers", .sizeable = true}, supplierOptions()), m_switches(switches),
      m_rules(editor())
{
    editor().options().rights.allowadd = !ctx.sysvar.facturatie_net;
    // The braces call the page functions from left to right, so the controls are made in the order
    // of the tabs. `contactPage` also sets `m_contacts`, which `stampContact` needs.
    std::vector<std::reference_wrapper<Page>> tabs{identityPage(), paymentPage(), contactPage(),
                                                   page("&Nota", memo(lv_nota).lines(14)), accountingPage()};
    // The log tab needs its switch and is left out when `appl.boek` is set. Its function reads the
    // code when it is called, so it follows the supplier on the form.
    if (m_switches.show_tab_logging && !ctx.appl.boek) {
        tabs.push_back(makeLogTab(*this, supplierLog(), [this] { return QString(record()[lv_cod]); }).page);
    }
    if (m_switches.show_tab_dossier)
        tabs.push_back(page("Dossier info", Item()));
    PageFrame& frame = pages(tabs);
    // While the key is still being entered, only the row with the key stays in view; the tabs
    // appear once the editor leaves that status.
    frame.showOnlyIf([this] { return editor().status() != RecordStatus::KeyEntry; });
    Item labelButton =
        createOnlyIf(m_switches.print_etiket, button("Etiket", [this] {
                                                  forms().open("leveran_etiket_print", {editor().key(), true});
                                              }).always());
    setContent(Column{Row{Fields{{"Leverancier", masterKey(), display(lv_nam).named("LEVERANCIER").width(30)}},
                          labelButton, Stretch()},
                      frame});

    // The separator and the action share this condition, so that the separator does not stay
    // behind alone when the action is hidden.
    const auto notBrowsing = [this] { return status() != FormStatus::Browse; };
    if (ctx.appl.boek) {
        actions().addSeparator(notBrowsing);
        actions().addFormItem(
            "Aanpassen status", "leveranciers_updstatus", [this] { forms().open("leveranciers_updstatus"); },
            notBrowsing);
    }
}

// Puts the current time in the contact line being edited and refreshes the form, so that the
// read-only date field shows it. It runs from the change handlers that `contactPage` sets; the
// date field has no such handler, so the stamp does not set off another one.
void Leveran::stampContact()
{
    // The pointer is null until `contactPage` has made the grid, and a supplier without contacts
    // has no line to stamp. In both cases nothing is written.
    if (!m_contacts || m_contacts->engine().isEmpty())
        return;
    m_contacts->line().set(f_kplvpx::kp_datw, ctx.clock.now());
    refreshform();
}

Page& Leveran::identityPage()
{
    const bool net = ctx.sysvar.facturatie_net;
    // Locks a control under `facturatie_net` and hands the same control back, so that it can be
    // wrapped around a field in the middle of the layout. Fields that are not wrapped, such as
    // fax, GSM and website, stay open under either setting; a new field needs a deliberate choice
    // between the two.
    const auto elsewhere = [net](auto& control) -> auto&
    {
        return net ? control.readOnly() : control;
    };
    TextBox& street = text(lv_str);
    if (!ctx.sysvar.adreslower)
        street.upper();
    TextBox& searchName = elsewhere(text(lv_opv).upper().onLeave([this] {
        // While `setfilter()` holds, the field contains a value to filter on and not a supplier's
        // own data, so no name is derived from it. The country below follows the same rule.
        if (!setfilter())
            nameFromSearchName(supplierFields(), record());
    }));
    firstfieldfocus = &searchName;
    const PostcodeInput postcode = postcodeInput(*this, lv_pnr, lv_wpl);
    // The postcode input consists of several controls, and each has to be locked by itself:
    // locking only the postcode would leave the municipality open.
    elsewhere(postcode.post);
    elsewhere(postcode.gemeente);
    elsewhere(postcode.gemeente2);
    ComboBox& country = elsewhere(combo(lv_lnd, Choices::of(ldpx::ld_oms, ldpx::ld_cod).inCapitals()).width(20));
    country.onLeave([this] {
        if (!setfilter())
            prefixFromCountry(ctx, supplierFields(), record());
    });
    return page(
        "&Gegevens",
        Row{Column{Fields{{"Opvraag", searchName},
                          {"Naam", elsewhere(text(lv_nam))},
                          {"Naam 2", elsewhere(text(lv_nam2))},
                          {"Adres", elsewhere(street)},
                          {"Postnr", postcode.item()},
                          {"Land", country},
                          {"Taal", elsewhere(combo(lv_t, choicesOf(lists::talen(ctx))).width(14))},
                          {"BTW Nr", display(lv_eeg).width(3), elsewhere(text(lv_nbtw).upper().width(16))},
                          {"Telefoon", elsewhere(text(lv_tel)), "Fax", text(lv_fax)},
                          {"GSM", text(lv_gsm)},
                          {"E-mail", elsewhere(hyperlink(lv_email))},
                          {"Website", hyperlink(lv_website)}},
                   Stretch()},
            Column{Fields{{"Info", memo(lv_opm).lines(3)},
                          {"Muntcode", elsewhere(combo(lv_mnt, Choices::of(mntpx::mt_munt, mntpx::mt_cod)).width(8))},
                          {"", check("Afdruk prijzen op bestelbon", lv_prz)},
                          {"Type", combo(lv_typ, Choices::of(ltpx::lt_oms, ltpx::lt_cod)).allowEmpty().width(24)},
                          {"Status",
                           elsewhere(combo(lv_lvstatus, choicesOf(lists::tlvstatus())).tabStop(false).width(26))},
                          {"Creatie", date(lv_rvdat1).readOnly(), "Wijzig", date(lv_rvdat2).readOnly()},
                          {"door", text(lv_userw).readOnly().width(4)}},
                   Stretch()}});
}

Page& Leveran::paymentPage()
{
    // The handlers below hold this by reference and run long after the function has returned, so
    // the fields must come from an object that outlives the form.
    const PartyFields& party = supplierFields();
    const bool net = ctx.sysvar.facturatie_net;
    TextBox& account = text(lv_bank);
    // The account number and the IBAN each have two handlers: this one decides whether the entry
    // is accepted, the one for leaving fills other data from it. Under a filter the `||` stops at
    // `setfilter()`, so any text is accepted and the number is not checked.
    account.onValidate([this, &party] { return setfilter() || checkAccountNumber(ctx, party, record()); });
    account.onLeave([this, &party] {
        if (!setfilter())
            fillFromAccountNumber(ctx, party, record());
    });
    TextBox& iban = text(lv_iban).width(24);
    iban.onValidate([this, &party] { return setfilter() || checkIban(ctx, party, record()); });
    iban.onLeave([this, &party] {
        if (!setfilter())
            fillFromIban(ctx, party, record());
    });
    ComboBox& payment = combo(lv_bvw, Choices::of(bwpx::bw_oms, bwpx::bw_cod).inCapitals()).allowEmpty().width(24);
    TextBox& discount = text(lv_kortkon);
    // On this page only the payment term and the cash discount follow `facturatie_net`; the bank
    // details stay open.
    if (net) {
        payment.readOnly();
        discount.readOnly();
    }
    return page(
        "&Betaalinfo",
        Row{Group("Diversen",
                  Fields{{"Betaling", payment},
                         {"Korting kontant", discount},
                         {"Levering",
                          combo(lv_rvc4, Choices::of(lwpx::lw_oms, lwpx::lw_cod).inCapitals()).allowEmpty().width(24)},
                         {"Betalingswijze", combo(lv_betwijze, choicesOf(lists::tbetwijze())).allowEmpty().width(30)},
                         {"Kosten", combo(lv_kost, choicesOf(lists::tBetaling_kosten())).allowEmpty().width(30)},
                         {"Rubriek betalingsbalans",
                          combo(lv_betbalans, choicesOf(lists::tbetrubriek())).allowEmpty().width(30)}}),
            Column{Group("Bankgegevens", Fields{{"Rekeningnr", account},
                                                {"BIC code", text(lv_swift)},
                                                {"Iban nr", iban},
                                                {"Bank", text(lv_bankgeg1)}}),
                   check("Niet opnemen in betaalvoorstel", lv_rvl1).tabStop(false),
                   check("Totaal > 50000€ NIET uitsplitsen", lv_rvl2).tabStop(false), Stretch()}});
}

Page& Leveran::contactPage()
{
    using namespace f_kplvpx;
    // The lines are found by `kp_ref`, which holds the supplier's code. `masterfield` is a
    // function, so the code is read from the record when it is needed and the grid follows the
    // supplier on the form.
    auto& lines = make<KivDataDetail>(LineSettings{.basefile = f_kplvpx::table,
                                                   .hoofd = {kp_ref},
                                                   .masterfield = [this] { return db::Key{record()[lv_cod]}; },
                                                   .detail = &kp_cod,
                                                   .storage = LineStorage::Offline,
                                                   .allowinsert = false,
                                                   .sqlupdate = true,
                                                   .sqlupdatenewfields = true,
                                                   .detmainindex = &f_kplvpx::tag::lev},
                                      GridColumns{GridColumn("Naam", kp_nam).width(30)});
    // Kept for `stampContact`, which runs from change handlers after this function has returned
    // and reaches the grid only through this pointer.
    m_contacts = &lines;
    // Sets the stamp on a control and returns that control, so that it fits inside the layout. A
    // new contact field has to pass through it too, or a change there leaves the date as it was.
    const auto stamped = [this](auto& control) -> auto&
    {
        return control.onChange([this] { stampContact(); });
    };
    TextBox& name = stamped(text(kp_nam));
    lines.firstInput(name);
    const PostcodeInput contactPostcode = postcodeInput(*this, kp_pnr, kp_gem);
    contactPostcode.post.onChange([this] { stampContact(); });
    return page("&Kontakt", Row{lines, Column{Fields{{"Naam", name},
                                                     {"Straat", stamped(text(kp_str))},
                                                     {"Gemeente", contactPostcode.item()},
                                                     {"Opmerking", stamped(text(kp_opm))},
                                                     {"Funktie", stamped(text(kp_funktie))},
                                                     {"Email", stamped(hyperlink(kp_email))},
                                                     {"Telefoon", stamped(text(kp_tel)), "Fax", stamped(text(kp_fax))},
                                                     {"Gsm", stamped(text(kp_gsm))},
                                                     {"Laatst bijgewerkt op", text(kp_datw).readOnly()}},
                                              Stretch()}});
}

Page& Leveran::accountingPage()
{
    // Makes one booking row, the code with its description and the share beside it, so that the
    // three rows differ only in the fields they are given. The range holds for each share by
    // itself.
    const auto account = [this](const db::TextField& code, const db::NumberField& share) {
        return Row{key(code, {.mainindex = rkpx::tag::code, .opzform = formNames::serimp, .dataform = formNames::impu})
                       .described(rkpx::rk_oms),
                   spinner(share).range(0, 100)};
    };
    // The VAT number also stands on the first tab, on the same field `lv_nbtw`. The name given
    // here tells the two controls apart, and the lock for `facturatie_net` has to be repeated, or
    // the number could still be changed from this tab.
    TextBox& vat = text(lv_nbtw).upper().width(16).named("LV_NBTW_BOEKHOUDING");
    if (ctx.sysvar.facturatie_net)
        vat.readOnly();
    return page("Boekhoud&info",
                Column{Fields{{"Boekingscode 1", account(lv_imp1, lv_proc1)},
                              {"Boekingscode 2", account(lv_imp2, lv_proc2)},
                              {"Boekingscode 3", account(lv_imp3, lv_proc3)},
                              {"% gedeelte van BTW niet aftrekbaar", spinner(lv_aftbtw).range(0, 100), "%"},
                              {"Btwcode", key(lv_rvc2, {.mainindex = btwak::tag::code, .opzform = "serbtwa"})},
                              {"Belcotax", options(lv_rvn1, {"Natuurlijk persoon", "Rechtspersoon"})},
                              {"Nationaal nr", text(lv_nationaal_nr), "(buitenlanders)"},
                              {"FIN nr", text(lv_fin_nr), "(indien geen KBO nr)"},
                              {"BTW Nr", display(lv_eeg).width(3).named("LV_EEG_BOEKHOUDING"), vat}},
                       Stretch()});
}

} // namespace orbelin
