#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QDate>

// The ageing balance of the customers per payment term, from the customer lines of the current book year.

namespace orbelin {

/// A row of `Verval`: one accounting line, with its amount in exactly one of the four ageing columns.
struct AgeingLine {
    QString klant;
    QString naam;
    QString straat;
    QString wpl;
    QString pnr;
    QString telefoon;
    QString opr; ///< the customer's search name
    QString bvw;
    QString bvwOms;
    QString dok;
    Decimal nrDok;
    QDate datum;
    QDate vvdat;
    QString afp;
    QString afk;
    QString inf;
    Decimal bvm;
    Decimal bbf;    ///< not yet overdue, due today, or a payment
    Decimal bbf30;  ///< 1 to 30 days overdue
    Decimal bbf60;  ///< 31 to 60 days overdue
    Decimal bbf60p; ///< more than 60 days overdue
    QString munt;
    QDate key1;   ///< the date of the line's matching group
    int key2 = 0; ///< reading sequence within the payment term
    Decimal totaal;
    int herin = 0; ///< reminder level
};

enum class AgeingOrder { Name = 1, SearchName = 2, Code = 3 };

struct AgeingSelection {
    QString paymentTerm; ///< empty: every payment term
    QDate date;          ///< lines after it are left out, and settlements after it undone
    AgeingOrder order = AgeingOrder::Name;
};

/// The lines of the ageing balance in print order: by payment term, the chosen key and customer, the lines of a
/// matching group together under the date of its first line. Amounts are aged from the clock's today.
std::vector<AgeingLine> ageingBalance(Context& ctx, const AgeingSelection& selection);

/// `StMunt`: the abbreviation of the accounting currency; empty when the currency table lacks it.
QString accountingCurrency(Context& ctx);

} // namespace orbelin
