#pragma once

#include "core/context.h"
#include "platform/db/row_set.h"
#include "platform/db/table.h"

#include <QDate>

namespace orbelin {

// What the sales staff look up of one customer while he waits: every line that he was ever quoted, and what became of
// his orders (delivered, invoiced, still open). Both are read-only.

/// The lines quoted to a customer, one row per quote line, text lines included: `CrOfferte`.
class QuoteConsultation {
public:
    QuoteConsultation();
    QuoteConsultation(const QuoteConsultation&) = delete;

    /// Replaces the rows by those of the customer, in quote-number and line order, in one read by the customer's
    /// index on the quote headers. A blank customer leaves the list empty.
    void fill(Context& ctx, const QString& customer);

    db::RowSet& rows() { return m_rows; }
    const db::Table& table() const { return m_table.table(); }

    db::WorkTable m_table{"CrOfferte"};
    const db::AnyField& Groep = m_table.add("Groep", ValueType::Text, 3);
    const db::AnyField& Art = m_table.add("Art", ValueType::Text, 25);
    /// The description in capitals.
    const db::AnyField& Oms = m_table.add("Oms", ValueType::Text, 80);
    /// The unit price before the line discount.
    const db::AnyField& Vkp = m_table.add("Vkp", ValueType::Number, 14, 4);
    const db::AnyField& Kort = m_table.add("Kort", ValueType::Number, 5, 2);
    /// The abbreviation of the quote's currency; blank when the currency is unknown.
    const db::AnyField& Munt = m_table.add("Munt", ValueType::Text, 3);
    const db::AnyField& Offerte = m_table.add("Offerte", ValueType::Text, 8);

private:
    db::RowSet m_rows{m_table.table()};
};

/// The price of a quote row less its discount, to 5 decimals.
Decimal quoteNetPrice(const Decimal& price, const Decimal& discount);

/// Which part of a customer's orders the follow-up shows.
struct FollowUpSelection {
    QString customer;
    /// Blank: every group.
    QString group;
    /// Applies only together with a group; compared with the trimmed code, exactly.
    QString article;
    /// The first day shown; an empty date shows everything.
    QDate from;
};

/// The follow-up of a customer's orders: a row per delivery-note or invoice line of the order history, and a row per
/// order line that is still open: `CrOrders`.
class OrderFollowUp {
public:
    OrderFollowUp();
    OrderFollowUp(const OrderFollowUp&) = delete;

    /// Replaces the rows, in one read: the history from the start date on by the customer-and-date index, and the
    /// open lines of the customer's orders dated from the start date on by the customer index of the orders. The rows
    /// stand in the order of order, group, article and delivery note; of rows with equal keys the history comes
    /// first, the history by date and the open lines by order, section and line.
    void fill(Context& ctx, const FollowUpSelection& selection);

    db::RowSet& rows() { return m_rows; }
    const db::Table& table() const { return m_table.table(); }
    /// Whether a row carries a delivery note or an invoice: a delivery, not a back order.
    bool isDelivery(const db::Row& row) const;

    db::WorkTable m_table{"CrOrders"};
    const db::AnyField& Order = m_table.add("Order", ValueType::Text, 8);
    const db::AnyField& Datum = m_table.add("Datum", ValueType::Date);
    const db::AnyField& Ref = m_table.add("Ref", ValueType::Text, 50);
    const db::AnyField& Groep = m_table.add("Groep", ValueType::Text, 3);
    const db::AnyField& Art = m_table.add("Art", ValueType::Text, 25);
    const db::AnyField& Oms = m_table.add("Oms", ValueType::Text, 80);
    /// What a history row delivered or invoiced; the ordered quantity of an open line.
    const db::AnyField& Aantal = m_table.add("Aantal", ValueType::Number, 13, 3);
    /// The quantity still to deliver of an open line; 0 on history rows.
    const db::AnyField& Saldo = m_table.add("Saldo", ValueType::Number, 13, 3);
    const db::AnyField& Levbon = m_table.add("Levbon", ValueType::Text, 8);
    const db::AnyField& Factuur = m_table.add("Factuur", ValueType::Text, 8);
    const db::AnyField& Magbon = m_table.add("Magbon", ValueType::Text, 8);

private:
    db::RowSet m_rows{m_table.table()};
};

/// The stock figures of an article as the follow-up shows them, in whole numbers: the first warehouse with "+" and
/// the second when that holds any ("12+3"), what is on order at suppliers and what customer orders reserve. All 0 for
/// an unknown article or a text line.
struct StockPosition {
    QString stock = "0";
    Decimal onOrder;
    Decimal reserved;
};
StockPosition stockPosition(Context& ctx, const QString& group, const QString& article);

} // namespace orbelin
