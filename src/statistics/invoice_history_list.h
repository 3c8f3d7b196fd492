#pragma once

#include "platform/db/query.h"
#include "schema/codes.h"

#include <QDate>
#include <QString>

// The list of the invoice history: the lines of the booked invoices and credit notes that pass a selection, each with
// its customer, currency, the article's manufacturer's code and the project of its header.

namespace orbelin {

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

/// One streamed read with bound values: every field of the history line, of its customer and of its currency, with
/// `ar_fabcode` and `fhh_pj`. A line with two headers comes twice. By customer, date newest first, kind, number and
/// line code; the section plays no part.
db::Query invoiceHistory(const InvoiceHistorySelection& selection);

} // namespace orbelin
