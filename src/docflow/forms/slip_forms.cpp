/*
 * Shows warehouse slips and open order lines, and starts the steps that turn one into the other.
 * The two balance lists take the quantities to deliver per order line and make slips from them;
 * the customer list can also go straight to delivery notes. The slip window then takes what was
 * really picked, with the reels used, and converts the slip into delivery notes. The windows edit
 * order lines of f_dopx in their grids, while the conversions themselves are functions called with
 * the context. After such a call the windows show their lines again, because the rows may have
 * changed underneath.
 */
#include "core/form_names.h"
#include "dataentry/forms/data_form.h"
#include "dataentry/forms/do_form.h"
#include "docflow/form_names.h"
#include "docflow/forms/document_actions.h"
#include "docflow/forms/register_forms.h"
#include "docflow/order_conversions.h"
#include "docflow/warehouse_slips.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "printing/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "schema/f_magpx.h"
#include "schema/klpx.h"
#include "ui/button.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"
#include "ui/label.h"

#include <QWidget>

namespace orbelin {

namespace {

using namespace f_dopx;

/// The article of an order line, or nothing.
std::optional<db::Row> articleOf(Context& ctx, const db::Row& line)
{
    // A line without an article code has no article, so the search is skipped; otherwise group and
    // article code together form the key.
    if (line[do_art].isEmpty())
        return std::nullopt;
    return ctx.db.find(f_arpx::tag::arcod, {line[do_grc], line[do_art]});
}

/// A figure of the article of the current line; 0 for an unknown article.
Binding articleFigure(Context& ctx, KivBrowse& lines, const db::NumberField& figure)
{
    // The article is looked up again whenever the binding is read, so the figure follows the
    // grid's current line. The field is captured by reference and must outlive the display; the
    // callers pass schema fields.
    return Binding([&ctx, &lines, &figure] {
               const std::optional<db::Row> article = articleOf(ctx, lines.row());
               return Value(article ? (*article)[figure] : Decimal());
           })
        .like(figure);
}

Binding orderReference(Context& ctx, KivBrowse& lines)
{
    // The customer's reference stands on the order header, which is found through the order number
    // of the current line.
    return Binding(
               [&ctx, &lines] { return Value(ctx.db.lookup(f_hopx::tag::code, {lines.row()[do_nr]}, f_hopx::ho_ref)); })
        .like(f_hopx::ho_ref);
}

// The text for the cable mode of a line: "C" is cut to length, "B" goes on a reel, and any other
// value shows as empty.
QString cableMode(const db::Row& line)
{
    if (line[do_wijze] == "C")
        return "Op coupe";
    if (line[do_wijze] == "B")
        return "Op bobijn";
    return {};
}

// The slip form

/// "Magazijnbons": the picking lists. The warehouse confirms per line what it took from each warehouse and from which
/// reel; "Maak leveringsbon" turns the slip into delivery notes, a delete gives its lines back to their orders.
class SlipForm : public KivDataForm {
public:
    explicit SlipForm(Context& ctx)
        : KivDataForm(ctx, {.caption = "Magazijnbons", .sizeable = true},
                      {.table = f_magpx::table,
                       .keys = {.bestandscode = "MAG", .nulllead = true},
                       .lookup = {.opzform = formNames::sermag},
                       .print = {.afdform = formNames::prtmag, .printdoc = true},
                       .rights = {.allowimportexport = false, .menunew = false, .menuprint = false}})
    {
        using namespace f_magpx;
        masterKey().mask("99999999");
        // The second quantity is open for input when the article has a second warehouse filled in,
        // and also when the line has no known article, as there is nothing then to rule it out.
        const auto mag2 = [this](const db::Row& line) {
            const std::optional<db::Row> article = articleOf(this->ctx, line);
            return !article || !(*article)[f_arpx::ar_magazijn2].isEmpty();
        };
        m_lines = &make<KivBrowse>(
            f_dopx::table,
            GridColumns{GridColumn("Groep", do_grc), GridColumn("Artikel", do_art).width(18),
                        GridColumn("Bob", do_bobijn), GridColumn("Saldo", do_aant), GridColumn("Geleverd", do_gelev),
                        GridColumn("Te leveren", do_nulev),
                        GridColumn("Leveren mag1", do_leveren).mask("9999999.99").allowinput().enterisdown(),
                        GridColumn("Leveren mag2", do_leveren2).mask("9999999.99").allowinput().editOnlyIf(mag2),
                        GridColumn("Van bobijn", do_vanbob).width(12).allowinput().onChange([](db::Row& line) {
                            // A typed reel goes through the same reelChosen() as one picked with
                            // F2, so both ways leave the line in the same state.
                            reelChosen(line);
                            return true;
                        }),
                        GridColumn("Op bobijn", do_opbob).width(12).allowinput()});
        m_lines->named("lines").height(12);
        KivBrowse& lines = *m_lines;
        Button& deliver = button("&Maak leveringsbon", [this] { makeDeliveryNote(); });
        // The button stays usable outside an edit, except when the slip table was empty as the
        // window opened; then it needs a slip in edit.
        deliver.always().editOnlyIf([this] { return !m_emptyAtOpening || status() == FormStatus::Edit; });
        setContent(Column{
            Fields{{"Magazijnbon", masterKey(),
                    label("DIRECTE LEVERING").showOnlyIf([this] { return record()[mg_direct]; })},
                   {"Klant", display(mg_klt), display(mg_naam)},
                   {"Datum", date(mg_dat)}},
            lines,
            Fields{{"", display(lines.field(do_oms))},
                   {"Voorraad", display(articleFigure(ctx, lines, f_arpx::ar_vor)), "Voorraad 2 ",
                    display(articleFigure(ctx, lines, f_arpx::ar_vor2)), "Ref klant",
                    display(orderReference(ctx, lines))}},
            Row{deliver, Stretch{}},
        });
    }

