#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

// The order transfer file: the orders that an agent enters in his own dossier travel to the office as `orders.txt`,
// one fixed-width line of 636 characters per order line, the order's header repeated on each of its lines.

namespace orbelin::exchange {

/// Where the forms propose to keep the file: "orders" in the user's home.
QString defaultOrderFolder();
/// The file in a folder typed with or without a final separator.
QString orderTransferPath(const QString& folder);

struct OrderExportResult {
    /// Empty when the file was written and its orders marked sent.
    QString message;
    qint64 orders = 0;
    qint64 lines = 0;
    /// Where a waiting file that was never read now is, under a dated name; empty when there was none.
    QString keptAs;
    bool ok() const { return message.isEmpty(); }
};

/// "Exporteren orders": writes every order not sent yet, in number order, and marks them sent in one transaction
/// once the file is complete. A waiting file that holds orders is first renamed to a dated name.
OrderExportResult exportOrders(Context& ctx, const QString& folder);

struct OrderImportResult {
    QString message;
    /// The office's numbers of the new orders, in the order of the file.
    std::vector<QString> orders;
    qint64 lines = 0;
    /// The files read now; an empty one too.
    qint64 files = 0;
    /// Names the file that a run which died after its commit left behind, and says that it was only finished, its
    /// orders made then; empty when there was none.
    QString passedOver;
    bool ok() const { return message.isEmpty(); }
};

/// "Importeren orders": claims the file, creates its orders with their reservations and last prices in one
/// transaction that also records the file as read, and only then appends it to `histord.txt` and removes it. A claim
/// left by a run that never committed is read again; one that was committed is only finished. The same content sent
/// again is a new file, and is read.
OrderImportResult importOrders(Context& ctx, const QString& folder);

/// One line of the file as read, before it meets the dossier.
struct OrderTransferLine {
    QString agentOrder;
    QString customer, currency;
    QDate date;
    QString origin, madeBy;
    Decimal total;
    QString deliveryAddress, deliveryName, deliveryStreet, deliveryPostcode, deliveryTown;
    QString group, article, text, unit;
    Decimal price, discount, quantity;
    QString account, vat;
    Decimal deliveryDay, deliveryWeek, deliveryYear;
    Decimal purchasePrice, averagePrice, systemPrice, levy1;
    QString cableMode, reelFrom, reelOn;
    bool promotion = false;
    QString reference;
    Decimal levy2, levy3;
};

/// Reads one line; the message says which position holds what is not a number or a date. Positions beyond the end
/// of a short line are blank.
struct ParsedOrderLine {
    OrderTransferLine line;
    QString error;
};
ParsedOrderLine parseOrderLine(const QString& text, QDate today);
/// The line of the file, without its line end: texts at their width, numbers right-aligned with their decimals.
QString formatOrderLine(const OrderTransferLine& line);

} // namespace orbelin::exchange
