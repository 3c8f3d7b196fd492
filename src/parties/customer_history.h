#pragma once

#include "core/context.h"
#include "platform/db/row_set.h"
#include "platform/values/decimal.h"

#include <array>

namespace orbelin {

/// One calendar year of a customer's turnover without VAT, in euro, from the sales journal.
struct TurnoverYear {
    int year = 0;
    Decimal total;
    Decimal invoices;
    Decimal creditNotes; ///< negative, as booked
    /// The credit notes with their sign reversed as a percentage of the invoices: 100 without invoices, 0 without
    /// credit notes.
    Decimal creditShare;
};

/// The current calendar year and the four before it, newest first, in one grouped read of the accounting history.
/// A year whose book year is not kept in euro counts each line divided by 40.3399, rounded to cents, as
/// Omzet_Per_Klant does.
std::array<TurnoverYear, 5> turnoverTable(Context& ctx, const QString& customer);

/// Which invoiced lines of a customer to show.
struct HistorySelection {
    QString customer;
    /// Kind and number of one invoice or credit note ("F00012345"); empty for all the customer's lines.
    QString document;
    /// Kept when the description or the article code holds it anywhere, in any case; * and ? are wildcards.
    QString filter;
};

struct SalesHistory {
    /// Lines of the invoice history, newest document first, with the fields that the history shows.
    db::RowSet lines;
    /// Quantity times the line price, over all lines; the document's global discount does not count.
    Decimal total;
};

/// One streamed read of the invoice history by an index on the customer or on the document.
SalesHistory salesHistory(Context& ctx, const HistorySelection& selection);

/// The unit price of a history line in the standard currency less its line discount, to 4 decimals.
Decimal historyLinePrice(const db::Row& line);

/// A customer's documents of the invoice history, newest first: kind and number, and the date.
struct HistoryDocument {
    QString document;
    QDate date;
};
std::vector<HistoryDocument> historyDocuments(Context& ctx, const QString& customer);

} // namespace orbelin
