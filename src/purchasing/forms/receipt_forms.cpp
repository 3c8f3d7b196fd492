/*
 * Books the receipt of ordered goods through three windows. The selection window reads the order
 * lines that match its four filters and opens the other two by name through the form registry. The
 * bulk dialog gets the filters as a ReceiptSelection, reads the lines again for itself and hands
 * the typed quantities back by position. The manual dialog gets four texts instead, whose order
 * both sides must keep. Both windows with a list hold every line twice, as a ReceiptLine and as a
 * grid row, and rely on the two having the same order. The booking itself is left to the functions
 * of purchasing/receipts.h.
 */
#include "purchasing/forms/receipt_forms.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "pricing/form_names.h"
#include "purchasing/form_names.h"
#include "purchasing/receipts.h"
#include "reference/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_grpx.h"
#include "schema/f_larpx.h"
#include "schema/f_pjhpx.h"
#include "schema/lvpx.h"
#include "schema/mntpx.h"
#include "ui/builder.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

#include <map>

namespace orbelin {

namespace {

using namespace f_bsdpx;

/// The look-up of the projects, registered with the project forms.
constexpr char projectLookup[] = "project_search";
/// What the selection window hands the manual receipt for "no order".
constexpr char noOrder[] = "99999999";

/// "Afboeken mag2" of a line: only for an article with a place in the second warehouse, or one that is not found.
class SecondWarehouse {
public:
    explicit SecondWarehouse(Context& ctx) : m_ctx(ctx) {}

    // Asks takesSecondWarehouse() once for each pair of group and article and answers from m_known
    // after that, so the grid may call this as often as it likes. Lines of the same article share
    // one answer.
    bool allowed(const db::Row& line)
    {
        const auto key = std::pair(line[bd_grc], line[bd_art]);
        auto found = m_known.find(key);
        if (found == m_known.end())
            found = m_known.emplace(key, takesSecondWarehouse(m_ctx, key.first, key.second)).first;
        return found->second;
    }

private:
    Context& m_ctx;
    // Lives as long as the dialog, so a change to an article while the dialog is open does not
    // alter an answer already given.
    std::map<std::pair<QString, QString>, bool> m_known;
};

/// "Afboeken bestelling": every line that the selection lists, with the quantities to book into each warehouse and
/// the "AN" ticks, which stay in this dialog until "OK" books them.
class Afbbst : public KivForm {
public:
    explicit Afbbst(Context& ctx)
        : KivForm(ctx, {.caption = "Afboeken bestelling", .modal = true, .sizeable = true}), m_secondWarehouse(ctx)
    {
        // The typed values land in the rows themselves: bd_temp and bd_temp2 carry the quantities
        // for the two warehouses and bd_afboek the tick. entries() reads them back from there.
        m_grid = &make<KivBrowse>(
            m_rows, GridColumns{
                        GridColumn("Bestelling", bd_nr),
                        GridColumn("Omschrijving", bd_oms).width(40),
                        GridColumn("Besteld", bd_aant),
                        GridColumn("Geleverd", bd_gelev),
                        GridColumn("Afboeken mag1", bd_temp).allowinput().enterisdown(),
                        GridColumn("Afboeken mag2", bd_temp2).allowinput().editOnlyIf([this](const db::Row& line) {
                            return m_secondWarehouse.allowed(line);
                        }),
                        GridColumn("AN", bd_afboek).allowinput().enterisdown(),
                    });
        m_grid->height(12).onRowChange([this] { showCurrent(); }).named("lijnen");
        setContent(Column{
            *m_grid,
            Fields{{"Fabricage code", display(m_ref).named("ref")}, {"Artikel", display(m_article).named("artikel")}},
            "AN = Annulatie restsaldo",
            Buttons{button("&Alles Aanduiden", [this] { markAll(); }).named("alles"),
                    button("&OK", [this] { book(); }).asDefault().named("ok"),
                    button("Annuleren", [this] { keepMarks(); }).asCancel().named("annuleren")},
        });
    }

protected:
    bool initvar() override
    {
        // Run without a ReceiptSelection, the dialog falls back on one with empty filters.
        const ReceiptSelection* given = parameters().get<ReceiptSelection>();
        m_lines = receiptLines(ctx, given ? *given : ReceiptSelection{});
        // Both quantities start at zero, whatever the line that was read holds in these fields.
        // bd_afboek is not reset, so a tick that the line already carries shows again. The rows
        // are appended in the order of m_lines, which entries() depends on.
        for (const ReceiptLine& line : m_lines)
            m_rows.append(line.line).set(bd_temp, 0).set(bd_temp2, 0);
        showCurrent();
        return true;
    }

private:
    void showCurrent()
    {
        const db::Row& line = m_grid->row();
        m_ref = line[bd_ref];
        // Group "12" with article "A5" shows as "12 / A5". A row with neither, such as a text
        // line, shows nothing instead of a lone slash.
        m_article = line[bd_art].isEmpty() && line[bd_grc].isEmpty() ? QString() : line[bd_grc] + " / " + line[bd_art];
        refreshform();
    }

