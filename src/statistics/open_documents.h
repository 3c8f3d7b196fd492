#pragma once

#include "platform/db/query.h"

#include <QDate>
#include <QString>

// What is still open in the sales chain: delivery-note lines not yet invoiced, order lines not yet delivered, and a
// customer's orders. Each list is one streamed read over left joins, so that a line whose customer, currency or
// article is gone still prints; none writes anything.

namespace orbelin {

struct OpenNoteSelection {
    /// Six digits; blank: every customer.
    QString customer;
    /// Only the lines with a description and without a selling price.
    bool withoutPrice = false;
    /// The invoicing frequency "W" (daily), "H" (weekly, which takes the daily customers too) or "M" (every
    /// customer); blank: no frequency test.
    QString frequency = "M";
};

/// Every field of each quantity line of a delivery note not marked delivered, with the note, the customer and the
/// currency: by customer name, customer, note, section and line.
db::Query openDeliveryNoteLines(const OpenNoteSelection& selection);

struct OpenOrderSelection {
    /// Six digits; blank: every customer.
    QString customer;
    /// The order is dated at least so many days before `today`; 0 takes every order dated today or earlier.
    int days = 0;
    /// Only the direct deliveries.
    bool directOnly = false;
    QDate today;
};

/// The open lines (no closing code) of the orders not marked delivered, with the customer's address, the order, the
/// currency's abbreviation and the article's stock figures: by customer name, customer, order, section and line.
db::Query openOrderLines(const OpenOrderSelection& selection);

/// Every field of each order line that is on no warehouse slip and not closed, of an order not marked delivered, with
/// its order header: by group, article and description.
db::Query orderBalanceLines();

/// Every field of the customer's orders and of their lines, with the currency: by order, section and line.
db::Query customerOrders(const QString& customer);

} // namespace orbelin
