#pragma once

#include "core/context.h"
#include "core/prompt.h"
#include "printing/print_cursor.h"

#include <QDate>

#include <memory>

// The margins of the invoiced sales: per document under the customer's agent, per history line under its article
// group, per document of one customer or of all, and the bare profit figures per customer and group. Sale and purchase
// come from the invoice history as the invoice counted them; the margin is the mark-up on the purchase price. A list
// that the user stopped through its `progress` has no rows.

namespace orbelin {

struct AgentMarginSelection {
    QDate sel_vandat;
    QDate sel_totdat;
    QString sel_agent; ///< empty: every customer
};

/// The columns of `OmzAgent` of the agents' margins, as the report `maragt` reads them.
struct AgentMarginColumns : printing::CursorColumns {
    Column Agent = text("Agent", 6);
    Column AgNaam = text("AgNaam", 30);
    Column Klant = text("Klant", 6);
    Column KlNaam = text("KlNaam", 30);
    Column TotVkp = number("TotVkp", 4);
    Column TotAkp = number("TotAkp", 4);
    Column Dok = text("Dok", 1);
    Column Factuur = text("Factuur", 8);
    Column Datum = date("Datum");
    Column Marge = number("Marge", 2);
    Column AgProMarge = number("AgProMarge", 2);
    Column AgJrOmzet = number("AgJrOmzet", 4);
};
const AgentMarginColumns& agentMarginColumns();

/// A row per invoice or credit note of the period whose article lines sell for anything, customers in the order of
/// their current agent, each customer's documents by date. The agent's columns stay empty when the agents do not know
/// the customer's agent; those customers come first, with the customers without an agent.
printing::PrintCursor agentMargins(Context& ctx, const AgentMarginSelection& selection, Progress* progress = nullptr);

struct ArticleMarginSelection {
    QDate sel_vandat;
    QDate sel_totdat;
    QString vangroep; ///< empty: every group
    QString totgroep; ///< empty with `vangroep` given: that group alone
};

/// The columns of `OmzAgent` of the articles' margins, as the reports `margroep` and `marart` read them.
struct ArticleMarginColumns : printing::CursorColumns {
    Column groep = text("groep", 3);
    Column GroepsOms = text("GroepsOms", 30);
    Column Klant = text("Klant", 6);
    Column KlNaam = text("KlNaam", 30);
    Column Vkp = number("Vkp", 4);
    Column Akp = number("Akp", 4);
    Column Dok = text("Dok", 1);
    Column Factuur = text("Factuur", 8);
    Column Datum = date("Datum");
    Column Marge = number("Marge", 2);
    Column Artikel = text("Artikel", 25);
    Column Oms = text("Oms", 50);
    Column Aantal = number("Aantal", 4);
    Column TotVkp = number("TotVkp", 4);
    Column TotAkp = number("TotAkp", 4);
};
const ArticleMarginColumns& articleMarginColumns();

/// The rows of `OmzAgent` of the articles' margins, kept compact: a row per history line, whose texts that many lines
/// share are held once, and whose values are made as they are read.
class ArticleMargins {
public:
    size_t size() const;
    bool isEmpty() const { return size() == 0; }
    /// The values of a row, in the order of articleMarginColumns().
    report::Values values(size_t row) const;
    /// Read by the column's name, as the layout reads it; throws std::logic_error for a column that it lacks.
    Value value(size_t row, const QString& column) const;
    QString text(size_t row, const QString& column) const { return value(row, column).text(); }
    Decimal number(size_t row, const QString& column) const { return value(row, column).number(); }
    /// For the report: read any number of times, while these rows live or after.
    report::Rows rows() const;

    struct Data;

private:
    friend ArticleMargins articleMargins(Context& ctx, ArticleMarginSelection selection, Progress* progress);
    std::shared_ptr<const Data> m_data;
};

/// A row per article line of the period that sells for anything, of the groups that the groups know: by group code,
/// article and date. The customer's name is that of the line's document, empty when the document is gone.
ArticleMargins articleMargins(Context& ctx, ArticleMarginSelection selection, Progress* progress = nullptr);

struct InvoiceMarginSelection {
    enum class Order { CustomerName = 1, CustomerCode = 2 };
    QDate sel_vandat;
    QDate sel_totdat;
    QString sel_klant; ///< empty: every customer
    Order order = Order::CustomerName;
};

/// The columns of `CrMarFactuur`, as the report `marfak` reads them.
struct InvoiceMarginColumns : printing::CursorColumns {
    Column Klant = text("Klant", 6);
    Column Naam = text("Naam", 30);
    Column Factuur = text("Factuur", 8);
    Column Datum = date("Datum");
    Column Akp = number("Akp", 4);
    Column Vkp = number("Vkp", 4);
    Column Marge = number("Marge", 2);
};
const InvoiceMarginColumns& invoiceMarginColumns();

/// A row per invoice or credit note of the period of a known customer, also one without lines or sales; every line
/// counts, text and programming lines too. By customer name and number, or by customer code and date.
printing::PrintCursor invoiceMargins(Context& ctx, const InvoiceMarginSelection& selection,
                                     Progress* progress = nullptr);

struct ProfitSelection {
    QDate sel_vandat;
    QDate sel_totdat;
    QString sel_klt; ///< empty: every customer
};

/// The columns of `CrWinst`, as the report `winst` reads them.
struct ProfitColumns : printing::CursorColumns {
    Column Klant = text("Klant", 6);
    Column Naam = text("Naam", 40);
    Column Groep = text("Groep", 3);
    Column Vkp = number("Vkp", 4);
    Column Akp = number("Akp", 4);
    Column Aant = number("Aant", 3);
};
const ProfitColumns& profitColumns();

/// A row per history line of the period with a group and an article, of a known customer: by customer and group, each
/// customer's lines by date. Both prices are per the line's price unit.
printing::PrintCursor profitFigures(Context& ctx, const ProfitSelection& selection, Progress* progress = nullptr);

} // namespace orbelin