    // Puts the full balance of every line in the first warehouse, over anything typed there. The
    // second warehouse's quantities and the ticks stay as they are, and nothing is booked until
    // "OK".
    void markAll()
    {
        for (db::Row& line : m_rows)
            line.set(bd_temp, receiptBalance(line));
        // The rows were changed behind the grid's back, so it has to be told to draw them again.
        m_grid->goTop();
        m_grid->refreshgrid();
    }

    // Gives one entry for every row, untouched ones included, because an entry carries no key: the
    // entry at position 3 belongs to m_lines[3]. Leaving out the zero rows would book quantities
    // on the wrong lines.
    std::vector<ReceiptEntry> entries() const
    {
        std::vector<ReceiptEntry> typed;
        for (const db::Row& line : m_rows)
            typed.push_back({.mag1 = line[bd_temp], .mag2 = line[bd_temp2], .cancelRest = line[bd_afboek]});
        return typed;
    }

    void book()
    {
        // Must come before entries(), so that a value still being typed is in the rows. When it
        // fails, the dialog stays open and nothing is booked.
        if (!writebuffer())
            return;
        // The texts that come back are shown together in one message, and the dialog closes
        // whether or not there were any.
        const QStringList refused = receiveOrderLines(ctx, m_lines, entries());
        if (!refused.isEmpty())
            ctx.prompt.tell(refused.join('\n'));
        accept(true);
    }

    // Cancelling still hands the ticks to keepCancelMarks(), so it is more than closing the
    // window. It books no quantities, does not call writebuffer() first, and ends with release()
    // instead of accept().
    void keepMarks()
    {
        keepCancelMarks(ctx, m_lines, entries());
        release();
    }

