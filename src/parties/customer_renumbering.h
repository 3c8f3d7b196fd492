#pragma once

#include "core/context.h"

#include <QStringList>

#include <functional>

namespace orbelin {

namespace db {
class Table;
}

/// What moving the documents of renumbered customers did.
struct RenumberRun {
    /// Customers whose documents were moved.
    int customers = 0;
    /// Rows moved over the five tables.
    qint64 rows = 0;
    /// "000123 JANSSENS": customers whose old number is the current number of another customer, left as they were.
    QStringList skipped;
};

/// The customers that carry an old number, for the progress of the run.
qint64 customersToRenumber(Context& ctx);

/// Moves the projects, invoice-history lines, orders, delivery notes and invoices that carry a customer's old number
/// (`kl_oudnr`) to his current number, with his name on the headers; each customer in one transaction. A customer
/// whose old number is the current number of another customer is skipped, so that the other's rows never move.
/// `step` is called after each customer; `moved` after each table's update, inside the customer's transaction.
RenumberRun renumberCustomers(Context& ctx, const std::function<void()>& step = {},
                              const std::function<void(const db::Table&)>& moved = {});

/// "De documenten van deze klanten werden niet verplaatst ...", or empty.
QString skippedMessage(const RenumberRun& run);

} // namespace orbelin
