/*
 * Lets the user edit a customer's price rules in two grids over one table, told apart by a filter
 * on rule kind and customer. The customer code arrives as a form parameter in initvar, and the
 * filters, new rules and page turns all depend on it. Adding and deleting act on the grid of the
 * page in front and then refresh what is shown. Two further dialogs copy rules from another
 * customer or run a job over the fixed prices, and stay open when that work fails.
 */
#include "pricing/forms/customer_prices.h"

#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "pricing/customer_rules.h"
#include "pricing/form_names.h"
#include "reference/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_klprz.h"
#include "schema/klpx.h"
#include "ui/form_registry.h"

namespace orbelin {

using namespace f_klprz;

KltPrz::KltPrz(Context& ctx) : KivForm(ctx, {.caption = "Klantenprijzen / Kortingen", .sizeable = true})
{
    // While these columns are built m_ranges is still null: make has not returned yet. That works
    // because articleColumn takes the pointer by reference and reads it only when a cell editor is
    // made.
    m_ranges = &make<KivBrowse>(table, GridColumns{
                                           groupColumn(),
                                           articleColumn("Van Artikel", kp_vanart, m_ranges, true),
                                           articleColumn("Tot Artikel", kp_totart, m_ranges, false),
                                           GridColumn("Korting", kp_kort).mask("99.99").allowinput(),
                                           GridColumn("+ op Netto AKP", kp_verh).mask("999.99").allowinput(),
                                       });
    m_prices = &make<KivBrowse>(
        table,
        GridColumns{
            groupColumn(),
            articleColumn("Artikel", kp_vanart, m_prices, true, formNames::serart2),
            GridColumn("Klantprijs", kp_prijs).mask("99999999.9999").allowinput().onChange([this](db::Row& rule) {
                // The margin goes with the price: each typed price has it set again in the same
                // row.
                setMargin(context(), rule);
                return true;
            }),
        });
    m_ranges->named("KORTINGEN").height(14);
    m_prices->named("PRIJZEN").height(12);

    TextBox& info = text(m_prices->field(kp_info));
    // This box stands outside the grid, so its change is stored here explicitly. With an empty
    // list there is no current rule and nothing is stored.
    info.always().onChange([this] {
        if (db::Row* rule = m_prices->current())
            saveCustomerRule(context(), *rule);
    });
    Page& ranges = page("Klanten &Kortingen", *m_ranges);
    ranges.onActivate([this] { showRules(*m_ranges, rangeRule); });
    Page& prices =
        page("Klanten &Prijzen",
             Column{*m_prices, Fields{{"Laatste VK", display(m_prices->field(kp_datvk))}, {"Bijkomende info", info}}});
    prices.onActivate([this] { showRules(*m_prices, fixedPriceRule); });
    // Prices must stay the last page, because shownRules recognises it by that position.
    m_pages = &pages({ranges, prices});
    setContent(
        Column{*m_pages, Row{button("Lijn &Toevoegen", [this] { addRule(); }).named("TOEVOEGEN"),
                             button("Lijn &Schrappen", [this] { deleteRule(); }).named("SCHRAPPEN"), Stretch()}});
}

bool KltPrz::initvar()
{
    m_klant = parameters().text(1);
    // Both lists show this customer's rules alone from the start, not only once their page is turned to.
    m_ranges->setfilterkey(tag::klant, {QString(rangeRule), m_klant});
    m_prices->setfilterkey(tag::klant, {QString(fixedPriceRule), m_klant});
    return true;
}

KivBrowse& KltPrz::shownRules() const
{
    // Any page other than the last counts as the ranges page, so a page added behind the prices
    // would make the buttons work on the wrong list.
    return m_pages->activePage() == m_pages->pages().back() ? *m_prices : *m_ranges;
}

/// The group is chosen first; once an article is given it stays until the article is cleared.
GridColumn KltPrz::groupColumn()
{
    // The condition reads kp_vanart in both lists, as the fixed prices keep their single article
    // in that field too.
    return GridColumn("Groep", kp_vangrc)
        .allowinput(
            [](KivForm& form, Binding binding) -> Control& { return form.combo(std::move(binding), groupChoices()); })
        .editOnlyIf([](const db::Row& rule) { return rule[kp_vanart].isEmpty(); });
}

/// An article of the row's group, or nothing for the whole group.
GridColumn KltPrz::articleColumn(const QString& caption, const db::TextField& field, KivBrowse*& grid, bool takesGroup,
                                 const QString& filteredLookup)
{
    // The editor lambda holds a reference to the form's grid member, not a copy of its value,
    // which would be the null of construction time. The look-up name is copied, since the
    // parameter is gone by the time a cell is edited.
    return GridColumn(caption, field)
        .allowinput([&grid, takesGroup, filteredLookup](KivForm& form, Binding binding) -> Control& {
            // An article key has two parts, group and article. The group part is bound to the
            // current row's kp_vangrc, so the same article code under another group is another
            // article. Only the kp_vanart columns set retgroep; the end of a range leaves it off.
            KeyInput& article = keyInput(form, std::move(binding),
                                         {.mainindex = f_arpx::tag::arcod,
                                          .tablegroep = grid->field(kp_vangrc),
                                          .retgroep = takesGroup,
                                          .opzform = formNames::serart,
                                          .opzfilt = filteredLookup});
            article.upper();
            return article;
        });
}

// Sets the filter anew and then refreshes the form, so it serves both for turning a page and for
// bringing a newly stored rule into view.
void KltPrz::showRules(KivBrowse& grid, const char* kind)
{
    grid.setfilterkey(tag::klant, {QString(kind), m_klant});
    refreshform();
}

/// A blank rule of the page's kind, stored at once; it comes first in the list, and the cursor goes to its group.
void KltPrz::addRule()
{
    KivBrowse& grid = shownRules();
    // The kind is derived from the grid itself, so the new rule passes the filter of the list in
    // front; with the other kind it would be stored but not appear there.
    const char* kind = &grid == m_prices ? fixedPriceRule : rangeRule;
    addCustomerRule(ctx, kind, m_klant);
    showRules(grid, kind);
    // Column 0 is the group column in both grids; putting another column first would send the
    // cursor elsewhere.
    grid.activateColumn(0);
    grid.setFocus();
}

void KltPrz::deleteRule()
{
    KivBrowse& grid = shownRules();
    const db::Row* rule = grid.current();
    // The null test comes first, so on an empty list the user is not asked anything.
    if (rule == nullptr || !ctx.prompt.ask("Wenst u zeker deze lijn te schrappen ?"))
        return;
    // The row pointer belongs to the grid and is not used once the grid has been refreshed. When
    // the deletion reports failure, the list is left as it stands.
    if (deleteCustomerRule(ctx, *rule))
        grid.refreshgrid();
    refreshform();
}

namespace {

/// Gives the customer of the form all rules of another, unless he has rules already.
class CopyKlPr : public KivForm {
public:
    explicit CopyKlPr(Context& ctx) : KivForm(ctx, {.caption = "Copieer klantenprijzen", .modal = true})
    {
        KeyInput& source = keyInput(*this, Binding(m_source).like(klpx::kl_cod),
                                    {.mainindex = klpx::tag::code,
                                     .opzform = formNames::serklt,
                                     .filtform = formNames::filtklant,
                                     .nulllead = true});
        setContent(Column{Fields{{"Van klant", source.described(klpx::kl_nam)}}, okCancel([this] { copy(); })});
    }

protected:
    bool initvar() override
    {
        m_target = parameters().text(1);
        return true;
    }

private:
    // With no source chosen the dialog is accepted without copying anything. When
    // copyCustomerRules returns false the user gets the message and the dialog stays open, so
    // another customer can be tried.
    void copy()
    {
        if (!m_source.isEmpty() && !copyCustomerRules(ctx, m_source, m_target)) {
            ctx.prompt.tell("Deze klant heeft reeds speciale prijzen");
            return;
        }
        accept();
    }

