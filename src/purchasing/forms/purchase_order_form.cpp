/*
 * Builds the purchase order window around a PurchaseOrderEditor: boxes bind to the order's header
 * and its current line, and handlers pass what is typed to the editor, which applies the rules and
 * answers whether it is taken. The handlers for supplier, article and quantity end in refreshform,
 * which fetches the current line's stock figures before the boxes are redrawn. Article and
 * quantity first wait in a TypedLineValue, emptied on entering the box and taken when the change
 * is handled. A menu adds copying, the list of open orders and a purge dialog, and the
 * registration at the end ties the windows to their form names.
 */
#include "purchasing/forms/purchase_order_form.h"

#include "core/code_lists.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/key_input.h"
#include "dataentry/forms/line_binding.h"
#include "dataentry/forms/postcode_input.h"
#include "parties/form_names.h"
#include "parties/forms/party_controls.h"
#include "platform/db/database.h"
#include "pricing/form_names.h"
#include "purchasing/form_names.h"
#include "purchasing/purchase_order_copy.h"
#include "purchasing/purchase_order_purge.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_ehpx.h"
#include "schema/f_pjhpx.h"
#include "schema/lvpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/users.h"
#include "ui/builder.h"
#include "ui/button.h"
#include "ui/button_menu.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"
#include "ui/lookup/filter_form.h"
#include "ui/lookup/lookup_form.h"
#include "ui/pages.h"

