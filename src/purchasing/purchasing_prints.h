#pragma once

#include "core/context.h"
#include "platform/db/query.h"
#include "platform/db/row_set.h"
#include "platform/values/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

// What the purchase-order prints, the list of open order lines, the enquiry of the orders and the price-request
// print read. Each is one query over the order tables, which the windows stream into their layouts and lists; none of
// them writes.

namespace orbelin {

/// One printed purchase order: its header with every field of its lines, its supplier, delivery and payment terms and
/// each line's manufacturer's code, in the order of its lines. An order without lines gives one row whose line fields
/// are empty.
db::Query purchaseOrderPrint(const QString& number);

/// Which open order lines the list of open orders takes.
struct OpenOrderSelection {
    /// Empty: every supplier.
    QString supplier;
    /// The order was made at least so many days ago.
    int days = 0;
    /// 1 ordinary orders (kinds 0 and 1), 2 call-offs, 3 direct deliveries, 4 every kind.
    int kind = 1;
    /// Only lines without an article.
    bool freeLinesOnly = false;
};

/// The lines still open, neither closed nor of quantity 0, with their order, supplier, the order's currency and the
/// article; by the suppliers' search names, then order and line. `today` dates the age.
db::Query openOrderLines(const OpenOrderSelection& selection, const QDate& today);

/// What the enquiry of purchase-order lines is narrowed to; an empty filter holds for every line.
struct EnquiryFilter {
    QString supplier;
    QString order;
    QString group;
    /// Lines whose article code begins with it.
    QString article;
    /// Closed lines too.
    bool closedToo = false;
};

/// What is still to come of a line: ordered less received; below 0 when more came than was ordered. The one
/// expression that the enquiry selects, by which its records give it.
const db::Expr& enquiryBalance();

/// The filter on the order lines, their headers, articles and suppliers; none when no filter is filled.
db::Expr enquiryCondition(const EnquiryFilter& filter);

/// The lines of the orders that the filter leaves, ordered above 0, with the order's supplier and date, the article's
/// stock figures and the supplier's telephone and fax, and `enquiryBalance()` last; by order and line.
db::Query purchaseOrderEnquiry(const EnquiryFilter& filter);

/// Puts the enquiry's lines in `rows`, a set of `cbstcon` (purchasing/enquiry_cursor.h), in place of what it held.
void loadPurchaseOrderEnquiry(Context& ctx, const EnquiryFilter& filter, db::RowSet& rows);

/// The orders of a supplier (all when none is named) for the enquiry's choice of order: number and reference, by
/// number.
db::Query ordersOfSupplier(const QString& supplier);

/// One line of a printed price request, with its supplier's address and the supplier's own reference for the
/// article.
struct PriceRequestLine {
    QString PR_LEV;
    QString PR_LVNAM;
    QString PR_LVNAM2;
    QString PR_LVNAM3;
    QString PR_LVSTR;
    QString PR_LVWPL;
    QString PR_LVPNR;
    QString PR_NUMMER;
    QString PR_GRC;
    QString PR_ART;
    QString PR_OMS;
    QString PR_REF;
    /// Whole units, rounded.
    Decimal PR_AANT;
    QString PR_TEL;
    QString PR_FAX;
};

/// The lines of a request in their order; none when the request does not exist. A supplier that no longer exists
/// leaves the address empty, an article without a price record of the supplier the reference.
std::vector<PriceRequestLine> priceRequestPrint(Context& ctx, const QString& number);

} // namespace orbelin
