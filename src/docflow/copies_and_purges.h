#pragma once

#include "docflow/flow_support.h"

#include <QDate>

// Copying the order or quote on screen to a new one, and purging old orders and quotes.

namespace orbelin {

/// A new order with the source's sections and lines at their whole ordered quantity, reserved again. Empty when the
/// source is being edited elsewhere.
QString copyOrder(Context& ctx, const QString& order);

/// A new quote with the source's sections and lines, without its letter texts.
QString copyQuote(Context& ctx, const QString& quote);

/// Removes the closed lines of the orders dated up to `upTo`, and the orders left without open lines. A line that
/// still stands on a warehouse slip counts as open. Refused while others work in the dossier. Returns whether it ran.
bool purgeOrders(Context& ctx, QDate upTo);

/// Removes the quotes dated up to `upTo`, of every customer.
void purgeQuotes(Context& ctx, QDate upTo);

} // namespace orbelin
