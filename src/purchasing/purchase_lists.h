#pragma once

#include "platform/db/query.h"

#include <QDate>
#include <QString>

namespace orbelin {

// The rows of two purchasing lists: the purchase-order lines that the consultation selected, and the goods received
// from suppliers in a period.

/// What the consultation of open purchase orders hands its print: the condition on the order lines, their headers,
/// articles and suppliers that it applied. None prints every line that has an ordered quantity.
struct SelectedOrderLines {
    db::Expr condition;
};

/// One row per order line with a quantity above 0, by order number and line: the order, the line with its rest
/// (`bd_saldo`, the one column that is not a field), the article's stock figures and the supplier's telephone and fax.
db::Query selectedOrderLines(const SelectedOrderLines& selection);

struct ReceivedGoodsSelection {
    QDate from;
    QDate to;
    QString supplier; ///< empty: every supplier
};

/// One row per receipt ("A" in) of the stock movement log in the period, both days included, of an article that
/// still exists, with a quantity: `cur_art` (group/article, the one column that is not a field), the article's
/// description, warehouse location and manufacturer's code, the movement's order number, quantity, price and unit; by
/// location, order number and article.
db::Query receivedGoods(const ReceivedGoodsSelection& selection);

} // namespace orbelin
