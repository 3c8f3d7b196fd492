#pragma once

#include "platform/report/rows.h"
#include "schema/codes.h"

#include <QDate>
#include <QString>

// The list of the invoice history: the lines of the booked invoices and credit notes that pass a selection, each with
// its customer, currency, the article's manufacturer's code and the project of its header.

namespace orbelin {

class Progress;

namespace db {
class Database;
}

enum class HistoryKinds { All = 1, Invoices, CreditNotes };

struct InvoiceHistorySelection {
    /// The first date; empty: every date.
    QDate from;
    /// Blank: every customer, group, article, document or project.
    QString customer;
    QString group;
    QString article;
    /// The one document asked for: an invoice or a credit note, and its number.
    QString kind = codes::invoiceLetter;
    QString number;
    HistoryKinds kinds = HistoryKinds::All;
    QString project;
};

/// The rows of the list: every field of the history line, of its customer and of its currency, with `ar_fabcode` and
/// `fhh_pj`, as far as a layout that reads `names` reads them (report::readsField). One row per line, since each
/// joins its customer, currency, article and header by their keys; by customer, date newest first, kind, number, line
/// code and then as stored; the section plays no part. The lines are read once, in any order, and sorted here, and
/// the customers, currencies, articles and projects are each read once rather than looked up for every line. Empty
/// once the user stops it through `progress`.
report::Rows invoiceHistory(db::Database& database, const InvoiceHistorySelection& selection,
                            const QSet<QString>& names = {QStringLiteral("*")}, Progress* progress = nullptr);

} // namespace orbelin
