#pragma once

#include "core/context.h"
#include "platform/db/row.h"
#include "platform/values/decimal.h"

#include <QString>

#include <optional>

namespace orbelin {

// What every writer of purchase orders shares: the typed order form, the proposal and the price requests that turn
// into orders, the copy, the receipts. Its rule: an article's quantity on order at suppliers (`ar_ilb`) equals the
// open quantity of all its order lines after every commit, because each line is written in the transaction that
// posts its movement.

/// What is still to come on a purchase-order line (`f_bsdpx`): ordered less received, none once it is closed, and
/// never below 0.
Decimal openQuantity(const db::Row& line);

/// The next free number of the "BST" series, as 8 digits; in the caller's transaction, which gives it back when it
/// rolls back.
QString drawPurchaseOrderNumber(Context& ctx);

/// A new order header (`f_bshpx`) as a typed order starts: today, the fixed text of the "BST" series, the firm's
/// delivery address, the user's initials; then, when given, the supplier's (`lvpx`) name, language, currency, price
/// printing and payment term. The orderings from a proposal or a price request change what their rules name.
db::Row purchaseOrderHeader(Context& ctx, const QString& number, const std::optional<db::Row>& supplier);

/// Writes a new order line and posts its open quantity on order ("B") when it names an article, in the caller's
/// transaction (one is opened when there is none).
void insertPurchaseOrderLine(Context& ctx, db::Row& line);

/// The open quantity of all the order lines of an article: what its `ar_ilb` must be.
Decimal onOrderFromLines(Context& ctx, const QString& grc, const QString& art);

/// The article's description as the purchasing lines propose it; empty for a code that is no article.
QString articleDescription(Context& ctx, const QString& grc, const QString& art);

} // namespace orbelin