    SecondWarehouse m_secondWarehouse;
    // The lines as receiptLines() gave them, which the booking needs next to the entries. m_rows
    // runs parallel to it, so neither may be sorted, shortened or extended alone.
    std::vector<ReceiptLine> m_lines;
    db::RowSet m_rows{table};
    KivBrowse* m_grid = nullptr;
    QString m_ref;
    QString m_article;
};

/// "Afboeken bestelling" of a manual line: goods of a supplier that came without an order line.
class Afbart : public KivForm {
public:
    explicit Afbart(Context& ctx) : KivForm(ctx, {.caption = "Afboeken bestelling", .modal = true})
    {
        // Builds the read-only price cells of the comparison, so that all of them share one mask.
        // The value is taken by reference: a cell shows what its field holds at the next
        // refreshform().
        const auto price = [this](Decimal& value, const QString& name) -> Control& {
            return display(value).named(name).mask("99999999.99");
        };
        Spinner& received = spinner(m_quantity);
        // The lower bound of 0 means that a manual receipt cannot take goods back out.
        received.range(0, 999999.99_d).mask("999999.99").named("geleverd");
        TextBox& typedPrice = text(m_price).mask("999999.99").named("prijs");
        // A new price recalculates the "Nieuw" row at once, the discount only when its field is
        // left.
        typedPrice.onChange([this] { compare(); });
        Spinner& discount = spinner(m_discount);
        discount.range(0, 100).named("kort").onLeave([this] { compare(); });
        ComboBox& currency = combo(Binding(m_currency).like(mntpx::mt_cod),
                                   Choices::of(mntpx::mt_munt, mntpx::mt_cod, [] { return db::Query(mntpx::table); }));
        // The currency is shown but cannot be chosen: initvar() sets it to the standard currency.
        currency.editOnlyIf([] { return false; }).named("munt");
        KeyInput& project = keyInput(*this, Binding(m_project).like(f_pjhpx::ph_nr),
                                     {.mainindex = f_pjhpx::tag::code, .opzform = projectLookup, .nulllead = true});
        project.named("project").upper();

        // "Besteld" and "Saldo" both show m_nothing, which is never assigned, since goods without
        // an order line have no ordered quantity or balance.
        setContent(Column{
            Fields{{"Bestelbon", display(m_order).named("bestelbon")},
                   {"Artikel", display(m_articleKey).named("artikel")},
                   {"Omschrijving", display(m_description).named("omschrijving")},
                   {"Besteld", display(m_nothing).named("besteld")},
                   {"Saldo", display(m_nothing).named("saldo")},
                   {"Geleverd", received},
                   {"", check("&Annul", m_cancel).named("annul")},
                   {"Prijs", typedPrice},
                   {"% Kort", discount},
                   {"Muntcode", currency, display(m_unit).named("eenheid")},
                   {"&Project", project}},
            Group("Leveranciers Artikel",
                  Cells{{"", "AKP", "KORT", "NETTO"},
                        {"Nu", price(m_now.gross, "nu_akp"), price(m_now.discount, "nu_kort"),
                         price(m_now.net, "nu_netto")},
                        {"Nieuw", price(m_new.gross, "nieuw_akp"), price(m_new.discount, "nieuw_kort"),
                         price(m_new.net, "nieuw_netto")}}),
            Group("Artikel Fiche", Fields{{"Gem. bruto akp", price(m_start.meanGross, "ar_vkp")},
                                          {"Gem. netto akp", price(m_start.meanNet, "ar_akp")}}),
            okCancel([this] { book(); }),
        });
    }

protected:
    bool initvar() override
    {
        // The positions match the list that BestelAfboeken::manualLine() passes: supplier, group,
        // article, order. Change both together.
        m_supplier = parameters().text(1);
        m_group = parameters().text(2);
        m_article = parameters().text(3);
        const QString order = parameters().text(4);
        // "99999999" leaves the order field empty; any other number is shown as it was given.
        m_order = order == noOrder ? QString() : order;
        m_articleKey = m_group + " " + m_article;
        // Supplies the description and the proposed price and discount, and also the selling price
        // that book() passes on.
        m_start = manualReceiptStart(ctx, m_supplier, m_group, m_article);
        m_description = m_start.description;
        m_price = m_start.price;
        m_discount = m_start.discount;
        // The "Nu" row is worked out once, here. Only the "Nieuw" row follows what the user types.
        m_now = currentSupplierPrice(m_start);
        // Has to be set before compare(), which passes the currency to receiptPrice().
        m_currency = ctx.ms.ms_munt;
        compare();
        return true;
    }

private:
    /// The "Nieuw" row: this receipt's price in the standard currency. What is stored does not change.
    void compare()
    {
        m_new = receiptPrice(ctx, m_currency, m_price, m_discount);
        refreshform();
    }

    void book()
    {
        if (!writebuffer())
            return;
        // The typed price and discount only feed the comparison and are not passed on; the selling
        // price is the one initvar() fetched. When the booking gives false, the dialog stays open
        // with its input.
        if (receiveManually(ctx, {.lev = m_supplier,
                                  .grc = m_group,
                                  .art = m_article,
                                  .quantity = m_quantity,
                                  .sellingPrice = m_start.sellingPrice,
                                  .pj = m_project}))
            accept(true);
    }

