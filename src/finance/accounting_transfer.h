#pragma once

#include "core/context.h"

#include <QStringList>

#include <functional>

namespace orbelin {

/// Number ranges of a transfer. A "to" that is blank or lower than its "from" takes the "from".
struct TransferRanges {
    QString fromInvoice;
    QString toInvoice;
    QString fromCreditNote;
    QString toCreditNote;
};

struct TransferResult {
    QStringList booked; ///< kind and number, "F00000012"
};

/// Books each printed, unblocked invoice and credit note of the ranges, copies it into the history and removes it
/// from the open documents, all in one transaction per document under the edit lock of its header. A document that
/// another user holds is passed over; one that cannot be booked stays open, and the user is told why.
/// `afterEach` runs after each commit.
TransferResult transferToAccounting(Context& ctx, const TransferRanges& ranges,
                                    const std::function<void(const QString&)>& afterEach = {});

} // namespace orbelin
