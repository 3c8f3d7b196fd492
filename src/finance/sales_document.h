#pragma once

#include "core/context.h"
#include "finance/sales_figures.h"
#include "platform/db/row.h"

// Reads a sales document for documentTotals(), with the rules of its kind. Each function takes the document's header
// row and writes nothing. A missing exchange rate is told to the user; the postage tariff or the second currency that
// needed it is then left out.

namespace orbelin {

struct LoadedDocument {
    /// In the order of section and line code, also those whose section has no row; an order's lines as they were
    /// entered. `figures.lines` and DocumentTotals::lines follow them one for one.
    std::vector<db::Row> lines;
    SalesFigures figures;
};

/// An open invoice or credit note (`f_hfpx`), to be printed.
LoadedDocument loadInvoice(Context& ctx, const db::Row& header);
/// The same as it was printed, to be booked.
LoadedDocument loadPrintedInvoice(Context& ctx, const db::Row& header);
/// The same from the history (`f_fhhpx`).
LoadedDocument loadBookedInvoice(Context& ctx, const db::Row& header);

LoadedDocument loadOrder(Context& ctx, const db::Row& header);
LoadedDocument loadDeliveryNote(Context& ctx, const db::Row& header);
LoadedDocument loadReturnSlip(Context& ctx, const db::Row& header);
/// A quote without a currency is in the firm's own.
LoadedDocument loadQuote(Context& ctx, const db::Row& header);

/// What marks the history line that holds the programming of the line before it. It has no article code.
inline constexpr char programmingGroup[] = "900";
inline constexpr char programmingText[] = "Programmatie";

} // namespace orbelin
