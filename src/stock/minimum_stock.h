#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

namespace orbelin {

// A proposal of the minimum stock per article from what was invoiced over a period and the article's rotation
// period. It is only printed; the minimum itself is set by hand.

struct MinimumStockPeriod {
    QDate from;
    QDate to; ///< counted in
};

/// The end that goes with a start: the last day of the month before the start's month, a year later; for a start
/// in January, the end of December of that year. Only the start's month and year count.
QDate minimumStockPeriodEnd(const QDate& from);
/// From the first of this month a year ago to the end of last month.
MinimumStockPeriod minimumStockPeriod(const QDate& today);

struct MinimumStockRow {
    QString groep;
    QString groepsOms;
    QString artikel;
    QString fabCode;
    QString oms;
    Decimal aantal;   ///< invoiced less credited in the period
    Decimal rotatie;  ///< months: the article's, else its group's
    Decimal minStock; ///< aantal x rotatie / 12, whatever the length of the period
    Decimal artmin;   ///< the present minimum
};

/// The rows of the articles of all groups, or of `group`, that sold in the period and have a rotation, by group and
/// article; one read. Articles of a group that does not exist are left out.
std::vector<MinimumStockRow> minimumStockProposal(Context& ctx, const MinimumStockPeriod& period,
                                                  const QString& group = {});

} // namespace orbelin
