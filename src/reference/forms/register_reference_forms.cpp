#include "reference/forms/register_reference_forms.h"

#include "reference/forms/accounts_form.h"
#include "reference/forms/base_parameters.h"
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

void registerLookups(FormRegistry& forms)
{
    forms.add<KivZoekImp>("serimp");
    forms.add<KivBrowseSearch>("sertransp", LookupOptions{.caption = "Opzoeken transporteurs",
                                                          .table = transp::table,
                                                          .returnkey = transp::tr_cod,
                                                          .columns = {{"Code", transp::tr_cod, transp::tag::code, 6},
                                                                      {"Naam", transp::tr_naam, transp::tag::naam},
                                                                      {"Straat", transp::tr_straat}}});
    forms.add<KivBrowseSearch>("serintr", LookupOptions{.caption = "Opzoeken goederencodes",
                                                        .table = stnc::table,
                                                        .returnkey = stnc::st_code,
                                                        .columns = {{"Code", stnc::st_code, stnc::tag::stnc_i1},
                                                                    {"Omschrijving", stnc::st_oms},
                                                                    {"Groep", stnc::st_groep, stnc::tag::stnc_i2}}});
    forms.add<KivBrowseSearch>("sersect",
                               LookupOptions{.caption = "Opzoeken sector",
                                             .table = sector::table,
                                             .returnkey = sector::se_code,
                                             .columns = {{"Code", sector::se_code, sector::tag::code},
                                                         {"Omschrijving", sector::se_oms, sector::tag::oms}}});
    forms.add<KivBrowseSearch>("serrout", LookupOptions{.caption = "Opzoeken routing",
                                                        .table = rtpx::table,
                                                        .returnkey = rtpx::rt_code,
                                                        .columns = {{"Code", rtpx::rt_code, rtpx::tag::code},
                                                                    {"Omschrijving", rtpx::rt_oms, rtpx::tag::oms}}});
    forms.add<KivBrowseSearch>("seroor",
                               LookupOptions{.caption = "Opzoeken codes oorsprong",
                                             .table = oorspr::table,
                                             .returnkey = oorspr::or_cod,
                                             .columns = {{"Code", oorspr::or_cod, oorspr::tag::code},
                                                         {"Omschrijving", oorspr::or_oms, oorspr::tag::oms}}});
    forms.add<KivBrowseSearch>("serpnr", LookupOptions{.caption = "Opzoeken postnummers",
                                                       .table = popx::table,
                                                       .returnkey = popx::po_num,
                                                       .regfrm = "SERPNR",
                                                       .columns = {{"Gemeente", popx::po_nam, popx::tag::pogem},
                                                                   {"PostNr", popx::po_num, popx::tag::pocod},
                                                                   {"Gemeente (Frans)", popx::po_namf},
                                                                   {"Gemeente (Engels)", popx::po_name}}});
    forms.add<KivBrowseSearch>("serkltypes", LookupOptions{.caption = "Opzoeken klant types",
                                                           .table = ktpx::table,
                                                           .returnkey = ktpx::kt_cod,
                                                           .columns = {{"Code", ktpx::kt_cod, ktpx::tag::ktcod},
                                                                       {"Omschrijving", ktpx::kt_oms}}});
    forms.add<KivBrowseSearch>("serbtwv", LookupOptions{.caption = "Opzoeken btw codes verkoop",
                                                        .table = btwvk::table,
                                                        .returnkey = btwvk::btwv_cod,
                                                        .columns = {{"Code", btwvk::btwv_cod, btwvk::tag::code}}});
    forms.add<KivBrowseSearch>("serpers", LookupOptions{.caption = "Opzoeken personeel",
                                                        .table = f_pnpx::table,
                                                        .returnkey = f_pnpx::pn_code,
                                                        .columns = {{"Naam", f_pnpx::pn_naam, f_pnpx::tag::naam},
                                                                    {"Straat", f_pnpx::pn_adres, f_pnpx::tag::adres},
                                                                    {"Gemeente", f_pnpx::pn_wpl, f_pnpx::tag::gemeente},
                                                                    {"Telefoon", f_pnpx::pn_tel}}});
}

void registerFilters(FormRegistry& forms)
{
    using db::upper;
    // Names such as D'HONDT or "ELEKTRO*" are sought as they are typed.
    const auto row = [](const QString& caption, db::Expr field) {
        return FilterRow{.caption = caption, .field = std::move(field), .literal = true};
    };
    forms.add<KivFilter>("filtklant",
                         FilterRows{row("&Roepnaam", upper(klpx::kl_opv)), row("&Klantnaam", upper(klpx::kl_nam)),
                                    row("&Postnr", klpx::kl_pnr), row("&Gemeente", upper(klpx::kl_wpl)),
                                    row("&Straat", upper(klpx::kl_str))});
    forms.add<KivFilter>("filtlev",
                         FilterRows{row("&Roepnaam", upper(lvpx::lv_opv)), row("&Naam", upper(lvpx::lv_nam)),
                                    row("&Straat", upper(lvpx::lv_str)), row("&Gemeente", upper(lvpx::lv_wpl))});
}

} // namespace

void registerReferenceForms(FormRegistry& forms)
{
    forms.add<KivBasisParam>("paramet");
    forms.add<KivKoers>("koers");
    forms.add<KivRekNrs>("impu");
    forms.add<KivPrtImp>("prtreknr");
    forms.add<Transporteurs>("transp");
    forms.add<IntrastatCodes>("intgoed");
    forms.add<Sectors>("sectors");
    forms.add<Routings>("routing");
    forms.add<OrderOrigins>("oorsprong");
    forms.add<Postcodes>("postnrs");
    forms.add<CustomerTypes>("kltypes");
    forms.add<Personeel>("personeel");
    registerLookups(forms);
    registerFilters(forms);
}

} // namespace orbelin
