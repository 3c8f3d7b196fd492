#pragma once

#include "docflow/flow_support.h"

#include <QDate>
#include <QStringList>

// Delivery notes become invoices: one note at a time, taken into an invoice being edited, or all due notes in a run.
// Each invoice is one transaction that locks and reads its notes again, writes the invoice and its order history and
// removes the notes, so that a note is billed once whoever else works and whenever the program stops.

namespace orbelin {

struct InvoicingRunOptions {
    QString customer;   ///< empty: every customer
    QDate upTo;         ///< notes dated on or before; empty: no limit
    QDate invoiceDate;  ///< of every invoice; may be empty
    QString kind = "M"; ///< the frequency invoiced now: "W", "H" or "M"
    AfterCommit print;  ///< each invoice, once it is committed
    AfterCommit show;   ///< the last invoice made, before the run says that it is done
};

struct InvoicingRunResult {
    QStringList invoices; ///< in the order made
    int passedOver = 0;   ///< notes being edited meanwhile, left for a later run
    bool stopped = false; ///< the user stopped the run; what was made stays
};

/// The invoicing run. Tells "Er zijn geen leveringsnotas!" when there is nothing to invoice, else, at the end, "De
/// facturen zijn aangemaakt!".
InvoicingRunResult invoiceDeliveryNotes(Context& ctx, const InvoicingRunOptions& options);

/// Makes an invoice of the delivery note `number`, for a customer who is invoiced daily. Asks first, and after the
/// commit whether to print.
MadeDocument LevFakt(Context& ctx, const QString& number);

/// The open notes that may be taken into an invoice of this customer, currency, fiscal VAT % and agent, by number.
QStringList notesToTakeOver(Context& ctx, const db::Row& invoice);

/// Takes the ticked notes into the invoice `invoice` (kind "F") that is being edited, in one transaction. A note that
/// someone else is editing is passed over; the result lists the notes taken.
QStringList takeOverNotes(Context& ctx, const db::Row& invoice, const QStringList& ticked);

/// Undoing or deleting an invoice that took over delivery notes brings those back: their headers, their line marks
/// and their order history. Joins the caller's transaction.
void restoreTakenNotes(Context& ctx, const QString& invoice);
/// The same for a credit note and the return slips that it took over.
void restoreTakenSlips(Context& ctx, const QString& creditNote);

} // namespace orbelin
