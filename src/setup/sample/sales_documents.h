#pragma once

#include "setup/sample/market.h"

namespace orbelin::sample {

/// The header, the standard section and the lines of one sales document, until they are handed to the writer.
struct Document {
    QString number;
    db::Row header;
    db::Row section;
    std::vector<db::Row> lines = {};

    void addTo(BulkWriter& rows) const;
};

// These fill the rows and draw the number; stock, history and balances are the caller's.

Document quoteFor(Market& market, const Sale& sale);
Document orderFor(Market& market, const Sale& sale);
Document deliveryNoteFor(Market& market, const Sale& sale);
Document returnSlipFor(Market& market, const Sale& sale);
/// `kind` is "F" for an invoice and "K" for a credit note.
Document invoiceFor(Market& market, const Sale& sale, const QString& kind);
/// Without lines: those of the history have another shape.
Document bookedInvoiceFor(Market& market, const Sale& sale, const QString& kind);

/// The line's row in the order history, still without document numbers.
db::Row orderHistoryRow(const Sale& sale, const SaleLine& line);

/// The totals of a sale that is invoiced without discounts or postage.
struct InvoiceTotals {
    InvoiceTotals(Context& ctx, const Sale& sale);

    Decimal net() const { return goods + levies; }
    Decimal gross() const { return net() + vat; }

    Decimal goods, levies, vat;
};

} // namespace orbelin::sample
