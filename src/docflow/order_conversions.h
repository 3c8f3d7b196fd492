#pragma once

#include "docflow/flow_support.h"

#include <optional>

// A quote becomes an order, and an order goes on a warehouse slip, on delivery notes or straight on an invoice. Each
// conversion asks first, then locks and reads its source again and writes in one transaction; it prints after that.

namespace orbelin {

/// The order made of a quote, which is left as it is. Empty when nothing was made.
QString OffOrd(Context& ctx, const QString& quote);

struct SlipOptions {
    bool noMessage = false; ///< the order form's save: no message when there is nothing to put on a slip
    AfterCommit print;
};
/// Puts the order's lines that are ready on a new warehouse slip. Returns its number, or empty.
QString OrderMag(Context& ctx, const QString& order, const SlipOptions& options = {});

/// Invoices the order's lines to deliver now, without delivery note. Returns the invoice, or empty.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString OrderFakt(Context& ctx, const QString& order);

/// Fills the invoice tables with 3,001 invoices of sample lines, numbered 500 to 3500; numbers in use are skipped.
/// One of the named procedures that the program offers; nothing in the program calls it now.
int CreateFact(Context& ctx);

/// Delivers, for every customer whose code begins with `customer`, the order lines to deliver now that are on no
/// slip: one delivery note per run of orders with equal terms. No customer when it is nullopt. Returns the notes;
/// with `sysvar.autoprint` each is printed after the commit.
QStringList OrderVzn(Context& ctx, const std::optional<QString>& customer, const AfterCommit& print = {});

} // namespace orbelin