namespace orbelin {

using namespace f_bshpx;
using namespace f_bsdpx;

namespace {

/// The look-up of projects, registered by the projects' windows.
constexpr char projectSearch[] = "project_search";

/// A caption of the "Acties" menu, as wide as the others.
QString menuCaption(const QString& caption)
{
    // Pads with spaces on the right and cuts nothing off: "Copieren" has 8 characters and gets 6
    // spaces, "Lijst open bst" has exactly 14 and stays as it is. A caption longer than 14 would
    // stick out, so the number has to grow with the longest one.
    return caption.leftJustified(14);
}

} // namespace

PurchaseOrderForm::PurchaseOrderForm(Context& ctx)
    : KivDataForm(ctx, {.caption = "Bestellingen leveranciers", .sizeable = true}, purchaseOrderFormOptions(ctx)),
      m_order(ctx, editor())
{
    // Eight digits, the same length that the look-up registered below gives to its number column.
    masterKey().mask("99999999");
    // Kept apart from the frame because nvNew has to return to this page by reference. It must be
    // set before the next line, which dereferences it.
    m_firstPage = &headerPage();
    m_pages = &pages({*m_firstPage, linesPage(), totalsPage()});
    setContent(Column{aboveThePages(), *m_pages});
    addActions();
}

// These boxes stand outside the page frame, so the order's number, supplier name and reference
// stay in view whichever page is open.
Item PurchaseOrderForm::aboveThePages()
{
    return Fields{{"Bestelnummer", masterKey(), display(bh_levnaam).width(30), display(bh_ref).width(30)}};
}

Page& PurchaseOrderForm::headerPage()
{
    KeyInput& supplier = key(bh_lev, {.mainindex = lvpx::tag::lvcod,
                                      .opzform = formNames::serlev,
                                      .dataform = formNames::leveran,
                                      .nulllead = true});
    // The supplier's code is read from the record, not from the box, and the editor decides what
    // else the choice changes. The refresh afterwards shows those changes in the other boxes. The
    // handler answers true in every case, so it refuses no supplier itself.
    supplier.onChange([this] {
        m_order.chooseSupplier(record()[bh_lev]);
        refreshform();
        return true;
    });
    KeyInput& project = key(bh_pj, {.mainindex = f_pjhpx::tag::code, .opzform = projectSearch, .nulllead = true});
    ComboBox& currency = combo(bh_munt, Choices::of(mntpx::mt_munt, mntpx::mt_cod)).width(10);
    // Leaving the box also happens when somebody merely tabs through an order. The editor is told
    // of the currency only in status Edit, so that in any other status passing through has no
    // effect on the order.
    currency.onLeave([this] {
        if (status() == FormStatus::Edit)
            m_order.chooseCurrency(record()[bh_munt]);
        return true;
    });
    const PostcodeInput place = postcodeInput(*this, bh_lapnr, bh_lawpl);
    // The values belong to the captions by position: the first stores 2 in bh_soort and the second
    // stores 3. A caption put in between needs its value at the same place in the list.
    OptionGroup& kind = options(bh_soort, {"Bestelling op afroep", "Directe levering bij klant"}).values({2, 3});
    return page(
        "&Gegevens",
        Row{Column{Fields{{"Leverancier", supplier.described(lvpx::lv_nam)},
                          {"Taalcode", combo(bh_taal, choicesOf(lists::talen(ctx))).width(12)},
                          {"Betalingsvw", combo(bh_bvw, inCapitals(bwpx::bw_oms, bwpx::bw_cod)).allowEmpty()},
                          {"Leveringsvw", combo(bh_lvw, inCapitals(lwpx::lw_oms, lwpx::lw_cod)).allowEmpty()}},
                   Group("Leveringsadres",
                         Fields{{"Naam", text(bh_lanaam)}, {"Straat", text(bh_lastraat)}, {"Gemeente", place.item()}}),
                   Fields{{"Onze referentie", text(bh_ref)},
                          {"Projectnr", project.described(f_pjhpx::ph_oms)},
                          {"Vaste tekst", memo(bh_tekst)}}},
            Column{Fields{{"Datum creatie", date(bh_datc)},
                          {"Muntcode", currency},
                          {"Opgemaakt door",
                           combo(bh_opmaak, Choices::of(users::us_naam, users::us_init)).allowEmpty().width(24)},
                          {"Ter attentie van", text(bh_tav)},
                          {"", check("Afdruk van prijzen op bestelbon", bh_prz)},
                          {"Gewenste lev.termijn (DD/MM/JJJJ)", text(bh_gevdd).mask("99").blankWhenZero(),
                           text(bh_gevww).mask("99").blankWhenZero(), text(bh_gevjj).mask("9999").blankWhenZero()}},
                   kind, Stretch{}}});
}

// Binds a box to a field of the current line with a handler for the value typed. Price and
// discount use it so that their input reaches the editor's enterPrice and enterDiscount, whose
// answer tells whether the value is taken.
Binding PurchaseOrderForm::lineValue(const db::AnyField& field, std::function<bool(const Value&)> enter)
{
    return currentLineValue(m_order.lines(), field, std::move(enter));
}

Page& PurchaseOrderForm::linesPage()
{
    auto& lines =
        make<KivDataDetail>(m_order.lines(), GridColumns{GridColumn("Referentie", bd_ref).width(16),
                                                         GridColumn("Omschrijving", bd_oms).width(40),
                                                         GridColumn("Aantal", bd_aant), GridColumn("Per", bd_ake),
                                                         GridColumn("Prijs", bd_prijs), GridColumn("Kort", bd_kort)});
    lines.keepOnDelete().datadetail_nosave().autocreatefirstline();
    lines.btDtNew().toolTip("Nieuw lijn toevoegen (CTRL - PgUp)");
    lines.btDtDel().toolTip("Schrap deze lijn (CTRL - DEL)");
    lines.btDtIns().toolTip("Nieuw lijn tussenvoegen (CTRL - INS)");
    Button& up = lines.commandButton("", LineCommand::Up).icon("go-up").toolTip("Eén lijn omhoog");
    Button& down = lines.commandButton("", LineCommand::Down).icon("go-down").toolTip("Eén lijn omlaag");
    lines.besideButtons(Row{up, down});

    ComboBox& group = combo(lines.field(bd_grc), groupChoices()).allowEmpty().width(24);
    // The group can be changed only while the line has no article. An article is checked and
    // chosen by group and code together, so another group under an existing code would leave a
    // pair that was not checked.
    group.editOnlyIf([this] { return m_order.lines().line()[bd_art].isEmpty(); });
    lines.groupInput(group);

    // The code typed waits until the key input has found it, so that a refused code touches no line.
    KeyInput& article = key(m_typedArticle.binding(m_order.lines(), bd_art), {.mainindex = f_arpx::tag::arcod,
                                                                              .tablegroep = lines.field(bd_grc),
                                                                              .retgroep = true,
                                                                              .opzform = formNames::serart,
                                                                              .opzfilt = formNames::serart2,
                                                                              .filtform = formNames::filtart,
                                                                              .dataform = formNames::artikels});
    // An empty text from articleRefusal means that the article may be used; any other text is
    // shown to the user and the code is refused. The check takes the code from the input itself,
    // because the line still holds the previous article at this moment.
    article.CheckOK([this, &article] {
        const QString refusal = m_order.articleRefusal(m_order.lines().line()[bd_grc], article.code());
        if (!refusal.isEmpty())
            ctx.prompt.tell(refusal);
        return refusal.isEmpty();
    });
    // Forgetting on entry keeps a value left from an earlier visit from being taken for this line.
    // On a change the waiting code is compared with the line's own: when the line has "A1" and
    // "A1" is typed again, the comparison is true and chooseArticle is not called, so the line is
    // not filled anew; "B2" does go to chooseArticle. The refresh follows a refusal too, so the
    // boxes show what the line really holds.
    article.onEnter([this] { m_typedArticle.forget(); }).onChange([this] {
        const QString code = m_typedArticle.take().text();
        const db::Row& line = m_order.lines().line();
        const bool taken = code == line[bd_art] || m_order.chooseArticle(line[bd_grc], code);
        refreshform();
        return taken;
    });

    // Leaving the quantity prices the line again, also when it was not changed.
    TextBox& quantity = text(m_typedQuantity.binding(m_order.lines(), bd_aant));
    // Without lines there is no current line to price, so leaving is allowed at once and the
    // editor is not called. Otherwise the quantity goes to enterQuantity, and its answer is
    // returned after the refresh, so that net price and stock figures are redrawn whether it was
    // taken or not.
    quantity.onEnter([this] { m_typedQuantity.forget(); }).onLeave([this] {
        if (m_order.lines().isEmpty())
            return true;
        const Decimal typed = m_typedQuantity.take().number();
        const bool taken = m_order.enterQuantity(typed);
        refreshform();
        return taken;
    });
    TextBox& price =
        text(lineValue(bd_prijs, [this](const Value& value) { return m_order.enterPrice(value.number()); }));
    TextBox& discount =
        text(lineValue(bd_kort, [this](const Value& value) { return m_order.enterDiscount(value.number()); }));
    // The language is passed as a function, not as a value: this page is built once, while the
    // order shown, and with it bh_taal, changes afterwards.
    ComboBox& unit =
        combo(lines.field(bd_ake), unitChoicesIn([this] { return record()[bh_taal]; })).allowEmpty().width(8);
    DisplayBox& net = display(lines.field(bd_ntp));

    // Makes a read-only box for one member of LineStockFigures, chosen by a pointer to member. The
    // binding looks into m_figures when it is asked for its value, so it follows the new figures
    // that refreshform assigns and needs no link to the line itself.
    const auto figure = [this](auto member) -> TextBox& {
        return display(Binding([this, member] { return Value(m_figures.*member); })).width(14);
    };
    Button& ok = lines.okButton();
    ok.named("Ok").icon("go-down");
    ok.setCaption("&Ok");
    return page("&Detail", Column{lines, Fields{{"Groep", group, "Artikel", article},
                                                {"Omschrijving", text(lines.field(bd_oms)).stretch()},
                                                {"Aantal", quantity, "Per", unit},
                                                {"Aankoopprijs", price, "Kort", discount, "Netto prijs", net},
                                                {"Lev.termijn (dd/mm/jjjj)",
                                                 text(lines.field(bd_gevdd)).mask("99").blankWhenZero(),
                                                 text(lines.field(bd_gevww)).mask("99").blankWhenZero(),
                                                 text(lines.field(bd_gevjj)).mask("9999").blankWhenZero(), ok},
                                                {"", check("Aanpassen 'gak'", lines.field(bd_updprijs)).tabStop(false)},
                                                {"Verpakt per ", figure(&LineStockFigures::packing), "Voorraad",
                                                 figure(&LineStockFigures::stock)},
                                                {"lev bestel", figure(&LineStockFigures::onOrder), "klt bestel",
                                                 figure(&LineStockFigures::reserved)}}})
        .onActivate([this] {
            // The lines just read give the figures beside them; a load leaves only the boxes refreshed.
            m_order.lines().requery();
            // Must come after the requery: refreshform asks the editor for the figures of the
            // current line, and before it those would belong to the lines read earlier.
            refreshform();
        });
}

// The total is no stored field but is asked of the editor whenever the box needs its value.
// Opening the page reads the lines again.
Page& PurchaseOrderForm::totalsPage()
{
    return page("&Totalen",
                Fields{{"Totaal van de bestelling",
                        display(Binding([this] { return Value(m_order.total()); })).mask("999,999,999.99").width(14)}})
        .onActivate([this] { m_order.lines().requery(); });
}

void PurchaseOrderForm::addActions()
{
    // One condition serves both separators and the three items, so the whole added part of the
    // menu changes together. It is a function because the status has to be tested when the menu is
    // used, not when it is built.
    const auto notBrowsing = [this] { return status() != FormStatus::Browse; };
    actions().addSeparator(notBrowsing);
    actions().menuadditem(
        menuCaption("Copieren"), [this] { copyOrder(); }, notBrowsing);
    actions().addFormItem(
        menuCaption("Lijst open bst"), formNames::bestel_open_print,
        [this] { forms().open(formNames::bestel_open_print); }, notBrowsing);
    actions().addSeparator(notBrowsing);
    actions().addFormItem(
        menuCaption("Uitzuiveren"), formNames::bestel_clean,
        [this] {
            // The purge may delete the very order on the screen. The editor therefore reads its
            // record again once the dialog is done, and only then are the boxes redrawn.
            forms().run(formNames::bestel_clean);
            editor().nvReRead();
            refreshform();
        },
        notBrowsing);
}

// Copies the order shown and moves to the copy. With an empty table there is no key to copy, so
// nothing happens. An empty number from CopyBest means there is no new order to go to; the form
// then stays on the present one and is just refreshed.
void PurchaseOrderForm::copyOrder()
{
    if (editor().nvtableempty())
        return;
    const QString number = CopyBest(ctx, editor().key());
    if (!number.isEmpty())
        editor().showExact(number);
    refreshform();
}

// The page is switched before the base class starts the new order, so that the typing begins among
// the header's boxes.
bool PurchaseOrderForm::nvNew()
{
    m_pages->activate(*m_firstPage);
    return KivDataForm::nvNew();
}

// What is still in the boxes is written to the record first. When that fails, save is not reached
// and the result is false, so an order with a refused value is not stored.
bool PurchaseOrderForm::nvSave()
{
    return writebuffer() && m_order.save();
}

// The figures are fetched before the base class redraws, since the boxes beside the line read
// m_figures. In the opposite order they would show the figures of the line that was current
// before.
void PurchaseOrderForm::refreshform()
{
    m_figures = m_order.stockFigures();
    KivDataForm::refreshform();
}

namespace {

/// "Uitzuiveren bestellingen": deletes the finished orders up to a date.
class PurchaseOrderPurge : public KivForm {
public:
    // The date box starts at the date that proposedPurgeDate gives and is bound to m_upTo, which
    // the purge uses later.
    explicit PurchaseOrderPurge(Context& ctx)
        : KivForm(ctx, {.caption = "Uitzuiveren bestellingen", .modal = true}), m_upTo(proposedPurgeDate(ctx))
    {
        setContent(Column{Fields{{"Uitzuiveren tot datum", date(Binding(m_upTo))}},
                          label("Alle bestellingen waarvan niets meer openstaat worden verwijderd !!"),
                          okCancel([this] { purge(); })});
    }

private:
    // Runs on Ok. A date that cannot be written back keeps the dialog open and deletes nothing.
    // The notice is shown during the deletion and taken away with an empty one before the dialog
    // closes.
    void purge()
    {
        if (!writebuffer())
            return;
        ctx.prompt.notice("Even geduld ...");
        purgePurchaseOrders(ctx, m_upTo);
        ctx.prompt.notice({});
        accept(true);
    }