    QString m_supplier, m_group, m_article, m_order, m_articleKey, m_description, m_currency, m_unit, m_project;
    Decimal m_nothing, m_quantity, m_price, m_discount;
    PriceComparison m_now, m_new;
    bool m_cancel = false;
    ManualReceiptStart m_start;
};

/// "Afboeken bestellingen": the open order lines of a supplier, group, article or order, from which the receipts
/// are booked.
class BestelAfboeken : public KivForm {
public:
    explicit BestelAfboeken(Context& ctx) : KivForm(ctx, {.caption = "Afboeken bestellingen", .sizeable = true})
    {
        KeyInput& supplier = keyInput(*this, Binding(pv_lev).like(lvpx::lv_cod),
                                      {.mainindex = lvpx::tag::code,
                                       .opzform = formNames::serlev,
                                       .filtform = formNames::filtlev,
                                       .nulllead = true});
        // A new supplier drops the chosen order, which may belong to the previous one. Trimming
        // and clearing come before requery(), because that reads the fields as they are.
        supplier.named("pv_lev").upper().always().onChange([this] {
            pv_lev = pv_lev.trimmed();
            pv_bst.clear();
            requery();
        });
        ComboBox& group = combo(Binding(pv_grc).like(f_grpx::gr_cod), groupChoices()).named("pv_grc");
        group.allowEmpty().always().onChange([this] { requery(); });
        KeyInput& article = keyInput(*this, Binding(pv_art).like(f_arpx::ar_cod),
                                     {.mainindex = f_arpx::tag::arcod,
                                      .tablegroep = Binding(pv_grc).like(f_grpx::gr_cod),
                                      .retgroep = true,
                                      .opzform = formNames::serart,
                                      .opzfilt = formNames::serart2,
                                      .filtform = formNames::filtart});
        // Queries when the field is left, not at each change, and trims first so that spaces do
        // not become part of the filter.
        article.named("pv_art").upper().always().onLeave([this] {
            pv_art = pv_art.trimmed();
            requery();
        });
        KeyInput& order = keyInput(
            *this, Binding(pv_bst).like(f_bshpx::bh_nr),
            {.mainindex = f_bshpx::tag::bhnr,
             .opzform = formNames::bestel_search,
             .filter = [this] { return pv_lev.isEmpty() ? db::Expr(true) : db::Expr(f_bshpx::bh_lev == pv_lev); },
             .nulllead = true});
        order.named("pv_bst").always().onChange([this] { requery(); });

        // The article and the balance are calculated from the row as it is drawn. The balance
        // comes from receiptBalance(), the same function that "Alles Aanduiden" uses in the bulk
        // dialog, so both show the same figure.
        m_list = &make<KivBrowse>(
            m_rows,
            GridColumns{
                GridColumn("BstNr", bd_nr),
                GridColumn("Artikel", [](const db::Row& line) { return Value(line[bd_grc] + " " + line[bd_art]); })
                    .width(28),
                GridColumn("Omschrijving", bd_oms).width(40), GridColumn("Fabricage code", bd_ref).width(18),
                GridColumn("Saldo", [](const db::Row& line) { return Value(receiptBalance(line)); }).like(bd_aant)});
        m_list->height(12).onRowChange([this] { showCurrent(); }).named("lijst");

        // Can only be clicked; from the keyboard, keyPress() opens the same dialog with Ctrl+PgUp.
        Button& manual = button("", [this] { manualLine(); });
        manual.icon("list-add").toolTip("manuele lijn toevoegen (CTRL- PgUp)").mouseOnly().named("manueel");

        setContent(Column{
            Fields{{"&Leverancier", supplier.described(lvpx::lv_nam)},
                   {"&Groepscode", group},
                   {"&Artikelcode", article},
                   {"&Bestelbon", order}},
            *m_list,
            Row{Fields{{"Prijs", display(m_price).named("prijs")},
                       {"Per", display(m_unit).named("per")},
                       {"Fabricage code", display(m_ref).named("ref")}},
                Fields{{"Besteld", display(m_ordered).named("besteld")},
                       {"Geleverd", display(m_received).named("geleverd")}},
                Fields{{"Lev", display(m_supplierName).width(30).named("lev")},
                       {"Referentie bestelbon", display(m_orderRef).named("bhref")}}},
            Buttons{button("&Afboeken", [this] { bulkReceipt(); }).named("afboeken"), manual},
        });
    }

protected:
    // Each start begins with four empty filters, and the list is read with those straight away.
    bool initvar() override
    {
        pv_lev.clear();
        pv_grc.clear();
        pv_art.clear();
        pv_bst.clear();
        requery();
        return true;
    }

