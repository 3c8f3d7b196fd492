#pragma once

#include "docflow/flow_support.h"

#include <QDate>
#include <QStringList>

// Return slips become credit notes: one slip at a time, taken into a credit note being edited, or all due slips in a
// run. A slip leaves the open slips in the transaction that writes its credit note; a slip that someone edits is
// refused, or passed over by the run.

namespace orbelin {

/// "Aanmaken creditnota": the return slip `number` becomes a new credit note.
MadeDocument RetKn(Context& ctx, const QString& number);

/// The open return slips that may be appended to the credit note: of its customer, currency, fiscal VAT % and agent.
QStringList slipsToTakeOver(Context& ctx, const db::Row& creditNote);

/// Appends the ticked slips to the credit note being edited; returns the slips taken.
QStringList takeOverSlips(Context& ctx, const db::Row& creditNote, const QStringList& ticked);

struct CreditRunOptions {
    QString customer;   ///< empty: every customer
    QDate upTo;         ///< slips dated on or before; empty: no limit
    QDate creditDate;   ///< of every credit note; may be empty
    QString kind = "M"; ///< the invoicing frequency credited now
};

struct CreditRunResult {
    QStringList creditNotes;
    int passedOver = 0; ///< slips being edited meanwhile
};

/// The credit-note run.
CreditRunResult creditReturnSlips(Context& ctx, const CreditRunOptions& options);

} // namespace orbelin
