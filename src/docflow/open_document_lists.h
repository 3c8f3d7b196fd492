#pragma once

#include "platform/db/query.h"

#include <QDate>
#include <QString>

namespace orbelin {

// The lists of documents of the sales chain that wait for something: order lines that the stock can now deliver,
// invoices and credit notes not yet booked, and the day's cash-on-delivery shipments. Each is one streamed read that
// writes nothing.

enum class BackOrderList { PerArticle = 1, PerCustomer = 2 };

struct BackOrderSelection {
    BackOrderList list = BackOrderList::PerArticle;
    /// Of the list per article; blank: all.
    QString group;
    QString article;
    /// Of the list per customer, six digits; blank: all.
    QString customer;
};

/// Every field of each open article line of an order not marked delivered, with its order header and its article,
/// whose balance the stock of the first warehouse covers. Each line is compared with the whole stock, not with what
/// the lines before it take. By group, article and customer, or by customer, group and article.
db::Query deliverableBackOrders(const BackOrderSelection& selection);

struct OpenInvoiceSelection {
    /// Six digits; blank: every customer.
    QString customer;
    /// Empty: every date.
    QDate date;
    /// Only the article lines without a selling price.
    bool withoutPrice = false;
};

/// Every field of the invoices and credit notes not yet booked, of each of their lines (a document without lines
/// gives one row with empty line fields), of the customer and of the currency: by customer name, customer, number,
/// kind, section and line.
db::Query openInvoices(const OpenInvoiceSelection& selection);

struct CashOnDeliverySelection {
    QDate date;
    /// Blank: every payment term.
    QString paymentTerm;
};

/// The same rows for the documents of one day, of one payment term or all: by number, kind, section and line.
db::Query cashOnDeliveryShipments(const CashOnDeliverySelection& selection);

} // namespace orbelin