    // True marks the key as handled. Every other key must go on to KivForm, or the form's usual
    // keys stop working.
    bool keyPress(const KeyStroke& key) override
    {
        if (key.isCtrl(Qt::Key_PageUp)) {
            manualLine();
            return true;
        }
        return KivForm::keyPress(key);
    }

private:
    // Used for the list and for the bulk dialog alike, so that the dialog works on the filters the
    // user sees.
    ReceiptSelection selection() const { return {.lev = pv_lev, .grc = pv_grc, .art = pv_art, .bst = pv_bst}; }

    // Replaces m_lines and m_rows together, since showCurrent() uses the grid's index in both. The
    // closing showCurrent() brings the fields below the list up to date without relying on the
    // grid to report a row change, for instance when the list is now empty.
    void requery()
    {
        m_lines = receiptLines(ctx, selection());
        m_rows.clear();
        for (const ReceiptLine& line : m_lines)
            m_rows.append(line.line);
        m_list->goTop();
        m_list->refreshgrid();
        showCurrent();
    }

    void showCurrent()
    {
        const int at = m_list->index();
        const db::Row& line = m_list->row();
        m_price = line[bd_prijs];
        m_unit = line[bd_ake];
        m_ref = line[bd_ref];
        m_ordered = line[bd_aant];
        m_received = line[bd_gelev];
        // An empty list, or an index outside m_lines, leaves both texts blank. With three lines,
        // only 0 to 2 are looked up. The supplier's name and the order's reference come from the
        // ReceiptLine because the row does not hold them.
        const bool known = at >= 0 && at < static_cast<int>(m_lines.size());
        m_supplierName = known ? m_lines[size_t(at)].supplierName : QString();
        m_orderRef = known ? m_lines[size_t(at)].orderReference : QString();
        refreshform();
    }

    void bulkReceipt()
    {
        forms().run(formNames::afbbst, FormArguments::with(selection()));
        // Read again however the dialog ended, because booked quantities change the balances and
        // possibly which lines are listed.
        requery();
    }

    // Needs supplier, group and article, because together they stand in for the order line that is
    // missing. The chosen order is not passed on: noOrder takes its place.
    void manualLine()
    {
        if (pv_lev.isEmpty() || pv_grc.isEmpty() || pv_art.isEmpty()) {
            ctx.prompt.tell("Er moet een leverancier, en artikel ingevuld zijn om een manuele lijn toe te voegen");
            return;
        }
        forms().run(formNames::afbart, {pv_lev, pv_grc, pv_art, QString(noOrder)});
    }

    QString pv_lev;
    QString pv_grc;
    QString pv_art;
    QString pv_bst;
    std::vector<ReceiptLine> m_lines;
    db::RowSet m_rows{table};
    KivBrowse* m_list = nullptr;
    Decimal m_price, m_ordered, m_received;
    QString m_unit, m_ref, m_supplierName, m_orderRef;
};

} // namespace

// The windows open each other by these names, so the bulk and manual dialogs must be registered
// along with the selection window.
void registerReceiptForms(FormRegistry& forms)
{
    forms.add<BestelAfboeken>(formNames::bestel_afboeken);
    forms.add<Afbbst>(formNames::afbbst);
    forms.add<Afbart>(formNames::afbart);
}

} // namespace orbelin
