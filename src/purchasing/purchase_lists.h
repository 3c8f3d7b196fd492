#pragma once

#include "platform/db/query.h"

#include <QDate>
#include <QString>
#include <QStringList>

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
/// still exists, with a quantity: group/article, the article's description, the movement's order number, the
/// article's warehouse location, the quantity, the article's manufacturer's code, the movement's price and unit; by
/// location, order number and article. The list names them as receivedGoodsColumns() says.
db::Query receivedGoods(const ReceivedGoodsSelection& selection);

/// The names of the columns of receivedGoods(), in its order: `cur_art`, `cur_oms`, `cur_bonnr`, ...
const QStringList& receivedGoodsColumns();

} // namespace orbelin