    bool nvDelete() override
    {
        // The empty table is tested first, so the user is not asked to confirm a delete when there
        // is no slip.
        if (editor().nvtableempty() || !confirmSlipDelete(ctx, record()))
            return false;
        return KivDataForm::nvDelete();
    }

protected:
    bool opening() override
    {
        // Taken once, before the base class opens the form, and not renewed when slips are added
        // or removed later.
        m_emptyAtOpening = !ctx.db.exists(db::Query(f_magpx::table));
        return KivDataForm::opening();
    }
    void requerydetail(bool /*force*/) override { showLines(); }
    void createdetail() override { showLines(); }
    void InitValues() override { record().set(f_magpx::mg_dat, ctx.clock.today()); }
    // Runs as the delete's own update step: the slip number is read from the record, and the order
    // lines go back to their orders.
    void nvUpdDel(bool /*nomessage*/) override { giveSlipLinesBack(ctx, record()[f_magpx::mg_code]); }

    bool keyPress(const KeyStroke& key) override
    {
        // The order of the tests matters: chooseReel() opens a window, so it may run only for F2
        // with the grid in focus. When it returns false the key goes on to the base class.
        if (key.is(Qt::Key_F2) && m_lines->hasFocus() && chooseReel())
            return true;
        return KivDataForm::keyPress(key);
    }

private:
    void showLines()
    {
        const QString slip = record()[f_magpx::mg_code];
        // Without a slip number the filter gets the character with code 1 as its key, so that the
        // grid is not filtered on an empty key. A new slip without a number therefore does not
        // pick up lines that have none either.
        m_lines->setfilterkey(f_dopx::tag::magbon, {slip.isEmpty() ? QString(QChar(1)) : slip});
    }

    /// F2 in "Van bobijn" of a reel article, or in "Op bobijn" of a cable delivered on a reel.
    bool chooseReel()
    {
        db::Row* line = m_lines->current();
        if (!line)
            return false;
        // The column is recognised by its caption, so these texts have to stay equal to those of
        // the grid columns in the constructor; a changed caption there would stop F2 from working
        // in that column.
        const QString caption = m_lines->column(m_lines->activeColumn()).caption();
        QString chooser;
        if (caption == "Van bobijn" && (*line)[do_bobijn])
            chooser = formNames::bobmag;
        else if (caption == "Op bobijn" && (*line)[do_wijze] == "B")
            chooser = formNames::bobleeg;
        else
            return false;
        // The chooser writes into a copy. When the user cancels, the copy is dropped and the line
        // in the grid is untouched; on OK saveReels() stores it and the grid is refreshed.
        db::Row chosen = *line;
        if (forms().run(chooser, FormArguments::with(&chosen, {chosen[do_leveren]})).accepted) {
            // As when the cell is left.
            if (chooser == formNames::bobmag)
                reelChosen(chosen);
            saveReels(ctx, chosen);
            m_lines->refreshgrid();
            refreshform();
        }
        // F2 counts as handled even when the chooser was cancelled, which keeps the base class
        // from acting on the same key.
        return true;
    }

