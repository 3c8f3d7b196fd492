/*
 * Builds the article form and ties its actions to the pricing rules, which are free functions
 * working on the current record. The constructor makes the pages first, since each page function
 * also fills the member pointers that the later actions use, and then the header and the menus.
 * Without the right to see purchase prices the two purchase pages are not made, and their pointers
 * stay null. Saving, selecting a record and opening the price page all lead to refreshPriceInfo,
 * which brings the mean prices up to date.
 */
#include "pricing/forms/article_form.h"

#include "core/form_names.h"
#include "core/numbering.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/data_detail.h"
#include "pricing/article_record.h"
#include "pricing/category_prices.h"
#include "pricing/composition_cost.h"
#include "pricing/form_names.h"
#include "pricing/supplier_offer.h"
#include "printing/form_names.h"
#include "schema/f_arpx.h"
#include "ui/button_menu.h"
#include "ui/form_registry.h"
#include "ui/modal.h"
#include "ui/pages.h"

#include <QCursor>
#include <QMenu>

// The article form as a whole: its key, its statuses, saving, deleting and its menus. Each page has its own file.

namespace orbelin {

using namespace f_arpx;

namespace {

/// A page of the article form: a right click on its background is one on the form.
class ArticlePage : public Page {
public:
    using Page::Page;
    // The page's own handling goes first, and the form's menu comes only when that did nothing.
    // The cast holds because pages of this class are made only by Artikels::articlePage.
    bool rightClick() override { return Page::rightClick() || static_cast<Artikels&>(form()).rightClick(); }
};

} // namespace

Page& Artikels::articlePage(const QString& caption, Item content)
{
    return make<ArticlePage>(caption, std::move(content));
}

Artikels::Artikels(Context& ctx)
    : KivDataForm(
          ctx, {.caption = "Artikels", .sizeable = true},
          {.table = table,
           .navindex = &tag::gromn,
           .keys = {.mainindex = &tag::arcod, .tablegroep = &ar_grc},
           .lookup = {.opzform = formNames::serart, .opzfilt = formNames::serart2, .filtform = formNames::filtart},
           .print = {.afdform = "artikels_print"}}),
      m_purchase(ctx.sysvar.akgeg)
{
    // The group is part of the key: a code is looked up within the ar_grc of the record.
    KeyOptions& key = masterKey().keyOptions();
    key.tablegroep = Binding(ar_grc);
    key.retgroep = true;
    key.opzfilt = formNames::serart2;
    key.filtform = formNames::filtart;
    masterKey().upper();

    // The order of this list is the order of the pages on screen, so the purchase page comes third
    // and the price page last.
    std::vector<std::reference_wrapper<Page>> shown{generalPage(), moreDataPage()};
    if (m_purchase)
        shown.push_back(purchasePage());
    shown.push_back(stockPage());
    shown.push_back(reelsPage());
    if (m_purchase)
        shown.push_back(priceInfoPage());
    m_pages = &pages(shown);
    setContent(Column{header(), *m_pages});
    buildActions();
}

Item Artikels::header()
{
    m_group = &combo(ar_grc, groupChoices());
    // The group can be keyed only while a new key is entered, and leaving it then fills in the
    // code.
    m_group->status(FormStatus::KeyEntry).onLeave([this] { proposeCode(); });
    Button& groups = button("Groepen", [this] {
        if (KivForm* open = forms().find(formNames::groepen))
            forms().activate(*open);
        else
            forms().open(formNames::groepen, {record()[ar_grc]});
    });
    groups.always().tabStop(false);
    return Fields{{"Artikel", Row{*m_group, masterKey(), display(ar_omn).named("OMSCHRIJVING"), groups}}};
}

/// Each time the group is left while a new article is keyed, the next article number is proposed as its code. A
/// number that is not used is not given back.
void Artikels::proposeCode()
{
    // In another status a new number would overwrite the code of an existing article.
    if (status() != FormStatus::KeyEntry)
        return;
    record().set(ar_cod, QString::number(NieuwNummer(ctx, "ART")));
    masterKey().refresh();
}

void Artikels::buildActions()
{
    // Asked each time the menu needs it, not fixed while the form is being built.
    const Condition notBrowsing = [this] { return status() != FormStatus::Browse; };
    // The name is captured by value, because the list it comes from is gone by the time the item
    // is clicked.
    const auto opens = [this](const QString& name) { return [this, name] { forms().open(name); }; };
    KivButtonMenu& menu = actions();
    menu.addSeparator(notBrowsing);
    for (const auto& [caption, name] :
         std::initializer_list<std::pair<QString, QString>>{{"Copieren art ", formNames::copyart},
                                                            {"Herbereken prz", formNames::updprz},
                                                            {"Herbereken ord && best", "artikels_herbilb"},
                                                            {"Aanpassen art", formNames::updart},
                                                            {"Afdrukken etiketten", formNames::artikels_etiket_print},
                                                            {"Uitzuiveren", formNames::artikels_clean}})
        menu.addFormItem(caption, name, opens(name), notBrowsing);
}

bool Artikels::rightClick()
{
    QMenu menu;
    const QAction* all = menu.addAction("Herbereken ALLE prijzen");
    QAction* selective = menu.addAction("Selectief Aanpassen artikels");
    selective->setEnabled(forms().isRegistered(formNames::updart));
    const QAction* chosen = runMenu(menu, QCursor::pos());
    // Two pointers are compared, so closing the menu without a choice matches neither and does
    // nothing.
    if (chosen == all)
        run([this] { UpdatePrijzen(ctx); });
    else if (chosen == selective)
        forms().open(formNames::updart);
    // The click counts as handled, whatever was chosen.
    return true;
}

bool Artikels::nvNew()
{
    if (!KivDataForm::nvNew())
        return false;
    // Entry starts at the group, because leaving it is what proposes the article code.
    if (status() == FormStatus::KeyEntry) {
        m_pages->activate(*m_general);
        m_group->setFocus();
    }
    return true;
}

bool Artikels::nvEdit()
{
    if (!KivDataForm::nvEdit())
        return false;
    m_reels->refresh();
    return true;
}

bool Artikels::nvSave()
{
    // The change is stamped also on a save that the check refuses.
    stampChange(ctx, record());
    if (!KivDataForm::nvSave())
        return false;
    // Reached only after a successful save; a refused one leaves the reels and the means as they
    // were.
    m_reels->refresh();
    refreshPriceInfo();
    return true;
}

void Artikels::record_selected()
{
    // Refreshing stores the supplier row and may write the article, so it is done only while its
    // page is in view; the page catches up when it is activated. The null checks cover calls
    // before the pages exist and users without purchase pages.
    if (m_priceInfo != nullptr && m_pages != nullptr && m_pages->activePage() == m_priceInfo)
        refreshPriceInfo();
}

bool Artikels::nvDelete()
{
    // Refuses in every case and points to the two steps that do remove an article: setting its
    // status to cancelled, then running the clean-up.
    ctx.prompt.tell("Schrap Artikels door de status op 'geannuleerd' te plaatsen, en daarna het programma "
                    "'uitzuiveren' uit te voeren");
    return false;
}

void Artikels::InitValues()
{
    initvalues(ctx, record());
}

SaveCheck Artikels::controledata()
{
    // The namespace is written out because the member of the same name hides the free function;
    // the same goes for berekenprijzen.
    return SaveCheck::of(orbelin::controledata(ctx, record()));
}

void Artikels::berekenprijzen()
{
    // The screen is redrawn only when the calculation reports true.
    if (orbelin::berekenprijzen(ctx, record()))
        refreshform();
}

} // namespace orbelin
