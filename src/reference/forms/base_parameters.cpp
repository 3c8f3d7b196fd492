/*
 * Builds one tabbed form for the small code tables and the price categories of customers. The
 * constructor calls the page methods; a list page gets its list from codeList, which files it per
 * table in m_lists, and its layout from listPage. refusesDuplicateAbbreviation and addRate find
 * the currency list again through listOf. Two kinds of data meet here: rows of code tables, which
 * go through writebuffer(), and the settings in ctx.ms, which customerCategories edits and ok()
 * saves once writebuffer() has succeeded.
 */
#include "reference/forms/base_parameters.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "dataentry/forms/postcode_input.h"
#include "reference/currencies.h"
#include "reference/form_names.h"
#include "reference/forms/choices.h"
#include "reference/forms/currency_rates.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_artpg.h"
#include "schema/f_ehpx.h"
#include "schema/f_proppx.h"
#include "schema/f_werk.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/ltpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"
#include "schema/taal.h"
#include "schema/titels.h"
#include "ui/controls.h"

namespace orbelin {
namespace {

// Length of the arrays below, where index 0 stands for category 1 and index 8 for category 9.
// Raising it without adding entries still compiles: the rest of each array is then filled with
// null pointers, which the loops over the categories would go on to use. Adding a tenth entry
// without raising it does not compile.
constexpr int categories = 9;

using TextSetting = QString GlobalSettings::*;
using AmountSetting = Decimal GlobalSettings::*;

// Pointers to members, not to values, so the arrays can be constants and are applied to the
// settings of the form's own context: ms.*shortNames[2] is ms.ms_pgkvkoms3. The order of the
// entries matters, since one index is used for all arrays of a row.
const TextSetting shortNames[categories] = {
    &GlobalSettings::ms_pgkvkoms1, &GlobalSettings::ms_pgkvkoms2, &GlobalSettings::ms_pgkvkoms3,
    &GlobalSettings::ms_pgkvkoms4, &GlobalSettings::ms_pgkvkoms5, &GlobalSettings::ms_pgkvkoms6,
    &GlobalSettings::ms_pgkvkoms7, &GlobalSettings::ms_pgkvkoms8, &GlobalSettings::ms_pgkvkoms9};
const TextSetting names[categories] = {
    &GlobalSettings::ms_pgkoms1, &GlobalSettings::ms_pgkoms2, &GlobalSettings::ms_pgkoms3,
    &GlobalSettings::ms_pgkoms4, &GlobalSettings::ms_pgkoms5, &GlobalSettings::ms_pgkoms6,
    &GlobalSettings::ms_pgkoms7, &GlobalSettings::ms_pgkoms8, &GlobalSettings::ms_pgkoms9};
const AmountSetting postageBelow[categories] = {
    &GlobalSettings::ms_portmin1, &GlobalSettings::ms_portmin2, &GlobalSettings::ms_portmin3,
    &GlobalSettings::ms_portmin4, &GlobalSettings::ms_portmin5, &GlobalSettings::ms_portmin6,
    &GlobalSettings::ms_portmin7, &GlobalSettings::ms_portmin8, &GlobalSettings::ms_portmin9};
const AmountSetting thresholds[categories] = {
    &GlobalSettings::ms_portord1, &GlobalSettings::ms_portord2, &GlobalSettings::ms_portord3,
    &GlobalSettings::ms_portord4, &GlobalSettings::ms_portord5, &GlobalSettings::ms_portord6,
    &GlobalSettings::ms_portord7, &GlobalSettings::ms_portord8, &GlobalSettings::ms_portord9};
const AmountSetting postageAbove[categories] = {
    &GlobalSettings::ms_portmeer1, &GlobalSettings::ms_portmeer2, &GlobalSettings::ms_portmeer3,
    &GlobalSettings::ms_portmeer4, &GlobalSettings::ms_portmeer5, &GlobalSettings::ms_portmeer6,
    &GlobalSettings::ms_portmeer7, &GlobalSettings::ms_portmeer8, &GlobalSettings::ms_portmeer9};

// The same numbering for fields of an f_artpg row. Entry 4, which is ap_verh5 with ap_for5,
// belongs to the customer category whose name is names[4].
const db::NumberField* const increases[categories] = {&f_artpg::ap_verh1, &f_artpg::ap_verh2, &f_artpg::ap_verh3,
                                                      &f_artpg::ap_verh4, &f_artpg::ap_verh5, &f_artpg::ap_verh6,
                                                      &f_artpg::ap_verh7, &f_artpg::ap_verh8, &f_artpg::ap_verh9};
const db::TextField* const formulas[categories] = {&f_artpg::ap_for1, &f_artpg::ap_for2, &f_artpg::ap_for3,
                                                   &f_artpg::ap_for4, &f_artpg::ap_for5, &f_artpg::ap_for6,
                                                   &f_artpg::ap_for7, &f_artpg::ap_for8, &f_artpg::ap_for9};

} // namespace

// A braced list is evaluated from left to right, so the pages are made in the order in which they
// are handed to pages(). currencies() has to be among them in every configuration, because it sets
// m_rates, which rates() dereferences without a test.
KivBasisParam::KivBasisParam(Context& ctx)
    : KivForm(ctx, {.caption = "Basisparameters", .sizeable = true, .size = QSize(1290, 470)})
{
    // With appl.boek set, the five pages in the block below are not made at all: the form then has
    // 9 pages instead of 14, and the tables of those pages have no entry in m_lists.
    const bool trade = !ctx.appl.boek;
    std::vector<std::reference_wrapper<Page>> all{countries(), customerTypes(), paymentTerms(), deliveryTerms(),
                                                  agents(),    titles(),        currencies()};
    if (trade) {
        for (Page* page : {&units(), &workKinds(), &customerCategories(), &articlePriceGroups(), &priceMakeUpGroups()})
            all.push_back(*page);
    }
    // Added after the optional block, so these two pages come last with or without it.
    all.push_back(supplierTypes());
    all.push_back(languages());

    Button& ok = button("&Ok", [this] { this->ok(); });
    ok.named("Ok").mouseOnly().always();
    setContent(Column{pages(all), Buttons{ok}});
}

// Finds the list by the address of the table object, so a caller must pass the schema's own table
// and not a copy. at() throws std::out_of_range when the form has no list for it, as for
// f_ehpx::table when appl.boek is set.
KivDataDetail& KivBasisParam::listOf(const db::Table& table) const
{
    return *m_lists.at(&table);
}

// Makes the left half of a page. The list has a single column without a heading, and inserting is
// off unless the page method turns it on afterwards, as workKinds does.
KivDataDetail& KivBasisParam::codeList(const db::Table& table, const db::TextField& code, const db::AnyField& shown,
                                       Tips tips, bool onToolbar)
{
    KivDataDetail& list = make<KivDataDetail>(LineSettings{.basefile = table, .detail = &code, .allowinsert = false},
                                              GridColumns{GridColumn("", shown).width(24)});
    list.named("namen").autoselectfirstfield(true);
    // The add and delete buttons lose their captions, so the tips are the text that tells the user
    // what they do.
    for (Button* button : {&list.btDtNew(), &list.btDtDel()})
        button->setCaption(QString());
    list.btDtNew().toolTip(tips.add);
    list.btDtDel().toolTip(tips.remove);
    // Asked for by articlePriceGroups, priceMakeUpGroups and supplierTypes. The tips of the first
    // two accordingly name no CTRL keys.
    if (!onToolbar)
        list.offToolbar();
    // One list per table: a second codeList call for the same table would replace this entry, and
    // listOf would return the newer list.
    m_lists[&table] = &list;
    return list;
}

// The box named "naam" in the fields edits the same field that codeList was told to show, so a
// page's list and its main box display one value. Keep the two in step when a page changes its
// shown field.
Page& KivBasisParam::listPage(const QString& caption, KivDataDetail& list, Item fields)
{
    return page(caption, Row{list, Column{fields, Stretch()}});
}

// The names table and tag come from the schema namespace opened at the top of the method, as on
// the other list pages. A second schema opened beside it would make them ambiguous, so the tag of
// the account is written out with its namespace.
Page& KivBasisParam::countries()
{
    using namespace ldpx;
    KivDataDetail& list =
        codeList(table, ld_cod, ld_oms, {"Nieuw land toevoegen (CTRL- PgUp)", "Schrap dit land (CTRL - DEL)"});
    // The country stores the code of an account; the input looks it up through the rkpx code tag
    // and has serimp as its search form.
    KeyInput& account = keyInput(*this, ld_imp, {.mainindex = rkpx::tag::code, .opzform = formNames::serimp});
    account.upper().maxLength(6);
    return listPage("&Landen", list,
                    Column{Fields{{"Landnaam", text(ld_oms).named("naam").always()},
                                  {"BTW code", text(ld_btw).upper().always()},
                                  {"Oude Code", text(ld_oud).always()}},
                           Group("Parameters fakturatie fiskale vertegenwoordiging",
                                 Fields{{"Buitenlands BTW %", text(ld_btwpc).mask("99.99").always()},
                                        {"Imp.nr buitenlandse BTW", account.always()},
                                        {"Af te drukken faktuurtekst", memo(ld_omfak).always()}}),
                           Fields{{"Eigendoms voorbehoud", memo(ld_eigend).always()}}});
}

Page& KivBasisParam::customerTypes()
{
    using namespace ktpx;
    KivDataDetail& list = codeList(table, kt_cod, kt_oms,
                                   {"Nieuw klanttype  toevoegen (CTRL - PgUp)", "Schrap dit klanttype (CTRL - DEL)"});
    return listPage(
        "&Klant types", list,
        Fields{{"Omschrijving", text(kt_oms).named("naam").always()}, {"Oude Code", text(kt_oud).always()}});
}

// The period is picked from the betaling code list, while the two day counts are free numbers from
// 0 to 999 that share one line of the page.
Page& KivBasisParam::paymentTerms()
{
    using namespace bwpx;
    KivDataDetail& list =
        codeList(table, bw_cod, bw_oms,
                 {"Nieuw betalingsvoorwaarde toevoegen (CTRL - PgUp)", "Schrap deze betalingsvoorwaarde (CTRL - DEL)"});
    return listPage("&Betalingsvw", list,
                    Fields{{"Nederlands", memo(bw_oms).named("naam").always()},
                           {"Frans", memo(bw_omsf).always()},
                           {"Engels", memo(bw_omse).always()},
                           {"Duits", memo(bw_omsd).always()},
                           {"Periode", combo(bw_periode, choicesOf(lists::betaling())).always()},
                           {"Dagen", spinner(bw_dagen).range(0, 999).always(), "Vervaldag",
                            spinner(bw_rvn1).range(0, 999).always()},
                           {"Oude Code", text(bw_oud).always()}});
}

Page& KivBasisParam::deliveryTerms()
{
    using namespace lwpx;
    KivDataDetail& list =
        codeList(table, lw_cod, lw_oms,
                 {"Nieuw leveringsvoorwaarde toevoegen (CTRL - PgUp)", "Schrap deze leveringsvoorwaarde (CTRL - DEL)"});
    return listPage("L&everingsvw", list,
                    Fields{{"Nederlands", text(lw_oms).named("naam").always()},
                           {"Frans", text(lw_omsf).always()},
                           {"Engels", text(lw_omse).always()},
                           {"Duits", text(lw_omsd).always()}});
}

Page& KivBasisParam::agents()
{
    using namespace agpx;
    KivDataDetail& list =
        codeList(table, ag_cod, ag_naam, {"Nieuwe agent toevoegen (CTRL - PgUp)", "Schrap deze agent (CTRL - DEL)"});
    PostcodeInput address = postcodeInput(*this, ag_pnr, ag_wpl);
    // These three boxes come ready-made from postcodeInput, so their status is set here afterwards
    // and not by a call in the field list below.
    for (Control* control : std::initializer_list<Control*>{&address.post, &address.gemeente, &address.gemeente2})
        control->options().status = FormStatus::Plain;
    return listPage("&Agenten", list,
                    Fields{{"Naam", text(ag_naam).named("naam").always()},
                           {"Straat", text(ag_straat).always()},
                           {"Gemeente", address.item()},
                           {"Oude Code", text(ag_oud).always()},
                           {"Commissie", spinner(ag_rvn1).range(0, 100).always(), "%   (standaard voorstel bij klant)"},
                           {"Email", text(ag_email).always()},
                           {"Procent marge voor index 100", text(ag_promar).always()},
                           {"Waarde jaaromzet voor index 100", text(ag_jromzet).always()},
                           {"", check("Geselecteerde agent", ag_sel).always()}});
}

Page& KivBasisParam::titles()
{
    using namespace titels;
    KivDataDetail& list =
        codeList(table, ti_cod, ti_omn, {"Nieuwe titel  toevoegen (CTRL - PgUp)", "Schrap deze titel (CTRL - DEL)"});
    return listPage("A&anspreek Titels", list,
                    Fields{{"Titel Nederlands", text(ti_omn).named("naam").always()},
                           {"Frans", text(ti_omf).always()},
                           {"Engels", text(ti_ome).always()},
                           {"Duits", text(ti_omd).always()},
                           {"Groetformule Ned", text(ti_groetn).always()},
                           {"Groetformule Frans", text(ti_groetf).always()},
                           {"Groetformule Engels", text(ti_groete).always()},
                           {"Groetformule Duits", text(ti_groetd).always()}});
}

Page& KivBasisParam::currencies()
{
    using namespace mntpx;
    KivDataDetail& list = codeList(table, mt_cod, mt_munt, {"Nieuwe muntcode  toevoegen (CTRL - PgUp)", ""});
    // The condition is false for good, so the user cannot delete a currency from this page. The
    // one deletion left is that of a duplicate in refusesDuplicateAbbreviation.
    list.btDtDel().showOnlyIf([] { return false; });
    // Remembers the code of the newest currency, by which the duplicate check tells it from one
    // that existed. The mark outlives a valid abbreviation: it stays until the next addition or
    // until that check clears it.
    list.hooks().new_after = [this, &list] { m_addedCurrency = list.line()[mt_cod]; };

    // The key is worked out at each call, so the rates go with the currency line that is current
    // then. An empty list has no line to read, hence the test before line(). As list is a
    // reference, the lambdas here bind to the KivDataDetail itself and remain usable after this
    // method returns; a plain local captured this way would dangle.
    m_rates = &currencyRateList(*this,
                                [&list] { return db::Key{list.engine().isEmpty() ? QString() : list.line()[mt_cod]}; });

    Button& add = button("Koers Toevoegen", [this] { addRate(); });
    add.tabStop(false).always().editOnlyIf([&list] { return !list.engine().isEmpty(); });
    Button& remove = button("Koers Schrappen", [this] { deleteRate(); });
    remove.tabStop(false).always().editOnlyIf([this] { return !m_rates->engine().isEmpty(); });

    TextBox& abbreviation = text(mt_munt).named("naam").mask("!!!").always();
    // The text is taken from the box and passed on, since the check needs what was typed and not
    // what the line holds.
    abbreviation.onValidate([this, &abbreviation] { return refusesDuplicateAbbreviation(abbreviation.value()); });
    return listPage("&Munten", list,
                    Column{Fields{{"Muntcode", abbreviation}, {"Muntnaam", text(mt_oms).always()}},
                           Group("Koersen", Column{*m_rates, Row{add, remove, Stretch()}})});
}

/// A second currency with the same abbreviation would make every conversion ambiguous. A currency that was just added
/// goes again; one that existed gets its stored abbreviation back, since documents may use its code.
bool KivBasisParam::refusesDuplicateAbbreviation(const Value& typed)
{
    KivDataDetail& list = listOf(mntpx::table);
    // Every path returns true. A duplicate is undone by the repair further down, not by the return
    // value.
    if (list.engine().isEmpty())
        return true;
    db::Row& currency = list.line();
    // The typed text goes into a copy, which leaves the line itself unchanged while the currencies
    // are counted. One currency with the abbreviation is accepted: only when EUR exists and EUR is
    // typed for a second currency does the count reach 2 and the repair run.
    db::Row edited = currency;
    edited.set(mntpx::mt_munt, typed.toString());
    if (currenciesWithAbbreviation(ctx, typed.toString(), edited) < 2)
        return true;
    ctx.prompt.tell("Deze muntcode bestaat reeds, druk op een toets ...");
    // The codes are compared because the abbreviation is the very thing in dispute. The mark is
    // cleared along with the line, so it cannot match afterwards.
    if (currency[mntpx::mt_cod] == m_addedCurrency) {
        m_addedCurrency.clear();
        list.engine().Delete(true);
    } else {
        // The row is fetched from the database by its id, because the copy in the list may already
        // carry the typed text. If no stored row is found, the abbreviation is blanked.
        const std::optional<db::Row> stored = ctx.db.find(mntpx::table, currency.id());
        currency.set(mntpx::mt_munt, stored ? (*stored)[mntpx::mt_munt] : QString());
    }
    // Both branches changed the data behind the controls, so the form has to be redrawn.
    refreshform();
    return true;
}

// Adds a rate to the current currency, but only after writebuffer() has accepted the pending
// input. Without a currency, or when writing fails, nothing is added.
void KivBasisParam::addRate()
{
    KivDataDetail& list = listOf(mntpx::table);
    if (!list.engine().isEmpty() && writebuffer())
        addCurrencyRate(*this, *m_rates, list.line());
}

void KivBasisParam::deleteRate()
{
    // There is no test for an empty list here; the button that leads here can only be used while
    // there are rates.
    deleteCurrencyRate(*this, *m_rates);
}

Page& KivBasisParam::units()
{
    using namespace f_ehpx;
    KivDataDetail& list = codeList(table, eh_code, eh_omn,
                                   {"Nieuwe eenheid  toevoegen (CTRL - PgUp)", "Schrap deze eenheid (CTRL - DEL)"});
    return listPage("&Eenheden", list,
                    Fields{{"Omschrijving", text(eh_omn).named("naam").upper().maxLength(6).always()},
                           {"Frans", text(eh_omf).upper().maxLength(6).always()},
                           {"Engels", text(eh_ome).upper().maxLength(6).always()},
                           {"Duits", text(eh_omd).upper().maxLength(6).always()}});
}

Page& KivBasisParam::workKinds()
{
    using namespace f_werk;
    KivDataDetail& list = codeList(table, wt_cod, wt_oms,
                                   {"Nieuw werktype  toevoegen (CTRL - PgUp)", "Schrap dit werktype (CTRL - DEL)"});
    // Overrules the setting that codeList has just given the list, so it must come after that
    // call.
    list.engine().settings.allowinsert = true;
    // Gives the line a work type of 1, so that it does not depend on the user making a choice in
    // the options below.
    list.hooks().setkey = [](db::Row& line) { line.set(wt_type, 1); };
    return listPage(
        "&Prestaties", list,
        Fields{
            {"Omschrijving", text(wt_oms).named("naam").always()},
            {"", options(wt_type, {"Gewerkte uren", "Vergoede, niet gewerkte uren", "Niet vergoede uren"}).always()}});
}

// The one page without a list. Its boxes are bound to members of ctx.ms instead of table fields,
// so listOf cannot find it, and its input is kept only when ok() saves the settings.
Page& KivBasisParam::customerCategories()
{
    GlobalSettings& ms = ctx.ms;
    // Six headings, the first one empty because it stands above the row titles. A row added below
    // needs its six items in this same order to stay under the right heading.
    std::vector<std::vector<Item>> rows{
        {Item(), "Verkorte oms.", "Omschrijving", "Portkosten indien <", "Order bedrag", "Portkosten indien >"}};
    for (int category = 0; category < categories; ++category) {
        // Titles and control names count from 1, the arrays from 0: category 2 gives "Categorie
        // 3", the control ms_pgkvkoms3 and the setting in shortNames[2].
        const QString number = QString::number(category + 1);
        rows.push_back({"Categorie " + number,
                        text(ms.*shortNames[category]).upper().maxLength(10).width(10).named("ms_pgkvkoms" + number),
                        text(ms.*names[category]).upper().maxLength(30).width(30).named("ms_pgkoms" + number),
                        text(ms.*postageBelow[category]).mask("99999.99").named("ms_portmin" + number),
                        text(ms.*thresholds[category]).mask("99999.99").named("ms_portord" + number),
                        text(ms.*postageAbove[category]).mask("99999.99").named("ms_portmeer" + number)});
    }
    // Redraws the form each time the page is activated, so the boxes show what the settings hold
    // at that moment.
    return page("&Prijsgroepen klanten", Column{Cells(rows), Stretch()}).onActivate([this] { refreshform(); });
}

Page& KivBasisParam::articlePriceGroups()
{
    using namespace f_artpg;
    KivDataDetail& list =
        codeList(table, ap_cod, ap_oms, {"Nieuwe prijsgroep toevoegen", "Schrap deze prijsgroep"}, false);
    std::vector<std::vector<Item>> rows{{Item(), "Verhoging", "formule"}};
    for (int category = 0; category < categories; ++category) {
        Label& name = label(QString());
        // The caption is a function, so it follows a category name changed in ctx.ms, even before
        // that change is saved. The index is captured by value because the function is still used
        // after the loop has ended.
        name.captionFrom([this, category] { return (ctx.ms.*names[category]).trimmed(); });
        // An increase cannot be negative, and its upper limit is 99999 hundredths, or 999.99. The
        // formula is limited to the entries of the tformule code list.
        rows.push_back({name, spinner(*increases[category]).range(0, Decimal::fromUnits(99999, 2)).always(),
                        combo(*formulas[category], choicesOf(lists::tformule())).always()});
    }
    return listPage("&Prijsgroepen artikels", list,
                    Column{Fields{{"Omschrijving", text(ap_oms).named("naam").upper().maxLength(18).always()}},
                           Group("Prijsgroep klant", Cells(rows))});
}

Page& KivBasisParam::priceMakeUpGroups()
{
    using namespace f_proppx;
    KivDataDetail& list =
        codeList(table, pr_cod, pr_oms, {"Nieuwe prijsopmaak groep toevoegen", "Schrap deze prijsopmaak groep"}, false);
    // A group is optional. The article input below is given the same field, pr_grc, as its group,
    // so the two controls work on one value.
    ComboBox& group = combo(pr_grc, groupChoices());
    group.allowEmpty().always();
    KeyInput& article = keyInput(*this, pr_art,
                                 {.mainindex = f_arpx::tag::arcod,
                                  .tablegroep = list.field(pr_grc),
                                  .retgroep = true,
                                  .opzform = formNames::serart,
                                  .filtform = formNames::filtart});
    article.always();
    // Copies the description of the chosen article into the line. It is a field of its own, so it
    // can be reworded in the memo without touching the article, and a later change to the article
    // does not reach it until an article is chosen again. When no stored article is found, the
    // description is emptied.
    article.onChange([this, &article, &list] {
        const db::Row& found = article.record();
        list.line().set(pr_artoms, found.isStored() ? found[f_arpx::ar_omn] : QString());
        refreshform();
    });
    Button& variants = button("Definitie varianten", [this, &list] {
        // The group is written before propdef opens with its code, so that form does not start
        // from a group whose input is still pending. If writing fails, propdef is not opened.
        if (!list.engine().isEmpty() && writebuffer())
            forms().open("propdef", {list.line()[pr_cod]});
    });
    // Open only where propdef is registered, since the form is asked for by name.
    variants.always().editOnlyIf([this] { return forms().isRegistered("propdef"); });
    return listPage("&Prijsopmaak groepen", list,
                    Fields{{"Groepsomschrijving", text(pr_oms).named("naam").always()},
                           {"Standaard Artikel", group, article},
                           {"Artikelomschrijving", memo(pr_artoms).always()},
                           {"", check("Prijs standaard artikel niet rekenen", pr_gprijs).always()},
                           {"", check("Cummuleren in totaallijn", pr_cummul).always()},
                           {"", variants}});
}

Page& KivBasisParam::supplierTypes()
{
    using namespace ltpx;
    KivDataDetail& list = codeList(table, lt_cod, lt_oms, {}, false);
    return listPage("&Leverancier types", list, Fields{{"Omschrijving", text(lt_oms).named("naam").always()}});
}

Page& KivBasisParam::languages()
{
    using namespace taal;
    KivDataDetail& list = codeList(table, tl_cod, tl_oms, {});
    return listPage("&Talen", list,
                    Fields{{"Omschrijving", text(tl_oms).named("naam").always()},
                           {"Taalcode", text(tl_taal).upper().maxLength(1).always()}});
}

// Writes the pending row first, then the settings, then closes. When writebuffer() fails, the form
// stays open with the settings unsaved, so the user can correct the input and press Ok again.
void KivBasisParam::ok()
{
    if (!writebuffer())
        return;
    ctx.ms.save(ctx.appl.progdir);
    release();
}

} // namespace orbelin