    void makeDeliveryNote()
    {
        // Quantities still in the edit buffer have to be written first, because MaakLvb gets just
        // the slip number and not the values on screen. If writing fails, no note is made.
        if (!writebuffer())
            return;
        // Remembered before the conversion, since it is needed twice: to tell MaakLvb that this
        // window already holds the lock on the slip, and afterwards to end the edit.
        const bool editing = status() == FormStatus::Edit;
        const std::optional<QStringList> notes =
            MaakLvb(ctx, record()[f_magpx::mg_code],
                    {.slipLockedByCaller = editing, .print = printWith(ctx, formNames::prtlvb)});
        // No value and an empty list are different results. Without a value the slip stays on
        // screen as it was; with an empty list the window still moves on to the last slip, but
        // opens no delivery note.
        if (!notes)
            return;
        tellMade(ctx, "Leveringsbon", "Leveringsbons", *notes);
        // The slip is gone: the edit ends, and the form shows the last slip.
        if (editing)
            editor().discardChanges();
        editor().showLast();
        refreshform();
        // The note just made is what the user goes on with.
        if (!notes->isEmpty() && forms().isRegistered(formNames::levbon))
            DoForm(ctx, formNames::levbon, notes->back());
    }

    KivBrowse* m_lines = nullptr;
    bool m_emptyAtOpening = false;
};

// The open-order balance lists

/// What both balance lists share: the order lines with their quantities to deliver now and write-off ticks, the
/// fields of the current line, and the buttons.
class BalanceList : public KivForm {
protected:
    BalanceList(Context& ctx, const QString& caption) : KivForm(ctx, {.caption = caption, .sizeable = true}) {}

    GridColumn deliverColumn()
    {
        // The check lets 0 and 2.5 through and refuses -1.
        return GridColumn("Leveren", do_nulev).allowinput().enterisdown().onChange([](db::Row& line) {
            return line[do_nulev] >= 0;
        });
    }
    static GridColumn supplierReference(Context& ctx)
    {
        return GridColumn("Ref leverancier",
                          [&ctx](const db::Row& line) {
                              // Looked up per line shown, not just for the current one; a line
                              // without a known article shows an empty reference.
                              const std::optional<db::Row> article = articleOf(ctx, line);
                              return Value(article ? (*article)[f_arpx::ar_fabcode] : QString());
                          })
            .like(f_arpx::ar_fabcode)
            .width(15);
    }

    /// The fields under the list for its current line.
    Item lineFields(KivBrowse& lines, bool withCustomer)
    {
        // The customer's name is added for the list of every customer; in the list per customer
        // the name already stands beside the lines.
        std::vector<Labelled> fields;
        if (withCustomer)
            fields.push_back(
                {"Klant", display(Binding([this, &lines] {
                                      return Value(ctx.db.lookup(klpx::tag::code, {lines.row()[do_klt]}, klpx::kl_nam));
                                  }).like(klpx::kl_nam))});
        fields.push_back({"Referentie", display(orderReference(ctx, lines))});
        fields.push_back({"", display(lines.field(do_oms))});
        fields.push_back({"Voorraad", display(articleFigure(ctx, lines, f_arpx::ar_vor)), "Voorraad 2",
                          display(articleFigure(ctx, lines, f_arpx::ar_vor2)), "Lev bestelling",
                          display(articleFigure(ctx, lines, f_arpx::ar_ilb))});
        fields.push_back({"",
                          check("Bobijnartikel", Binding([this, &lines] {
                                                     // A line without a known article shows an unticked
                                                     // box. The box is read-only because its value comes
                                                     // from the article, not from the order line.
                                                     const std::optional<db::Row> article = articleOf(ctx, lines.row());
                                                     return Value(article && (*article)[f_arpx::ar_bobijn]);
                                                 }).like(f_arpx::ar_bobijn))
                              .readOnly(),
                          display(Binding([&lines] { return Value(cableMode(lines.row())); })).width(10)});
        fields.push_back({"Voorziene leveringstermijn", display(lines.field(do_levdd)), display(lines.field(do_levww)),
                          display(lines.field(do_levjj))});
        return Fields(std::move(fields));
    }

