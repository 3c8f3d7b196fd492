#pragma once

#include "core/context.h"
#include "platform/db/query.h"
#include "platform/db/row.h"
#include "platform/values/decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace orbelin {

// Goods that come in from a supplier, booked against the open lines of the purchase orders or, without an order, as
// a manual line. Each order line is booked in one transaction of its own under the order's edit lock: its stock, the
// movement log, the average purchase price, the supplier's last price, the order's booked mark and the line itself
// commit together, and a line that changed since the list was read is left as it is and named.

/// What the receipt list shows: empty parts do not restrict.
struct ReceiptSelection {
    QString lev; ///< supplier of the order
    QString grc; ///< article group
    QString art; ///< article code
    QString bst; ///< order number
};

/// One row of the receipt list (`vwafbbst`): an open order line as it was read, with its order's fields.
struct ReceiptLine {
    db::Row line; ///< `f_bsdpx`
    QString supplier;
    QString supplierName;
    QString orderReference;
    QString currency;

    /// What is still to come: ordered less received, as the list shows it.
    Decimal saldo() const;
};

/// What is still to come of an order line (`f_bsdpx`): ordered less received, as the receipt lists show it.
Decimal receiptBalance(const db::Row& line);

/// The open order lines of the selection, by order number and line: the join of `f_bsdpx` and `f_bshpx`.
db::Query receiptListQuery(const ReceiptSelection& selection);
std::vector<ReceiptLine> receiptLines(Context& ctx, const ReceiptSelection& selection);

/// What the user typed on one row of the bulk receipt.
struct ReceiptEntry {
    Decimal mag1;            ///< into the first warehouse
    Decimal mag2;            ///< into the second warehouse
    bool cancelRest = false; ///< "AN": the rest of the line is not coming
    /// Whether the row is booked at all.
    bool isEmpty() const { return (mag1 + mag2).isZero() && !cancelRest; }
};

struct ReceiptOutcome {
    enum Kind {
        Booked,
        NothingToBook, ///< no quantity and no "AN"
        Changed,       ///< received, closed, changed or deleted since the list was read
        OrderInUse,    ///< the order is being edited, or another receipt books on it now
        NotBooked,     ///< the user gave up, or the order or its currency rate is missing
    };
    Kind kind = Booked;
    /// For a line that was not booked: which, and why.
    QString message;
};

/// Books one row of the list. `read` is the line as the list read it; it is re-read under the order's edit lock and
/// booked only when it is still as it was.
ReceiptOutcome receiveOrderLine(Context& ctx, const db::Row& read, const ReceiptEntry& entry);

/// The bulk receipt: every row with something to book, in the list's order, each in its transaction. What was booked
/// stays booked when a later line fails. Returns the messages of the lines left unbooked.
QStringList receiveOrderLines(Context& ctx, const std::vector<ReceiptLine>& lines,
                              const std::vector<ReceiptEntry>& entries);

/// "Annuleren" of the bulk receipt: the "AN" marks are stored on their open lines, to be cancelled by the next "OK".
void keepCancelMarks(Context& ctx, const std::vector<ReceiptLine>& lines, const std::vector<ReceiptEntry>& entries);

/// The weighted average purchase price after `received` came in at `price` onto `stock`: nothing received leaves it,
/// and a receipt that brings the stock to 0 takes the price.
Decimal averagePurchasePrice(const Decimal& stock, const Decimal& average, const Decimal& received,
                             const Decimal& price);

/// What the manual receipt shows when it opens, for a supplier and an article.
struct ManualReceiptStart {
    QString description;  ///< the article's, or "Manuele lijn"
    Decimal price;        ///< the supplier's gross price, or 0
    Decimal discount;     ///< the supplier's discount, or 0
    Decimal sellingPrice; ///< V: the net price plus the article's margin, in whole units
    Decimal meanGross;    ///< `ar_vkp`
    Decimal meanNet;      ///< `ar_akp`
};
ManualReceiptStart manualReceiptStart(Context& ctx, const QString& lev, const QString& grc, const QString& art);

/// A row of the manual receipt's comparison: gross price, discount and the net price in whole units.
struct PriceComparison {
    Decimal gross;
    Decimal discount;
    Decimal net;
};
/// "Nu": what the supplier's record holds, as `manualReceiptStart` read it.
PriceComparison currentSupplierPrice(const ManualReceiptStart& start);
/// "Nieuw": the price typed in `currency`, converted into the standard currency at today's rate, with its discount.
/// Nothing of it is stored.
PriceComparison receiptPrice(Context& ctx, const QString& currency, const Decimal& price, const Decimal& discount);

/// Whether the line's article may be booked into the second warehouse: one that has a place there, or one that is not
/// found.
bool takesSecondWarehouse(Context& ctx, const QString& grc, const QString& art);

/// Goods of a supplier booked without an order line: stock rises, the quantity on order stays.
struct ManualReceipt {
    QString lev;
    QString grc;
    QString art;
    Decimal quantity;
    Decimal sellingPrice;
    QString pj;
};
/// False when the user gave up on an article in use; then nothing was written.
bool receiveManually(Context& ctx, const ManualReceipt& receipt);

} // namespace orbelin
