#pragma once

#include "core/context.h"

#include <QString>

#include <optional>

namespace orbelin {

/// Draws a number of 8 digits that no document of the code has ("OFT", "ORD", "MAG", "LVB", "FAK", "IVF", "TBH"), and
/// wipes what an earlier order, delivery note or invoice left under it. Empty for any other code.
QString NewDoc(Context& ctx, const QString& code);

/// The same for a credit note ("KDN").
QString newCreditNoteNumber(Context& ctx);

/// Whether an invoice (kind "F") or credit note ("K") has this number, be it open or transferred to the history.
bool invoiceNumberInUse(Context& ctx, const QString& kind, const QString& number);

/// Deletes the sections and lines under a number, never the header. Kinds: "O" order, "L" delivery note, "R" return
/// slip, "F" invoice, "K" credit note, "T" and "TB". With a department, an invoice loses only that department's lines.
void CleanDoc(Context& ctx, const QString& kind, const QString& number, const QString& department = {});

} // namespace orbelin