    QString m_source;
    QString m_target;
};

/// A dialog that runs one job over all fixed prices when the user confirms it.
class FixedPriceRun : public KivForm {
public:
    FixedPriceRun(Context& ctx, const QString& caption, const QString& explanation, void (*job)(Context&))
        : KivForm(ctx, {.caption = caption})
    {
        setContent(Column{explanation.isEmpty() ? Item() : Item(label(explanation).wordWrap()), okCancel([this, job] {
                              // The job is a plain function pointer, captured by value because the
                              // button outlives the constructor. The dialog closes only if run
                              // reports success.
                              if (run([this, job] { job(context()); }))
                                  release();
                          })});
    }
};

} // namespace

void registerCustomerPriceForms(FormRegistry& forms)
{
    forms.add<KltPrz>(formNames::kltprz);
    forms.add<CopyKlPr>(formNames::copyklpr);
    // FixedPriceRun needs a caption, a text and a job besides the context, so it is registered
    // through a lambda; one class thus serves both names.
    forms.add(formNames::updspec, [](Context& ctx) {
        return std::make_unique<FixedPriceRun>(
            ctx, "Herberekenen van de speciale klantprijzen",
            "Hiermee worden de speciale klantprijzen herberekend aan de hand van hun marge tov de netto akp",
            recomputeFixedPrices);
    });
    forms.add(formNames::bermar, [](Context& ctx) {
        return std::make_unique<FixedPriceRun>(ctx, "Berekenen marges speciale klantprijzen", QString(),
                                               recomputeMargins);
    });
}

} // namespace orbelin
