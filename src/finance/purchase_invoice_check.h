#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QDate>

#include <vector>

// The check of purchase invoices: per supplier, the value of the goods received in a range of periods against the
// purchase invoices of that supplier that the accounting booked in it, so that a missing or wrong invoice shows.

namespace orbelin {

/// A period of a book year that has both its days.
struct BookYearPeriod {
    int period = 0;
    QDate first;
    QDate last;
};

/// In the order of their numbers.
std::vector<BookYearPeriod> periodsWithDays(Context& ctx, int bookYear);

enum class SupplierOrder { Name = 1, SearchName, Code };

struct PurchaseInvoiceCheckSelection {
    int bookYear = 0;
    BookYearPeriod from;
    BookYearPeriod to;
    /// Blank: every supplier.
    QString supplier;
    SupplierOrder order = SupplierOrder::Name;
};

/// One supplier of whom goods came in. The names are those of the list's layout.
struct SupplierInvoiceCheck {
    QString Klant;
    QString Naam;
    Decimal BedragFak;  ///< the goods received from the first day of the first period to the last of the last
    Decimal BedragBoek; ///< the purchase invoices booked in those periods, without VAT
    Decimal Verschil;
};

/// The suppliers in the chosen order. A supplier without goods received is left out, also when invoices were booked.
std::vector<SupplierInvoiceCheck> purchaseInvoiceCheck(Context& ctx, const PurchaseInvoiceCheckSelection& selection);

} // namespace orbelin
