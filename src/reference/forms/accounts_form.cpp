/*
 * Builds the windows for ledger accounts: `KivRekNrs` edits one account, `KivZoekImp` searches for
 * one and `KivPrtImp` prints the chart. The rules themselves come from `reference/accounts.h`: the
 * edit form asks there for the first fiscal class, the check before saving and the test before
 * deleting, and the print form takes its query from there. The edit form refers to the other two
 * kinds of window by registered name only.
 */
#include "reference/forms/accounts_form.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/dossier.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/key_input.h"
#include "platform/report/rows.h"
#include "reference/accounts.h"
#include "reference/form_names.h"
#include "reference/forms/choices.h"
#include "schema/btwvk.h"
#include "schema/rkpx.h"
#include "ui/controls.h"

namespace orbelin {

using namespace rkpx;

namespace {

/// The fiscal classes of an account.
CodeList tFiscale_balans()
{
    // `fiscalClassRefusal` keeps its own list of the same codes. A code added only here could be
    // chosen but would then be refused when saving.
    return {{"Actief", "A"}, {"Passief", "P"}, {"Kost", "K"}, {"Opbrengst", "O"}};
}

/// The states that the account search offers.
CodeList tStatImp()
{
    return {{"Courante", "C"}, {"Buiten gebruik", "B"}, {"Alle", "A"}};
}

} // namespace

KivRekNrs::KivRekNrs(Context& ctx)
    : KivDataForm(ctx, {.caption = "Rekeningnummers", .sizeable = true},
                  {.table = table,
                   .formfield = EditMode::Record,
                   .lookup = {.opzform = formNames::serimp, .direct_search_enable = true},
                   .print = {.afdform = formNames::prtreknr}})
{
    masterKey().mask("!!!!!!");
    KeyInput& salesVat =
        keyInput(*this, rk_btw_verkoop, {.mainindex = btwvk::tag::code, .opzform = formNames::serbtwv});
    salesVat.upper().maxLength(6);
    // Both depreciation accounts are themselves accounts, so they are looked up in this form's own
    // table, by number, and show the description of the account found.
    const auto accountKey = [this](const db::TextField& field) {
        return keyInput(*this, field, {.mainindex = tag::code, .opzform = formNames::serimp}).described(rk_oms);
    };
    Page& general = page("Algemeen", Fields{{"Omschrijving", text(rk_oms).upper()},
                                            {"Omschrijving FR", text(rk_omf).upper()},
                                            {"Fiskale balans", combo(rk_fis, choicesOf(tFiscale_balans()))},
                                            {"Btw info", combo(rk_btwinfo, choicesOf(lists::tBtwInf())).allowEmpty(),
                                             "(Bij boeken aankoopfacturen)"},
                                            {"Btw code", salesVat, "(Bij boeken verkoopfacturen)"},
                                            {"", check("Gecentraliseerde afdruk gewenst?", rk_rvl1)},
                                            {"", check("Buiten gebruik gesteld?", rk_rvl2)},
                                            {"", check(" Werken met aantallen?", rk_rvl3)},
                                            {"", check("Overnemen naar Excel?", rk_rvn1)}});
    Page& belcotax = page("Belcotax", Fields{{"Aard 281.50", combo(rk_rvc1, choicesOf(lists::aard())).allowEmpty()},
                                             {"Omschrijving voordelen alle aard", text(rk_rvc8)}});
    Page& depreciation = page("Afschijvingen", Fields{{"Afschrijvingsrekening (xxxxx9)", accountKey(rk_rvc2)},
                                                      {"Kostenrekening (6xxxxx)", accountKey(rk_rvc3)}});
    setContent(Column{Fields{{"Rekeningnr", masterKey()}}, pages({general, belcotax, depreciation})});
}

// The fiscal class follows from the number, so `rk_cod` must be in the record by now: "612000"
// starts with class K. It is only a first value, which the user can change in the list.
void KivRekNrs::InitValues()
{
    record().set(rk_kop, "N").set(rk_cen, "N").set(rk_fis, fiscalClassFor(record()[rk_cod]));
}

SaveCheck KivRekNrs::controledata()
{
    return SaveCheck::of(fiscalClassRefusal(record()[rk_fis]));
}

// The use of the account is tested first, and the base class deletes only when nothing refers to
// it. Returning false leaves the account in place.
bool KivRekNrs::nvDelete()
{
    if (accountInUse(ctx, record()[rk_cod])) {
        ctx.prompt.tell(accountInUseMessage());
        return false;
    }
    return KivDataForm::nvDelete();
}

KivZoekImp::KivZoekImp(Context& ctx)
    : KivBrowseSearch(ctx, LookupOptions{.caption = "Opzoeken imputatienummers",
                                         .table = table,
                                         .returnkey = rk_cod,
                                         .regfrm = "SRIMP",
                                         .columns = {{"Naam", rk_oms, tag::oms}, {"Nummer", rk_cod, tag::code, 6}}})
{
}

Item KivZoekImp::body()
{
    ComboBox& status = combo(m_status, choicesOf(tStatImp()));
    // The handler holds a reference to the combo box, so the box must live as long as its handler.
    // The focus goes back to the grid so that the user can type a search straight after choosing.
    status.named("tStatImp").tabStop(false).onInput([this, &status] {
        m_status = status.value().toString();
        showStatus();
        grid().setFocus();
    });
    return Row{grid(), Column{status, Stretch()}};
}

// The base class has to set up first; only then is the filter for the initial `m_status` put on
// the grid, so that the list opens already narrowed.
bool KivZoekImp::initvar()
{
    if (!KivBrowseSearch::initvar())
        return false;
    showStatus();
    return true;
}

/// The filter is the grid's own, so the caller's table is never left filtered.
void KivZoekImp::showStatus()
{
    // `rk_rvl2` marks an account as out of use: "C" shows those without the mark, "B" those with
    // it, and any other value lifts the filter.
    if (m_status == "C")
        grid().setTableFilter(!db::Expr(rk_rvl2));
    else if (m_status == "B")
        grid().setTableFilter(db::Expr(rk_rvl2));
    else
        grid().setTableFilter({});
    // Typing searches by name again, from the first account of the new selection.
    grid().activateColumn(0);
    // Comes last, so that the grid is refreshed with the new filter and search column in place.
    grid().refreshgrid();
}

KivPrtImp::KivPrtImp(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken"})
{
    m_settings.rapport = "rekplan";
    setLists({{"Rekeningplan", Stretch()}}, {});
}

// The rows come from `chartOfAccounts`, so accounts with numbers of one or two characters do not
// appear in print.
std::optional<printing::PrintSource> KivPrtImp::printData()
{
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    source.data.rows = report::Rows(ctx.db, chartOfAccounts());
    return source;
}

} // namespace orbelin
