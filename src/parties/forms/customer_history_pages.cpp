// What the customer bought: the turnover table of the tab "Lobrak" and the tab "Historiek".

#include "parties/customer_history.h"
#include "parties/forms/customer_form.h"
#include "schema/f_fhpx.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "ui/combo_box.h"
#include "ui/grid/grid.h"
#include "ui/label.h"
#include "ui/pages.h"
#include "ui/text_box.h"
#include "ui/value_boxes.h"

namespace orbelin {

using namespace klpx;

// Serves one row of the turnover table from m_turnover, which is read for the whole customer at
// once. The table has 25 cells that call this, so a read takes place only when the record's kl_cod
// differs from m_turnoverOf. An m_turnoverOf that has been reset differs from any code, the empty
// one included, and so forces a read. The row must exist in the table.
const TurnoverYear& KivKlanten::turnoverOf(int row)
{
    const QString customer = record()[kl_cod];
    if (m_turnoverOf != customer) {
        m_turnover = orbelin::turnoverTable(ctx, customer);
        // The code is noted after the read: if the read throws, the old code still belongs to the
        // old table and the next call tries again.
        m_turnoverOf = customer;
    }
    return m_turnover.at(row);
}

/// The current year and the four before it, in invoices and credit notes.
Item KivKlanten::turnoverTable()
{
    std::vector<std::vector<Item>> rows{{label("KALENDERJAAR"), label("TOTAAL").alignRight(),
                                         label("FACTUREN").alignRight(), label("CREDITNOTAS").alignRight(),
                                         label("% CN").alignRight()}};
    // Row 0 gives the controls numbered 1, such as lblJaar1 and omzet1, and row 4 those numbered
    // 5.
    for (int row = 0; row < 5; ++row) {
        const QString n = QString::number(row + 1);
        // The bindings are called after this loop has moved on, so they hold row and figure by
        // value; n can be a reference because the name is put together at once.
        const auto amount = [this, row, &n](Decimal TurnoverYear::*figure, const QString& name) -> Item {
            return display(Binding([this, row, figure] { return Value(turnoverOf(row).*figure); }).like(hipx::hi_zcf))
                .named(name + n);
        };
        rows.push_back({label("Omzet huidig jaar").named("lblJaar" + n).captionFrom([this, row] {
                            return QString::number(turnoverOf(row).year);
                        }),
                        amount(&TurnoverYear::total, "omzet"), amount(&TurnoverYear::invoices, "fak"),
                        amount(&TurnoverYear::creditNotes, "cn"),
                        display(Binding([this, row] { return Value(turnoverOf(row).creditShare); }).like(hipx::hi_rvn2))
                            .named("percent" + n)});
    }
    return Cells(std::move(rows));
}

// Takes the lines and their total from one call, so that the grid and the label below it belong to
// the same customer, document and filter. A blank customer code skips the query and leaves an
// empty row set with total 0.
void KivKlanten::load_historiek()
{
    if (!m_switches.show_tab_historiek)
        return;
    const QString customer = record()[kl_cod];
    SalesHistory history = customer.trimmed().isEmpty()
                               ? SalesHistory{db::RowSet(f_fhpx::table), 0}
                               : salesHistory(ctx, {customer, sel_factuur, sel_historiek_filter});
    m_history = std::move(history.lines);
    m_historyTotal = history.total;
    refreshform();
}

Page& KivKlanten::historyPage()
{
    using namespace f_fhpx;
    KivBrowse& lines = make<KivBrowse>(m_history, GridColumns{{"", fh_dok},
                                                              {"FakNr", fh_nrf},
                                                              {"Datum", fh_dat},
                                                              {"Artikel", fh_art},
                                                              {"Omschrijving", fh_oms},
                                                              {"Aantal", fh_aan},
                                                              {"Per", fh_ehc},
                                                              GridColumn("Prijs in euro", [](const db::Row& line) {
                                                                  return historyLinePrice(line);
                                                              }).like(fh_bedbf)});
    lines.headerclick_sort().named("brwVerkoop");

    const Choices documents([this](Context&) {
        std::vector<Choice> choices;
        // A document "F123" of 5 March 2024 is shown as "F123   05.03.24", while the value that
        // reaches sel_factuur is "F123" alone.
        for (const HistoryDocument& document : historyDocuments(ctx, record()[kl_cod]))
            choices.push_back({document.document + "   " + document.date.toString("dd.MM.yy"), document.document});
        return choices;
    });
    // The documents belong to one customer, so the list hangs on kl_cod and follows the record.
    ComboBox& chooser = combo(sel_factuur, documents.dependingOn([this] { return Value(record()[kl_cod]); }))
                            .allowEmpty()
                            .always()
                            .width(22)
                            .named("cbxFactuur");
    chooser.onChange([this] { load_historiek(); }).onLeave([this] { load_historiek(); });
    TextBox& filter = text(sel_historiek_filter).always().width(30).named("sel_historiek_filter");
    filter.onChange([this] { load_historiek(); });
    Label& total = label("Totaal: 0.00").named("lbTotaal").captionFrom([this] {
        return "Totaal: " + m_historyTotal.toString(2).trimmed();
    });
    return page("&Historiek", Column{Row{Fields{{"&Factuur", chooser, "Fi&lter", filter}}, Stretch()}, lines, total});
}

} // namespace orbelin
