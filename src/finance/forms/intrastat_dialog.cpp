#include "finance/forms/intrastat_dialog.h"

#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/key_input.h"
#include "finance/form_names.h"
#include "platform/db/database.h"
#include "reference/form_names.h"
#include "reference/forms/choices.h"
#include "schema/codes.h"
#include "schema/ldpx.h"
#include "schema/stnc.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

namespace orbelin {

namespace {

/// The countries that have a VAT prefix, by name, shown in capitals.
Choices memberStates()
{
    // The user sees the name in capitals, while the line stores the VAT prefix ld_btw. Sorting on
    // the capitals keeps the order equal to what is shown, with the country code deciding between
    // equal names.
    return Choices([](Context& ctx) {
        using namespace ldpx;
        std::vector<Choice> rows;
        for (const db::Row& country :
             ctx.db.rows(db::Query(table).where(!db::isEmpty(ld_btw)).orderBy({upper(ld_oms), ld_cod})))
            rows.push_back({country[ld_oms].toUpper(), country[ld_btw]});
        return rows;
    });
}

} // namespace

// The parameter is moved into m_invoice, so m_valid has to be computed from the member. That works
// because m_invoice is declared before m_valid and is therefore initialised first.
IntrastatDialog::IntrastatDialog(Context& ctx, IntrastatInvoice invoice)
    : KivForm(ctx, {.caption = "Gegevens Intrastat", .modal = true, .closeBox = false}), m_invoice(std::move(invoice)),
      m_valid(!m_invoice.Cur_Typ.isEmpty())
{
    const bool purchase = m_invoice.flow == "A";
    const bool isInvoice = m_invoice.documentKind == codes::invoiceLetter;

    auto& grid = make<KivBrowseList>(
        m_lines.rows, GridColumns{GridColumn("Land", m_lines.herk), GridColumn("Vervoer", m_lines.vervoer),
                                  GridColumn("Aard", m_lines.aard), GridColumn("Code", m_lines.code),
                                  GridColumn("Omschrijving", m_lines.oms), GridColumn("Netto", m_lines.netto),
                                  GridColumn("Eenheden", m_lines.eenh), GridColumn("Faktuurwaarde", m_lines.fakw)});
    grid.named("lijnen").height(8).onRowChange([this, &grid] {
        // showLine() sets m_index before it moves the grid, so a row change caused by that move
        // ends here instead of calling showLine() again. An index below 0 means no row.
        if (grid.index() >= 0 && grid.index() != m_index)
            showLine(grid.index());
    });
    m_grid = &grid;

    ComboBox& country = combo(lineField(m_lines.herk), memberStates());
    country.named("land");
    m_country = &country;
    KeyInput& goods =
        keyInput(*this, lineField(m_lines.code), {.mainindex = stnc::tag::stnc_i1, .opzform = formNames::serintr});
    goods.upper().named("code");
    // The unit shown and the lock on the units box both depend on the goods code, so a new code
    // needs a redraw.
    goods.onChange([this] { refreshform(); });
    m_goods = &goods;
    DescriptionBox& goodsName = goods.description(stnc::st_oms, lineField(m_lines.oms));
    // The masks hold what the intrastat table can store.
    TextBox& units = text(lineField(m_lines.eenh)).mask("99999999.99");
    // Supplementary units can be typed only for a goods code that has a unit in the code table.
    units.named("eenh").editOnlyIf([this] { return !unitOfCode().isEmpty(); });
    TextBox& value = text(lineField(m_lines.fakw)).mask("999999999");
    value.named("fakw");

    Button& add = button("", [this] { newLine(); });
    add.icon("list-add").named("btNieuw").toolTip("Nieuw lijn toevoegen (CTRL - PgUp)").mouseOnly();
    Button& remove = button("", [this] { deleteLine(); });
    remove.icon("list-remove").named("btDtDel").toolTip("Schrap deze lijn (CTRL - DEL)").mouseOnly();
    Button& up = button("", [this] { moveBy(-1); });
    up.icon("go-up").named("btUp").toolTip("Eén lijn omhoog").mouseOnly();
    Button& down = button("", [this] { moveBy(1); });
    down.icon("go-down").named("btDown").toolTip("Eén lijn omlaag").mouseOnly();
    Button& confirm = button("OK", [this] { confirmLine(); });
    confirm.named("btOkLijn");

    Button& ok = okButton([this] { save(); });
    ok.setCaption("Ok");

    const QString number = m_invoice.NrFak.rounded(0).toString();
    setContent(Column{
        Fields{
            {purchase ? "Leverancier" : "Klant", display(Binding::holding(m_invoice.Lev)).width(6).named("lev"),
             display(Binding::holding(m_invoice.Naam)).width(30).named("naam")},
            {isInvoice ? "Faktuur nr." : "Kredietnota nr.", display(Binding::holding(number)).width(10).named("nr")},
            {"Netto faktuurwaarde",
             display(Binding::holding(shownNetValue(m_invoice))).mask("999999999").named("netto"),
             label("Negatieve factuur !!").named("negatief").showOnlyIf([this] {
                 return isNegativeInvoice(m_invoice);
             })},
        },
        Row{grid, Column{add, remove, up, down, Stretch()}},
        Fields{
            {"Land", country},
            {"Aard transactie", combo(lineField(m_lines.aard), choicesOf(m_invoice.TTrans)).named("aard")},
            {"Code goederen", goods, goodsName},
            {"Gewicht(kg)", text(lineField(m_lines.netto)).mask("99999999").named("netto_kg")},
            {"Aanv. eenh.", units, display([this] { return Value(unitOfCode()); }).width(10).named("eenheid")},
            {"Faktuurwaarde", value, confirm},
            {"Saldo",
             display([this] { return Value(intrastatBalance(m_invoice, m_lines)); }).mask("999999999").named("saldo")},
        },
        Buttons{ok, cancelButton()},
    });
}

/// Only the booking of an invoice knows what to split.
bool IntrastatDialog::initvar()
{
    return m_valid;
}

void IntrastatDialog::activated()
{
    // Only an empty list gets a first line, so a later activation leaves lines already entered
    // alone.
    if (m_lines.rows.isEmpty()) {
        m_lines.addLine();
        showLine(0);
        propose({}, false);
    }
}

bool IntrastatDialog::keyPress(const KeyStroke& key)
{
    // In both key branches writebuffer() goes first, and the action is dropped when it returns
    // false. The key counts as handled either way and does not reach the base form.
    if (key.is(Qt::Key_PageDown)) {
        if (writebuffer())
            save();
        return true;
    }
    if (key.isCtrl(Qt::Key_PageUp)) {
        if (writebuffer())
            newLine();
        return true;
    }
    if (key.isCtrl(Qt::Key_Delete)) {
        // No writebuffer() here, as the line being edited is the one to be thrown away.
        deleteLine();
        return true;
    }
    return KivForm::keyPress(key);
}

// Until activated() has run, m_index is -1 and the boxes still need a row to read, which m_blank
// provides. It is no part of m_lines and so is not stored. Do not keep the reference over an added
// or removed line.
db::Row& IntrastatDialog::line()
{
    return m_index >= 0 && m_index < m_lines.rows.size() ? m_lines.rows[m_index] : m_blank;
}

// The row is looked up at each read and write, not when the binding is made. The field is captured
// by reference and must live as long as the control, as the members of m_lines do.
Binding IntrastatDialog::lineField(const db::AnyField& field)
{
    return Binding([this, &field] { return line().value(field); },
                   [this, &field](const Value& value) { line().setValue(field, value); })
        .like(field);
}

QString IntrastatDialog::unitOfCode()
{
    // An empty code gives an empty unit without a query.
    const QString code = line().value(m_lines.code).text();
    return code.isEmpty() ? QString() : ctx.db.lookup(stnc::tag::stnc_i1, {code}, stnc::st_eenh);
}

bool IntrastatDialog::lineIsComplete()
{
    const std::optional<IntrastatRefusal> refusal = intrastatLineRefusal(m_lines, line());
    if (!refusal)
        return true;
    ctx.prompt.tell(refusal->message);
    // Compares the address of the field, so the refusal must point at the member of m_lines
    // itself. Any field other than the country sends the focus to the goods code.
    if (refusal->field == &m_lines.herk)
        m_country->setFocus();
    else
        m_goods->setFocus();
    return false;
}

void IntrastatDialog::newLine()
{
    if (!lineIsComplete())
        return;
    // Read the country before adding the line, because line() returns the new row once showLine()
    // has run.
    const QString country = line().value(m_lines.herk).text();
    m_lines.addLine();
    showLine(m_lines.rows.size() - 1);
    propose(country, false);
}

void IntrastatDialog::confirmLine()
{
    if (!lineIsComplete())
        return;
    const QString country = line().value(m_lines.herk).text();
    // Unlike newLine(), this steps to the next existing line and adds one only at the end. With
    // three lines and index 1 it goes to index 2. From index 2 it adds a fourth line and goes to
    // index 3.
    if (m_index + 1 >= m_lines.rows.size())
        m_lines.addLine();
    showLine(m_index + 1);
    propose(country, true);
}

void IntrastatDialog::deleteLine()
{
    if (m_lines.rows.isEmpty() || !ctx.prompt.ask("Wilt u zeker deze detaillijn schrappen"))
        return;
    m_lines.rows.remove(m_index);
    // The list keeps at least one line, so the boxes stay on a real row. Deleting index 2 of three
    // lines leaves two and selects index 1. Deleting the only line puts a new one at index 0.
    if (m_lines.rows.isEmpty())
        m_lines.addLine();
    showLine(std::min(m_index, m_lines.rows.size() - 1));
    m_country->setFocus();
}

// Moves the selection, not the line itself. A step past either end does nothing.
void IntrastatDialog::moveBy(int lines)
{
    const int target = m_index + lines;
    if (target >= 0 && target < m_lines.rows.size())
        showLine(target);
}

// Fills the row that line() returns, so showLine() must have selected it before.
void IntrastatDialog::propose(const QString& country, bool rounded)
{
    proposeIntrastatLine(m_invoice, m_lines, line(), country, rounded);
    refreshform();
    m_country->setFocus();
}

void IntrastatDialog::showLine(int index)
{
    // The index is set before the redraw, since the boxes find their row through it.
    m_index = index;
    m_grid->rows().setPosition(index);
    m_grid->refreshgrid();
    refreshform();
}

void IntrastatDialog::save()
{
    storeIntrastatLines(ctx, m_invoice, m_lines);
    // VarAfs is noted first, and this modal dialog is released before the asset form opens.
    const bool openCard = m_invoice.VarAfs;
    release();
    if (openCard)
        formsOf(ctx).open(formNames::afschr);
}

} // namespace orbelin