    QDate m_upTo;
};

} // namespace

// Makes the forms known under the names by which others open them; the "Uitzuiveren" item above
// relies on bestel_clean being registered here. The look-up hands back bh_nr, and its columns for
// name and number carry an index tag while the other three have none.
void registerPurchaseOrderForms(FormRegistry& forms)
{
    forms.add<PurchaseOrderForm>(formNames::bestel);
    forms.add<PurchaseOrderPurge>(formNames::bestel_clean);
    constexpr int numberDigits = 8;
    forms.add<KivBrowseSearch>(formNames::bestel_search,
                               LookupOptions{.caption = "Opzoeken bestelbons",
                                             .table = f_bshpx::table,
                                             .returnkey = bh_nr,
                                             .regfrm = "SRBST",
                                             .columns = {{"Leveranciersnaam", bh_levnaam, f_bshpx::tag::opv},
                                                         {"Nummer", bh_nr, f_bshpx::tag::bhnr, numberDigits},
                                                         {"Referentie", bh_ref},
                                                         {"Datum", bh_datc},
                                                         {"P", bh_afd}},
                                             .bottom = true});
    forms.add<KivFilter>(formNames::filtbs,
                         FilterRows{{"Naam Lev", bh_levnaam}, {"Referentie", bh_ref}, {"Nummer", bh_nr}});
}

} // namespace orbelin