    /// The slips of the typed quantities, each printed once.
    void makeSlipsOf(const QString& customer) { makeSlips(ctx, customer, printWith(ctx, formNames::prtmag)); }
    // The call takes no customer, so the clearing is not narrowed to the customer shown.
    void clearInput() { clearPendingDeliveries(ctx); }
};

/// "Saldolijst klanten": the customers with orders beside the open lines of the one chosen.
class CustomerBalances : public BalanceList {
public:
    explicit CustomerBalances(Context& ctx) : BalanceList(ctx, "Saldolijst klanten")
    {
        using namespace klpx;
        // The heading doubles as a display of the search text: after typing "jan" it reads "Klant
        // <jan>", and with nothing typed just "Klant".
        m_customers = &make<KivBrowse>(
            m_customerRows, GridColumns{GridColumn("Klant", m_name).createindex().width(18).captionFrom([this] {
                const QString typed = m_customers->zoekstr();
                return typed.isEmpty() ? QString("Klant") : "Klant <" + typed + ">";
            })});
        m_customers->tabLeaves().onRowChange([this] { customerChosen(); }).named("klanten").height(16);
        // The open lines take the room; the customers need only their names.
        QWidget* customers = m_customers->widget();
        // The limit is counted in average characters of the widget's own font, so it grows along
        // with a larger font.
        customers->setMaximumWidth(customers->fontMetrics().averageCharWidth() * 34);
        // The first column runs on the customer index and is grouped by m_customer, the same code
        // that showCustomer() uses as filter key. The group is read through a function, so it
        // follows a change of customer.
        m_lines = &make<KivBrowse>(
            f_dopx::table,
            GridColumns{GridColumn("Order", do_nr, f_dopx::tag::klant).groep([this] { return m_customer; }),
                        GridColumn("Artikel", do_art).createindex().width(15),
                        GridColumn("Omschrijving", do_oms).createindex().width(35), GridColumn("Saldo", do_aant),
                        deliverColumn(), GridColumn("AN", do_afboek).allowinput(), supplierReference(ctx)});
        m_lines->setbackcolor().onRowChange([this] { lineChanged(); }).named("lijnen").height(16);
        KivBrowse& lines = *m_lines;
        setContent(Column{
            Row{*m_customers, lines},
            lineFields(lines, false),
            Buttons{button("Maak magbon", [this] { makeCustomerSlips(); }),
                    button("Annuleren", [this] { clearInput(), showCustomer(); }).asCancel(),
                    button("Maak levbon", [this] { deliver(); }),
                    button("", [this] { openIfThere(this->ctx, "order_open_print", {}); })
                        .icon("document-print")
                        .toolTip("Afdrukken saldolijst"),
                    button("Sluiten", [this] { close(); })},
        });
    }

protected:
    bool initvar() override
    {
        using namespace f_hopx;
        // The customers come from the order headers, so one without orders is not listed, and
        // three orders of one customer give one row. The left join keeps a code that has no
        // customer record; its row then has no name. Orders with an empty customer code give a row
        // of their own.
        const auto query = db::Query(f_hopx::table)
                               .leftJoin(klpx::table, klpx::kl_cod == ho_klt)
                               .select({ho_klt, klpx::kl_opv})
                               .distinct()
                               .orderBy({db::Expr(ho_klt)});
        for (const db::Record& customer : ctx.db.records(query))
            m_customerRows.append()
                .setValue(m_code, customer.value(ho_klt))
                .setValue(m_name, customer.value(klpx::kl_opv));
        m_customers->refreshgrid();
        m_customers->goTop();
        // Called directly, so that the lines of the first customer are there at opening without
        // waiting for a change of row.
        customerChosen();
        return true;
    }

private:
    void customerChosen()
    {
        const QString code = chosenCode();
        // The row of orders without customer keeps the list as it was.
        if (code.isEmpty())
            return;
        m_customer = code;
        showCustomer();
    }
    void showCustomer()
    {
        // As long as no customer has been chosen, the key is the character with code 1 instead of
        // an empty one, as in the slip window.
        m_lines->setfilterkey(f_dopx::tag::klant, {m_customer.isEmpty() ? QString(QChar(1)) : m_customer});
        refreshform();
    }
    void lineChanged() { setCaption("Openstaande klantorders <" + m_lines->zoekstr() + ">"); }
    /// The code of the customer row chosen; empty on the row of orders without customer.
    QString chosenCode() const
    {
        const db::Row* row = m_customers->current();
        return row ? row->value(m_code).text() : QString();
    }
    void makeCustomerSlips()
    {
        // An empty code must not reach makeSlipsOf(), because the list of every customer passes
        // exactly that to make slips without naming a customer.
        if (!chosenCode().isEmpty())
            makeSlipsOf(chosenCode());
        showCustomer();
    }
    void deliver()
    {
        const QString code = chosenCode();
        // On the row without customer the call gets no value at all instead of an empty code, so
        // OrderVzn can tell the two apart.
        OrderVzn(ctx, code.isEmpty() ? std::nullopt : std::optional<QString>(code), printWith(ctx, formNames::prtlvb));
        showCustomer();
    }

