/*
 * Defines a family of record forms, one per code table, together with the searches that go with
 * them. KivBasisForm sets up the key and the page frame; a derived constructor passes it a
 * caption, table, counter and search form, and then places its fields, usually through setFields.
 * KivBasisAgentSearch adds a choice of status to the ordinary search. registerBasisForms enters
 * forms and searches under their names, and those must be the same names the constructors pass as
 * their look-up form.
 */
#include "reference/forms/basis_forms.h"

#include "core/code_lists.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/key_input.h"
#include "dataentry/forms/postcode_input.h"
#include "platform/db/database.h"
#include "reference/form_names.h"
#include "reference/forms/choices.h"
#include "reference/forms/currency_rates.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/f_ehpx.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/ltpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"
#include "schema/taal.h"
#include "schema/titels.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/label.h"

namespace orbelin {
namespace {

// Used for the code columns of the searches, but also for the account number in KivBasisLanden, so
// a change affects both. The mask of the master key writes out its six positions itself and has to
// be changed along with it.
constexpr int codeLength = 6;

} // namespace

// The code is drawn from the counter named by the member and is not typed by the user, as
// allowkeyinput is off. Deleting and other rights are left to the derived form, which can pass its
// own.
KivBasisForm::KivBasisForm(Context& ctx, const Member& member, DataFormRights rights)
    : KivDataForm(ctx, {.caption = member.caption},
                  {.table = member.table,
                   .formfield = EditMode::Record,
                   .keys = {.bestandscode = member.counter, .nulllead = true, .allowkeyinput = false},
                   .lookup = {.opzform = member.opzform},
                   .rights = rights})
{
    masterKey().mask("999999");
}

// Places the key above the pages, so it stays in view whichever page is open. The fields are moved
// into the first page, hence a derived form must finish them before this call.
void KivBasisForm::setFields(Item general, bool extraPage)
{
    std::vector<std::reference_wrapper<Page>> shown{page("Algemeen", Column{std::move(general), Stretch()}),
                                                    page("Dossier opties", Stretch())};
    // Only KivBasisAgenten asks for this third page.
    if (extraPage)
        shown.emplace_back(page("", Stretch()));
    setContent(Column{Fields{{"Code", masterKey()}}, pages(shown)});
}

// The members

KivBasisTaal::KivBasisTaal(Context& ctx) : KivBasisForm(ctx, {"Taal", taal::table, "TAL", ""})
{
    // No page frame: the fields stand on the form.
    setContent(Column{Fields{{"Code", masterKey()},
                             {"Omschrijving", text(taal::tl_oms).maxLength(30)},
                             {"Taalcode", text(taal::tl_taal).upper().maxLength(1)}},
                      Stretch()});
}

// The test for the language code comes before the general checks, so a record without one is
// turned down at once. The value is trimmed first: a code of only spaces counts as not filled in.
SaveCheck KivBasisTaal::controledata()
{
    if (record()[taal::tl_taal].trimmed().isEmpty()) {
        ctx.prompt.tell("Code taal invullen aub");
        // Silently, because the user has just been told the reason.
        return SaveCheck::refuseSilently();
    }
    return KivBasisForm::controledata();
}

KivBasisTitels::KivBasisTitels(Context& ctx)
    : KivBasisForm(ctx, {"Aanspreektitels", titels::table, "TIT", formNames::basis_titels_search})
{
    using namespace titels;
    setFields(Fields{{"Titel Nederlands", text(ti_omn)},
                     {"Titel Frans", text(ti_omf)},
                     {"Titel Engels", text(ti_ome)},
                     {"Titel Duits", text(ti_omd)},
                     {"Groetformule Ned", text(ti_groetn)},
                     {"Groetformule Frans", text(ti_groetf)},
                     {"Groetformule Engels", text(ti_groete)},
                     {"Groetformule Duits", text(ti_groetd)}});
}

KivBasisLeveringsvw::KivBasisLeveringsvw(Context& ctx)
    : KivBasisForm(ctx, {"Leveringsvoorwaarden", lwpx::table, "LVW", formNames::basis_leveringsvw_search})
{
    using namespace lwpx;
    setFields(Fields{
        {"Nederlands", text(lw_oms)}, {"Frans", text(lw_omsf)}, {"Engels", text(lw_omse)}, {"Duits", text(lw_omsd)}});
}

KivBasisKlanttypes::KivBasisKlanttypes(Context& ctx)
    : KivBasisForm(ctx, {"Klanttypes", ktpx::table, "KTY", formNames::basis_klanttypes_search})
{
    setFields(Fields{{"Omschrijving", text(ktpx::kt_oms)}, {"Oude Code", text(ktpx::kt_oud)}});
}

KivBasisEenheden::KivBasisEenheden(Context& ctx)
    : KivBasisForm(ctx, {"Eenheden", f_ehpx::table, "EHC", formNames::basis_eenheden_search})
{
    using namespace f_ehpx;
    setFields(Fields{{"Omschrijving", text(eh_omn).upper()},
                     {"Frans", text(eh_omf).upper()},
                     {"Engels", text(eh_ome).upper()},
                     {"Duits", text(eh_omd).upper()}});
}

KivBasisLevtypes::KivBasisLevtypes(Context& ctx)
    : KivBasisForm(ctx, {"Leverancierstypes", ltpx::table, "LTY", formNames::basis_levtypes_search})
{
    setFields(Fields{{"Omschrijving", text(ltpx::lt_oms)}});
}

// A currency cannot be deleted from this form; only its rates can.
KivBasisMunten::KivBasisMunten(Context& ctx)
    : KivBasisForm(ctx, {"Munten", mntpx::table, "MNT", formNames::basis_munten_search}, {.allowdelete = false})
{
    using namespace mntpx;
    // The key is read from the record at each call, so the list of rates goes with the currency
    // that is on the form at that time.
    m_rates = &currencyRateList(*this, [this] { return db::Key{record()[mt_cod]}; });
    // Rates and their buttons are left out of the tab order, which keeps TAB on the two text
    // fields.
    m_rates->tabStop(false);
    Button& add = button("Koers Toevoegen", [this] { addRate(); });
    add.tabStop(false).always();
    Button& remove = button("Koers Schrappen", [this] { deleteRate(); });
    // With no rates there is nothing to delete, and deleteRate itself does not test for that.
    remove.tabStop(false).always().editOnlyIf([this] { return !m_rates->engine().isEmpty(); });
    // Comes last, since it places the list and the buttons made above.
    setFields(Column{Fields{{"Muntcode", text(mt_munt).mask("!!!")}, {"Muntnaam", text(mt_oms)}},
                     Group("Koersen", Column{*m_rates, Row{add, remove, Stretch()}})});
}

// A rate is stored under the code of its currency, so nothing is added while the record has no
// code yet.
void KivBasisMunten::addRate()
{
    if (!record()[mntpx::mt_cod].isEmpty())
        addCurrencyRate(*this, *m_rates, record());
}

void KivBasisMunten::deleteRate()
{
    deleteCurrencyRate(*this, *m_rates);
}

KivBasisBetalingsvw::KivBasisBetalingsvw(Context& ctx)
    : KivBasisForm(ctx, {"Betalingsvoorwaarden", bwpx::table, "BVW", formNames::basis_betalingsvw_search})
{
    using namespace bwpx;
    // Explains the check box that stands just above it in the field list: its caption speaks of
    // who takes the initiative to pay, while the field behind it, bw_niet_op_rappel, keeps
    // customers with this term out of the reminders.
    Label& note = label("(Klanten met deze betalingsvoorwaarde NIET opnemen bij de rappels)");
    note.wordWrap();
    setFields(Fields{{"Nederlands", memo(bw_oms)},
                     {"Frans", memo(bw_omsf)},
                     {"Engels", memo(bw_omse)},
                     {"Duits", memo(bw_omsd)},
                     {"Periode", combo(bw_periode, choicesOf(lists::betaling())).width(16)},
                     {"Dagen", spinner(bw_dagen).range(0, 999)},
                     {"Vervaldag", spinner(bw_rvn1).range(0, 999)},
                     {"Oude Code", text(bw_oud)},
                     {"", check("Betaling op ONS initiatief", bw_niet_op_rappel)},
                     {"", note}});
}

KivBasisLanden::KivBasisLanden(Context& ctx)
    : KivBasisForm(ctx, {"Landen", ldpx::table, "LND", formNames::basis_landen_search})
{
    using namespace ldpx;
    // The account is looked up by its code in rkpx, with serimp as the search form.
    KeyInput& account = keyInput(*this, ld_imp, {.mainindex = rkpx::tag::code, .opzform = formNames::serimp});
    account.upper().maxLength(codeLength);
    setFields(Column{Fields{{"Naam", text(ld_oms)},
                            {"BTW code", text(ld_btw).upper()},
                            {"Belcotax nr", text(ld_belcotax_nr)},
                            {"Oude Code", text(ld_oud)},
                            {"Eigendoms voorbehoud", memo(ld_eigend)}},
                     Group("Parameters fakturatie fiskale vertegenwoordiging",
                           Fields{{"Buitenlands btw %", text(ld_btwpc).mask("99.99")},
                                  {"Reknr buitenlandse btw", account},
                                  {"Af te drukken faktuurtekst", memo(ld_omfak)}})});
}

KivBasisAgenten::KivBasisAgenten(Context& ctx)
    : KivBasisForm(ctx, {"Agenten", agpx::table, "AGT", formNames::basis_agenten_search})
{
    using namespace agpx;
    // Postcode and town are made together by postcodeInput and fill two fields, ag_pnr and ag_wpl,
    // from a single line on the form.
    const PostcodeInput address = postcodeInput(*this, ag_pnr, ag_wpl);
    setFields(Fields{{"Naam", text(ag_naam).upper()},
                     {"Adres", text(ag_straat).upper()},
                     {"Postnr", address.item()},
                     {"Telefoon", text(ag_tel)},
                     {"GSM", text(ag_gsm)},
                     {"Fax", text(ag_fax)},
                     {"E-Mail", hyperlink(ag_email)},
                     {"Oude code", text(ag_oud)},
                     {"", check("Uit dienst", ag_buiten_gebruik).tabStop(false)}},
              true);
}

// The agent search

namespace {

// A function and not a constant, so the options are built when a search form is made. The search
// returns the agent's code, though the name is the first column.
LookupOptions agentLookup()
{
    using namespace agpx;
    return {.caption = "Opzoeken agent",
            .table = agpx::table,
            .returnkey = ag_cod,
            .columns = {GridColumn("Naam", ag_naam).createindex(), GridColumn("Code", ag_cod)}};
}

} // namespace

// Makes the two controls that body() later places. The combo box works directly on status, so by
// the time its handler runs the new choice is already there and is passed on to chooseStatus.
KivBasisAgentSearch::KivBasisAgentSearch(Context& ctx) : KivBrowseSearch(ctx, agentLookup())
{
    m_choice = &combo(status, Choices({{"Courante", "C"}, {"Buiten gebruik", "B"}}))
                    .tabStop(false)
                    .always()
                    .width(20)
                    .named("Status")
                    .onChange([this] { chooseStatus(status); });
    m_count = &label("");
    m_count->named("Aantal");
}

// Applies the present status once more after the base class has opened the form, so filter, order
// and count are in force from the first view.
void KivBasisAgentSearch::opened()
{
    KivBrowseSearch::opened();
    chooseStatus(status);
}

Item KivBasisAgentSearch::body()
{
    return Row{grid(), Column{Fields{{"Status", *m_choice}}, *m_count, Stretch()}};
}

// Each start goes back to the agents in use, whatever was chosen before. The filter is set before
// the base class does its own part.
bool KivBasisAgentSearch::initvar()
{
    chooseStatus("C");
    return KivBrowseSearch::initvar();
}

// The one place where the status takes effect: filter, order and count are set together here, so
// they cannot drift apart. The argument may be status itself, as in opened(), and assigning it to
// itself changes nothing.
void KivBasisAgentSearch::chooseStatus(const QString& chosen)
{
    using namespace agpx;
    status = chosen;
    // Only "B" selects the agents out of use; any other value, an unknown one included, gives
    // those in use.
    const db::Expr taken = status == "B" ? db::Expr(ag_buiten_gebruik) : !ag_buiten_gebruik;
    grid().setTableFilter(taken);
    // Shown from Z to A; typing in the name column searches it in its own order.
    grid().sortBy({db::descending(ag_naam), db::OrderKey(ag_cod)});
    // Counted in the database with the same condition as the grid, so the number agrees with the
    // rows listed.
    m_count->setCaption("Aantal verkopers: " + QString::number(ctx.db.count(db::Query(agpx::table).where(taken))));
    refreshform();
}

// Registration

void registerBasisForms(FormRegistry& forms)
{
    // A new member needs its form registered here and, if it names a search form, that search
    // further down as well.
    forms.add<KivBasisTaal>(formNames::kivbasis_taal);
    forms.add<KivBasisTitels>(formNames::kivbasis_titels);
    forms.add<KivBasisLeveringsvw>(formNames::kivbasis_leveringsvw);
    forms.add<KivBasisKlanttypes>(formNames::kivbasis_klanttypes);
    forms.add<KivBasisEenheden>(formNames::kivbasis_eenheden);
    forms.add<KivBasisLevtypes>(formNames::kivbasis_levtypes);
    forms.add<KivBasisMunten>(formNames::kivbasis_munten);
    forms.add<KivBasisBetalingsvw>(formNames::kivbasis_betalingsvw);
    forms.add<KivBasisLanden>(formNames::kivbasis_landen);
    forms.add<KivBasisAgenten>(formNames::kivbasis_agenten);

    // A code column pads the digits typed to the six of a code.
    const auto code = [](const db::TextField& field, const db::Tag* tag) {
        // With a tag the column uses that existing index. Without one, as for the payment terms,
        // it makes its own index and has to be told the padding separately. Either way, 40 typed
        // in the column stands for 000040.
        GridColumn column = tag ? GridColumn("Code", field, *tag, codeLength) : GridColumn("Code", field);
        if (!tag)
            column.createindex().nullleadpos(codeLength);
        return column;
    };
    // For descriptions without a ready index: the column makes one itself, so the user can search
    // by typing in it.
    const auto described = [](const QString& caption, const db::TextField& field) {
        return GridColumn(caption, field).createindex();
    };
    // Registers a plain search that returns the key field. The lambda holds forms by reference,
    // which is fine as it is used only within this function.
    const auto search = [&forms](const QString& name, const QString& caption, const db::Table& table,
                                 const db::TextField& key, GridColumns columns) {
        forms.add<KivBrowseSearch>(
            name, LookupOptions{.caption = caption, .table = table, .returnkey = key, .columns = std::move(columns)});
    };
    search(formNames::basis_munten_search, "Opzoeken munt", mntpx::table, mntpx::mt_cod,
           {described("Munt", mntpx::mt_munt)});
    search(formNames::basis_titels_search, "Opzoeken aanspreektitel", titels::table, titels::ti_cod,
           {described("Omschrijving", titels::ti_omn), code(titels::ti_cod, &titels::tag::ticod)});
    // The description has its own tag here, bwoms, so no index is made for it; the code is the
    // column without a tag.
    search(formNames::basis_betalingsvw_search, "Opzoeken betalingsvoorwaarde", bwpx::table, bwpx::bw_cod,
           {GridColumn("Omschrijving", bwpx::bw_oms, bwpx::tag::bwoms), code(bwpx::bw_cod, nullptr)});
    search(formNames::basis_klanttypes_search, "Opzoeken klanttype", ktpx::table, ktpx::kt_cod,
           {described("Omschrijving", ktpx::kt_oms), code(ktpx::kt_cod, &ktpx::tag::ktcod)});
    search(formNames::basis_leveringsvw_search, "Opzoeken leveringsvoorwaarde", lwpx::table, lwpx::lw_cod,
           {described("Omschrijving", lwpx::lw_oms), code(lwpx::lw_cod, &lwpx::tag::lwcod)});
    // Like the search for currencies, this one shows no code column, although the code is what it
    // returns.
    search(formNames::basis_eenheden_search, "Opzoeken eenheid", f_ehpx::table, f_ehpx::eh_code,
           {GridColumn("Eenheid", f_ehpx::eh_omn, f_ehpx::tag::omn)});
    search(formNames::basis_levtypes_search, "Opzoeken leverancierstype", ltpx::table, ltpx::lt_cod,
           {described("Omschrijving", ltpx::lt_oms), code(ltpx::lt_cod, &ltpx::tag::ltcod)});
    search(formNames::basis_landen_search, "Opzoeken land", ldpx::table, ldpx::ld_cod,
           {described("Omschrijving", ldpx::ld_oms), code(ldpx::ld_cod, &ldpx::tag::ldcod)});
    forms.add<KivBasisAgentSearch>(formNames::kivbasis_agent_search);
    // The same class under a second name: this is the one KivBasisAgenten passes as its look-up
    // form, so both entries are needed.
    forms.add<KivBasisAgentSearch>(formNames::basis_agenten_search);
}

} // namespace orbelin
