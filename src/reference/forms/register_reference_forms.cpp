/*
 * Tells the registry which class to open under which form name, with options for the classes that
 * serve more than one window. `registerReferenceForms` adds the forms itself, then calls the local
 * helpers for look-ups and filters, and ends with the basis forms. Other code reaches a window by
 * its name: a data form gives the name of its look-up as `opzform`, and the rate dialog is run as
 * `formNames::koers`. A name must therefore be the same here and at the place that uses it.
 */
#include "reference/forms/register_reference_forms.h"

#include "core/form_names.h"
#include "reference/form_names.h"
#include "reference/forms/accounts_form.h"
#include "reference/forms/base_parameters.h"
#include "reference/forms/basis_forms.h"
#include "reference/forms/code_table_forms.h"
#include "reference/forms/personnel_form.h"
#include "reference/forms/rate_dialog.h"
#include "schema/btwvk.h"
#include "schema/f_pnpx.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "schema/lvpx.h"
#include "schema/oorspr.h"
#include "schema/popx.h"
#include "schema/rtpx.h"
#include "schema/sector.h"
#include "schema/stnc.h"
#include "schema/transp.h"
#include "ui/lookup/filter_form.h"
#include "ui/lookup/lookup_form.h"

namespace orbelin {
namespace {

// One class, `KivBrowseSearch`, serves every look-up here but the first; what differs is in the
// options. `returnkey` is the column handed back for the chosen row, so it must match the key of
// the form that opens the look-up. The third value of a column, where given, is an index tag of
// the same table.
void registerLookups(FormRegistry& forms)
{
    forms.add<KivZoekImp>(formNames::serimp);
    forms.add<KivBrowseSearch>(formNames::sertransp,
                               LookupOptions{.caption = "Opzoeken transporteurs",
                                             .table = transp::table,
                                             .returnkey = transp::tr_cod,
                                             .columns = {{"Code", transp::tr_cod, transp::tag::code, 6},
                                                         {"Naam", transp::tr_naam, transp::tag::naam},
                                                         {"Straat", transp::tr_straat}}});
    forms.add<KivBrowseSearch>(formNames::serintr,
                               LookupOptions{.caption = "Opzoeken goederencodes",
                                             .table = stnc::table,
                                             .returnkey = stnc::st_code,
                                             .columns = {{"Code", stnc::st_code, stnc::tag::stnc_i1},
                                                         {"Omschrijving", stnc::st_oms},
                                                         {"Groep", stnc::st_groep, stnc::tag::stnc_i2}}});
    forms.add<KivBrowseSearch>(formNames::sersect,
                               LookupOptions{.caption = "Opzoeken sector",
                                             .table = sector::table,
                                             .returnkey = sector::se_code,
                                             .columns = {{"Code", sector::se_code, sector::tag::code},
                                                         {"Omschrijving", sector::se_oms, sector::tag::oms}}});
    forms.add<KivBrowseSearch>(formNames::serrout,
                               LookupOptions{.caption = "Opzoeken routing",
                                             .table = rtpx::table,
                                             .returnkey = rtpx::rt_code,
                                             .columns = {{"Code", rtpx::rt_code, rtpx::tag::code},
                                                         {"Omschrijving", rtpx::rt_oms, rtpx::tag::oms}}});
    forms.add<KivBrowseSearch>(formNames::seroor,
                               LookupOptions{.caption = "Opzoeken codes oorsprong",
                                             .table = oorspr::table,
                                             .returnkey = oorspr::or_cod,
                                             .columns = {{"Code", oorspr::or_cod, oorspr::tag::code},
                                                         {"Omschrijving", oorspr::or_oms, oorspr::tag::oms}}});
    // The municipality comes first although the postcode is returned, so a postcode can be found
    // from a name. Municipalities that share a postcode are separate rows with the same return
    // value.
    forms.add<KivBrowseSearch>(formNames::serpnr,
                               LookupOptions{.caption = "Opzoeken postnummers",
                                             .table = popx::table,
                                             .returnkey = popx::po_num,
                                             .regfrm = "SERPNR",
                                             .columns = {{"Gemeente", popx::po_nam, popx::tag::pogem},
                                                         {"PostNr", popx::po_num, popx::tag::pocod},
                                                         {"Gemeente (Frans)", popx::po_namf},
                                                         {"Gemeente (Engels)", popx::po_name}}});
    forms.add<KivBrowseSearch>(
        formNames::serkltypes,
        LookupOptions{.caption = "Opzoeken klant types",
                      .table = ktpx::table,
                      .returnkey = ktpx::kt_cod,
                      .columns = {{"Code", ktpx::kt_cod, ktpx::tag::ktcod}, {"Omschrijving", ktpx::kt_oms}}});
    // This look-up has the code as its one column, both shown and returned.
    forms.add<KivBrowseSearch>(formNames::serbtwv,
                               LookupOptions{.caption = "Opzoeken btw codes verkoop",
                                             .table = btwvk::table,
                                             .returnkey = btwvk::btwv_cod,
                                             .columns = {{"Code", btwvk::btwv_cod, btwvk::tag::code}}});
    // The employee code goes back to the form but has no column: the user picks by name, street,
    // municipality or telephone.
    forms.add<KivBrowseSearch>(formNames::serpers,
                               LookupOptions{.caption = "Opzoeken personeel",
                                             .table = f_pnpx::table,
                                             .returnkey = f_pnpx::pn_code,
                                             .columns = {{"Naam", f_pnpx::pn_naam, f_pnpx::tag::naam},
                                                         {"Straat", f_pnpx::pn_adres, f_pnpx::tag::adres},
                                                         {"Gemeente", f_pnpx::pn_wpl, f_pnpx::tag::gemeente},
                                                         {"Telefoon", f_pnpx::pn_tel}}});
}

// Both filters name columns of the customer and supplier tables directly. The letter after `&` is
// the shortcut key of the row, so within one filter the letters must differ.
void registerFilters(FormRegistry& forms)
{
    using db::upper;
    // Names such as D'HONDT or "ELEKTRO*" are sought as they are typed.
    const auto row = [](const QString& caption, db::Expr field) {
        // `field` came in by value, so moving it into the row saves a copy.
        return FilterRow{.caption = caption, .field = std::move(field), .literal = true};
    };
    // Names, municipality and street are compared in capitals, so the case in which they are
    // stored does not matter; the postcode is taken as stored.
    forms.add<KivFilter>(formNames::filtklant,
                         FilterRows{row("&Roepnaam", upper(klpx::kl_opv)), row("&Klantnaam", upper(klpx::kl_nam)),
                                    row("&Postnr", klpx::kl_pnr), row("&Gemeente", upper(klpx::kl_wpl)),
                                    row("&Straat", upper(klpx::kl_str))});
    // Suppliers have no postcode row. The letters R, N, S and G are taken here, so a new row needs
    // another one.
    forms.add<KivFilter>(formNames::filtlev,
                         FilterRows{row("&Roepnaam", upper(lvpx::lv_opv)), row("&Naam", upper(lvpx::lv_nam)),
                                    row("&Straat", upper(lvpx::lv_str)), row("&Gemeente", upper(lvpx::lv_wpl))});
}

} // namespace

// Has to run before one of these windows is opened by name. The registry is passed by reference
// and filled in place.
void registerReferenceForms(FormRegistry& forms)
{
    forms.add<KivBasisParam>(formNames::paramet);
    // Run by `addCurrencyRate`, which takes a rate row from the answer.
    forms.add<KivKoers>(formNames::koers);
    forms.add<KivRekNrs>(formNames::impu);
    forms.add<KivPrtImp>(formNames::prtreknr);
    forms.add<Transporteurs>(formNames::transp);
    forms.add<IntrastatCodes>(formNames::intgoed);
    forms.add<Sectors>(formNames::sectors);
    forms.add<Routings>(formNames::routing);
    forms.add<OrderOrigins>(formNames::oorsprong);
    forms.add<Postcodes>(formNames::postnrs);
    forms.add<CustomerTypes>(formNames::kltypes);
    forms.add<Personeel>(formNames::personeel);
    // The code tables and the personnel form above name their look-ups as `opzform`; without this
    // call those names would not be registered here.
    registerLookups(forms);
    registerFilters(forms);
    registerBasisForms(forms);
}

} // namespace orbelin