    // The fields are made from the table and the row set needs it complete, so this order of
    // declaration has to stay.
    db::WorkTable m_table{"sqlKltOrd"};
    const db::AnyField& m_name = m_table.add("kl_opv", ValueType::Text, 30);
    const db::AnyField& m_code = m_table.add("kl_cod", ValueType::Text, 6);
    db::RowSet m_customerRows{m_table.table()};
    KivBrowse* m_customers = nullptr;
    KivBrowse* m_lines = nullptr;
    // The customer whose lines are shown. It keeps the last non-empty code: going from customer
    // 000012 to the row without customer leaves it at 000012, while chosenCode() is then empty.
    QString m_customer;
};

/// "Saldolijst": the open order lines of every customer, by text.
class AllBalances : public BalanceList {
public:
    explicit AllBalances(Context& ctx) : BalanceList(ctx, "Saldolijst")
    {
        m_lines = &make<KivBrowse>(f_dopx::table,
                                   GridColumns{GridColumn("Order", do_nr, f_dopx::tag::code),
                                               GridColumn("Artikel", do_art, f_dopx::tag::art), supplierReference(ctx),
                                               GridColumn("Omschrijving", do_oms, f_dopx::tag::oms).width(35),
                                               GridColumn("B", do_temp).allowinput(), GridColumn("Saldo", do_aant),
                                               deliverColumn(), GridColumn("AN", do_afboek).allowinput()});
        m_lines->setbackcolor().named("lijnen").height(18);
        // A line is listed while both codes are empty; as soon as one of them is filled it drops
        // out, which is why the buttons show the list again from the top.
        m_lines->setTableFilter(do_afboekcode == "" && do_magnr == "");
        KivBrowse& lines = *m_lines;
        setContent(Column{
            lines,
            lineFields(lines, true),
            Buttons{button("Maak bons", [this] { makeSlipsOf({}), showFirst(); }),
                    button("Annuleren", [this] { clearInput(), showFirst(); }).asCancel(),
                    button("", [this] { openIfThere(this->ctx, "prtsal", {}); })
                        .icon("document-print")
                        .toolTip("Afdrukken saldolijst"),
                    button("Sluiten", [this] { close(); })},
        });
    }

protected:
    bool initvar() override
    {
        // The lines come in the order of their text, where typing searches.
        m_lines->activateColumn(descriptionColumn);
        return true;
    }

private:
    // Counted from 0 in the grid's columns: "Order" 0, "Artikel" 1, "Ref leverancier" 2,
    // "Omschrijving" 3. A column put in before it means raising this number.
    static constexpr int descriptionColumn = 3;

    // The current line may have left the list after slips were made, so the list goes to its first
    // line before the grid and the fields under it are read again.
    void showFirst()
    {
        m_lines->goTop();
        m_lines->refreshgrid();
        refreshform();
    }

    KivBrowse* m_lines = nullptr;
};

} // namespace

void registerSlipForms(FormRegistry& forms)
{
    forms.add<SlipForm>(formNames::magbon);
    forms.add<CustomerBalances>(formNames::conordklt);
    forms.add<AllBalances>(formNames::conorders);
}

} // namespace orbelin
